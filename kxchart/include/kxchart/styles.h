/* How series and items look. See "kxchart/bgr.h" for the conventions.
 *
 * A series gets its colours from its position and its marks from the graph's type. An item follows
 * its series until it is given a setting of its own.
 */
#pragma once

#include "kxchart/records.h"

KX_BEGIN_EXPORTS

/** The back colour draws outlines and hatch lines, the shade colour the sides of solids. A pie
 * slice in the colour of its series reports the palette colour of its position, and that colour's
 * shade. */
int32_t BGR_SETSERIESCOLOR(HGRAPH graph, int32_t series, ColorValue color);
int32_t BGR_GETSERIESCOLOR(HGRAPH graph, int32_t series, ColorValue* color);
int32_t BGR_SETSERIESBKCOLOR(HGRAPH graph, int32_t series, ColorValue color);
int32_t BGR_GETSERIESBKCOLOR(HGRAPH graph, int32_t series, ColorValue* color);
int32_t BGR_SETSERIESSHADECOLOR(HGRAPH graph, int32_t series, ColorValue color);
int32_t BGR_GETSERIESSHADECOLOR(HGRAPH graph, int32_t series, ColorValue* color);
int32_t BGR_SETITEMCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color);
int32_t BGR_GETITEMCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color);
int32_t BGR_SETITEMBKCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color);
int32_t BGR_GETITEMBKCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color);
int32_t BGR_SETITEMSHADECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color);
int32_t BGR_GETITEMSHADECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color);

/** 0 is solid; 1 to 6 are hatches. */
int32_t BGR_SETSERIESFILL(HGRAPH graph, int32_t series, int32_t pattern);
int32_t BGR_GETSERIESFILL(HGRAPH graph, int32_t series, int16_t* pattern);
int32_t BGR_SETITEMFILL(HGRAPH graph, int32_t series, int32_t item, int32_t pattern);
int32_t BGR_GETITEMFILL(HGRAPH graph, int32_t series, int32_t item, int16_t* pattern);

/** The item follows the colours, pattern and line colour of its series again. */
int32_t BGR_RESETITEMCOLORS(HGRAPH graph, int32_t series, int32_t item);

/* From here on, the getters answer -2 when there is no such series. */

/** Lines have the ordinary colour until this is set. A missing item reports 0. */
int32_t BGR_SETSERIESLINECOLOR(HGRAPH graph, int32_t series, ColorValue color);
int32_t BGR_GETSERIESLINECOLOR(HGRAPH graph, int32_t series, ColorValue* color);
int32_t BGR_SETITEMLINECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color);
int32_t BGR_GETITEMLINECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color);

/** 0 for none, or 1 to 13: hollow box, X, star, hollow up, down, circle and diamond, solid box,
 * down, up, diamond and circle, plus. An item may have BGR_AS_SERIES, and a missing one reports
 * BGR_NO_SUCH_ITEM. 77 is refused with -1; any other code is stored and answered with -2. */
int32_t BGR_SETSERIESBITMAPENUM(HGRAPH graph, int32_t series, int16_t symbol);
int32_t BGR_GETSERIESBITMAPENUM(HGRAPH graph, int32_t series, int16_t* symbol);
int32_t BGR_SETITEMBITMAPENUM(HGRAPH graph, int32_t series, int32_t item, int16_t symbol);
int32_t BGR_GETITEMBITMAPENUM(HGRAPH graph, int32_t series, int32_t item, int16_t* symbol);

/** A line type has a BgrLineStyle in its low byte and a width in its high byte, which
 * BGR_GETITEMLINETYPE leaves out. BGR_AS_SERIES and BGR_NO_SUCH_ITEM serve as for symbols. */
int32_t BGR_SETSERIESLINETYPE(HGRAPH graph, int32_t series, int16_t type);
int32_t BGR_GETSERIESLINETYPE(HGRAPH graph, int32_t series, int16_t* type);
int32_t BGR_SETSERIESLINETYPEEX(HGRAPH graph, int32_t series, int16_t style, int16_t width);
int32_t BGR_GETSERIESLINETYPEEX(HGRAPH graph, int32_t series, int16_t* style, int16_t* width);
int32_t BGR_SETITEMLINETYPE(HGRAPH graph, int32_t series, int32_t item, int16_t type);
int32_t BGR_GETITEMLINETYPE(HGRAPH graph, int32_t series, int32_t item, int16_t* style);
int32_t BGR_SETITEMLINETYPEEX(HGRAPH graph, int32_t series, int32_t item, int16_t style,
                              int16_t width);
int32_t BGR_GETITEMLINETYPEEX(HGRAPH graph, int32_t series, int32_t item, int16_t* style,
                              int16_t* width);

/** An overlay is drawn as a line over the other series. Line, pie and scatter graphs answer 1. */
int32_t BGR_SETSERIESOVERLAY(HGRAPH graph, int32_t series, int16_t flag);
int32_t BGR_GETSERIESOVERLAY(HGRAPH graph, int32_t series, int16_t* flag);

/** How far a pie slice is moved out: 0 to 500 percent of its radius, else -1. */
int32_t BGR_SETITEMPIEEXPLODEPERCENT(HGRAPH graph, int32_t series, int32_t item, int32_t percent);
int32_t BGR_GETITEMPIEEXPLODEPERCENT(HGRAPH graph, int32_t series, int32_t item, int32_t* percent);

KX_END_EXPORTS
