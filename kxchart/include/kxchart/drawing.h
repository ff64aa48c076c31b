/* Showing a graph, and telling what lies under a point. See "kxchart/bgr.h" for the conventions. */
#pragma once

#include "kxchart/records.h"

enum BgrPartKind {
  BGR_PART_GRAPH,
  BGR_PART_SERIES,
  BGR_PART_ITEM,
  BGR_PART_CATEGORY,
  BGR_PART_TITLE,
  BGR_PART_SERIES_LABEL,
  BGR_PART_CATEGORY_LABEL,
  BGR_PART_VALUE_LABEL,
  BGR_PART_LEGEND,
  BGR_PART_SERIES_AXIS,
  BGR_PART_CATEGORY_AXIS,
  BGR_PART_VALUE_AXIS,
  BGR_PART_PIE_LABEL,
  BGR_PART_DISPLAY_DEFINITION = 50,
  BGR_PART_OWNER,
  BGR_PART_NONE,
  BGR_PART_INVALID
};

KX_BEGIN_EXPORTS

/** Paints the graph into its cached bitmap, which is made compatible with `dc`. */
int32_t BGR_UPDATEGRAPH(HGRAPH graph, HDC dc);

/** Gives the graph this size and copies its bitmap to `dc`, after a paint if anything changed. */
int32_t BGR_SHOWGRAPH(HGRAPH graph, HDC dc, int32_t x, int32_t y, int32_t width, int32_t height);

/** Paints straight onto `output`, as for a printer, and measures texts on `reference`. */
int32_t BGR_SHOWGRAPHDIRECT(HGRAPH graph, HDC reference, HDC output, int32_t x, int32_t y,
                            int32_t width, int32_t height);

/** Puts a picture of the graph on the clipboard; -2 when the clipboard does not take it. */
int32_t BGR_CLIPBOARD(HGRAPH graph);

/** The BgrPartKind of what the last paint put at `point`, which is relative to the graph's corner,
 * with its series and item numbers or 0. A miss leaves `kind` as it was, and still answers 0. */
int32_t BGR_GETCLICKEDOBJECT(HGRAPH graph, const POINT* point, int16_t* kind, int32_t* series,
                             int32_t* item);

/** The same for the part as an editor sees it: a legend entry, for one, is the legend. */
int32_t BGR_GETPAINTEROBJECT(HGRAPH graph, const POINT* point, int16_t* kind);

/** Inverts the title, the legend, an axis or an axis label of the graph shown at x, y. */
int32_t BGR_INVERTPAINTEROBJECT(HGRAPH graph, HWND window, int32_t x, int32_t y, int16_t kind);

/** The name of a BgrPartKind, or null. */
const char* BGR_GETCLICKEDOBJECTTYPENAME(int16_t kind);

KX_END_EXPORTS
