#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zorvan/html/element.h"
#include "zorvan/html/position_table.h"

namespace zorvan {

/// Between the cells of a table, and around them.
inline constexpr int32_t kCellSpacing = 5;

struct HtmlTableCell {
  int32_t row = 0;
  int32_t column = 0;
  int32_t rowSpan = 1;  ///< The spans end inside the table.
  int32_t colSpan = 1;
  bool isHeader = false;
  HorizontalAlign hAlign = HorizontalAlign::Left;
  VerticalAlign vAlign = VerticalAlign::Top;
  ElementList elements;

  // Written by layout: what the content needs of each spanned column and row, and its lines.
  int32_t width = 0;
  int32_t height = 0;
  PositionTable lines;

  int32_t inkBottom = 0;  ///< How far down the page the last full paint drew its content.
};

struct HtmlTable {
  std::optional<std::string> caption;
  HorizontalAlign captionAlign = HorizontalAlign::Center;
  bool border = false;
  HorizontalAlign align = HorizontalAlign::Left;
  int32_t rowCount = 0;
  int32_t colCount = 0;
  int32_t widthSpec = 0;  ///< Pixels, minus a percentage, or 0 for none.

  /// The cells that have content, row by row. The grid's other slots are neither laid out nor
  /// drawn, so they take no memory.
  std::vector<HtmlTableCell> cells;

  // Written by layout, without the spacing.
  int32_t contentWidth = 0;
  int32_t contentHeight = 0;
  std::vector<int32_t> colWidths;
  std::vector<int32_t> rowHeights;

  Coord HorizontalSpacing() const { return kCellSpacing * (Coord{colCount} + 1); }
  Coord VerticalSpacing() const { return kCellSpacing * (Coord{rowCount} + 1); }
};

}  // namespace zorvan
