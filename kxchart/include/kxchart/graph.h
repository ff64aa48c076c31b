/* The life of a graph, and its graph-wide settings. See "kxchart/bgr.h" for the conventions. */
#pragma once

#include "kxchart/records.h"

KX_BEGIN_EXPORTS

/** A Column graph without data, in a new pool of `storage`; null on failure. `owner` may be null;
 * it owns the graph's dialogs and its use of the clipboard. */
HGRAPH BGR_CREATEGRAPH(RunTimeContext context, StorageManager storage, HWND owner, int32_t width,
                       int32_t height);
HGRAPH BGR_RECREATEGRAPH(RunTimeContext context, StorageManager storage,
                         const GraphDefinition* definition);

/** An independent copy, with its data, in a new pool of the same storage manager. */
HGRAPH BGR_COPYGRAPH(HGRAPH graph);
int32_t BGR_DESTROYGRAPH(HGRAPH graph);

/** What the last of the three creating calls returned, even if that graph has been destroyed. */
HGRAPH BGR_GETLASTGRAPH(void);

/** Has the storage manager dump the graph's pool, and gives its answer. */
int32_t BGR_DUMPSTORAGE(HGRAPH graph, int32_t argument);

/** Has no effect, and answers 0. */
int32_t BGR_FORCENOCOPROCESSOR(int16_t flag);

/** Makes the graph's hidden expression grid a child of `parent`. The caller then answers for that
 * window, until it releases the anchor or the next paint replaces the grid. */
int32_t BGR_SETEXPRESSIONANCHOR(HGRAPH graph, HWND parent, HWND* grid);
int32_t BGR_RELEASEEXPRESSIONANCHOR(HGRAPH graph);

/** Takes a BgrGraphType, and with it that type's view, legend position, axis data types and series
 * marks. Any other number is stored and brings no defaults. */
int32_t BGR_SETGRAPHTYPE(HGRAPH graph, int16_t type);
int16_t BGR_GETGRAPHTYPE(HGRAPH graph);

/** -1 for a non-zero flag on a type that is not three-dimensional. */
int32_t BGR_SET3D(HGRAPH graph, int16_t flag);
int16_t BGR_GET3D(HGRAPH graph);

/** These are stored as they are given. */
int32_t BGR_SET3DOBJECTS(HGRAPH graph, int16_t flag);
int16_t BGR_GET3DOBJECTS(HGRAPH graph);
int32_t BGR_SETBORDER(HGRAPH graph, int16_t flag);
int16_t BGR_GETBORDER(HGRAPH graph);
int32_t BGR_SETSTACKED(HGRAPH graph, int16_t flag);
int16_t BGR_GETSTACKED(HGRAPH graph);
int32_t BGR_SETXISSTRING(HGRAPH graph, int16_t flag);
int16_t BGR_GETXISSTRING(HGRAPH graph);
int32_t BGR_SETLEGEND(HGRAPH graph, int16_t position);
int16_t BGR_GETLEGEND(HGRAPH graph);

/** 0 to 100 percent of a bar's width; -1 unless the type is plain Bar or Column. */
int32_t BGR_SETOVERLAP(HGRAPH graph, int16_t percent);
int32_t BGR_GETOVERLAP(HGRAPH graph);

/** 0 to 999 percent of a bar's width. */
int32_t BGR_SETGAP(HGRAPH graph, int16_t percent);
int32_t BGR_GETGAP(HGRAPH graph);

/** 10 to 500 percent of the plot's width. */
int32_t BGR_SETDEPTH(HGRAPH graph, int32_t percent);
int32_t BGR_GETDEPTH(HGRAPH graph);

/** -90 to 90 degrees. */
int32_t BGR_SETELEVATION(HGRAPH graph, int32_t degrees);
int16_t BGR_GETELEVATION(HGRAPH graph);
int32_t BGR_SETROTATION(HGRAPH graph, int32_t degrees);
int16_t BGR_GETROTATION(HGRAPH graph);

/** 1 to 100. */
int32_t BGR_SETPERSPECTIVE(HGRAPH graph, int32_t perspective);
int16_t BGR_GETPERSPECTIVE(HGRAPH graph);

/** Like every text of a graph, the title may hold escapes such as ~n for a line break. */
int32_t BGR_SETTITLE(HGRAPH graph, const char* text);
const char* BGR_GETTITLE(HGRAPH graph);

/** The getters give system colours as they are now, with their flags. Each ALL function is the
 * same as the one before it. */
int32_t BGR_SETCOLOR(HGRAPH graph, ColorValue color);
int32_t BGR_SETALLCOLORS(HGRAPH graph, ColorValue color);
ColorValue BGR_GETCOLOR(HGRAPH graph);
int32_t BGR_SETBKCOLOR(HGRAPH graph, ColorValue color);
int32_t BGR_SETALLBKCOLORS(HGRAPH graph, ColorValue color);
ColorValue BGR_GETBKCOLOR(HGRAPH graph);
int32_t BGR_SETSHADECOLOR(HGRAPH graph, ColorValue color);
ColorValue BGR_GETSHADECOLOR(HGRAPH graph);

/** 0 is solid; 1 to 6 are hatches. Does not by itself cause a new paint. */
int32_t BGR_SETFILL(HGRAPH graph, int32_t pattern);
int32_t BGR_GETFILL(HGRAPH graph);

/** A new BgrSortOrder sorts at once: series by name, ignoring case, and categories by label, with
 * their items. Both orders start as ascending. */
int32_t BGR_SETSERIESSORT(HGRAPH graph, int16_t order);
int32_t BGR_GETSERIESSORT(HGRAPH graph, int16_t* order);
int32_t BGR_SETCATEGORYSORT(HGRAPH graph, int16_t order);
int32_t BGR_GETCATEGORYSORT(HGRAPH graph, int16_t* order);

/** `kind` is a BgrTextKind. A format that does not suit the text's data type is left out, and an
 * empty expression becomes the kind's default. */
int32_t BGR_SETDISPLAYATTRIBUTES(HGRAPH graph, int16_t kind, const DisplayAttributes* attributes);
int32_t BGR_GETDISPLAYATTRIBUTES(HGRAPH graph, int16_t kind, DisplayAttributes* attributes);

/** Keeps the low 16 bits. The next paint replaces the height of an automatically sized text. */
int32_t BGR_SETFONTHEIGHT(HGRAPH graph, int16_t kind, int32_t height);
int16_t BGR_GETFONTHEIGHT(HGRAPH graph, int16_t kind);

KX_END_EXPORTS
