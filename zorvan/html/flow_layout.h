#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "zorvan/html/table.h"
#include "zorvan/html/typography.h"

namespace zorvan {

/// One layout of one page. Flowing text and tables call each other through it.
class Layout {
 public:
  Layout(HDC dc, const PageView& view) : typography_(dc, view) {}

  struct Area {
    Coord width = 0;
    Coord rightMargin = 0;
    InheritedStyle style;
  };

  /// Returns the widest x and the height. With `lines` it is final: it records them, and the
  /// geometry of the tables among the elements.
  gdi::Size LayoutFlow(const ElementList& elements, const Area& area, PositionTable* lines);

  Coord MinContentWidth(const ElementList& elements, const InheritedStyle& style);

  /// Sizes the table for the width on offer, and returns its size without spacing or caption.
  gdi::Size LayoutTable(HtmlTable& table, Coord width, const InheritedStyle& style);

  /// The same size, with nothing recorded. Every cell is tried at several widths, so without
  /// remembering the answers the work would multiply with each level of nesting.
  gdi::Size MeasureTable(HtmlTable& table, Coord width, const InheritedStyle& style);

  /// The least width of each column, which is remembered likewise.
  const std::vector<int32_t>& MinimumColumns(const HtmlTable& table, const InheritedStyle& style);

  Typography& typography() { return typography_; }

 private:
  Typography typography_;
  std::map<std::tuple<const HtmlTable*, Coord, InheritedStyle>, gdi::Size> tableSizes_;
  std::map<std::tuple<const HtmlTable*, InheritedStyle>, std::vector<int32_t>> minimumColumns_;
};

}  // namespace zorvan
