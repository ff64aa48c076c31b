// Breaking element lists into lines, and sizing tables. Nothing is drawn, and the context is left
// as it was.
#pragma once

#include "zorvan/html/element.h"
#include "zorvan/html/page_view.h"
#include "zorvan/html/position_table.h"

namespace zorvan {

/// Lays a page's elements out for `width` and returns the widest x reached and the height. It fills
/// `lines` and the geometry of the tables for the painter; without `lines` it only measures.
gdi::Size LayoutFlow(HDC dc, const ElementList& elements, int32_t width, PositionTable* lines,
                     const PageView& view);

/// The narrowest width that the elements can be laid out in without splitting a word.
int32_t MinContentWidth(HDC dc, const ElementList& elements, const PageView& view);

}  // namespace zorvan
