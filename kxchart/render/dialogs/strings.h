#pragma once

#include <cstdint>
#include <string_view>

namespace kxchart {

/// The dialogs' entries in the library's string table.
enum class StringId : uint16_t {
  AutoAlignment = 1005,
  ExpressionEditorTitle = 1013,
  BadGap = 1201,
  BadOverlap,
  BadDepth,
  BadName,
  BadMinimum,
  BadMaximum,
  BadExpression,
  AxisCaption = 1301,
  SeriesAxisCaption,
  CategoryAxisCaption,
  ValueAxisCaption,
  GraphTextCaption = 1400,
  TitleTextCaption,
  LegendTextCaption,
  SeriesLabelTextCaption,
  CategoryLabelTextCaption,
  ValueLabelTextCaption,
  SeriesTicksTextCaption,
  CategoryTicksTextCaption,
  ValueTicksTextCaption,
  PieTextCaption,
  SaveTitle = 1500,
  SaveFilters,

  // The text of a code is that many entries after the one for its family.
  LineStyles = 1700,
  TickStyles = 1800,
  ScaleTypes = 1900,
  ValueTypes = 2000,
  LegendPositions = 2100,
  GraphTypes = 2400,
  SortOrders = 2600,
  DataTypes = 2700,
  RoundToUnits = 2800,
  Alignments = 5200,
  Rotations = 5300,
  ListedLineStyles = 5700,
};

/// Empty when the table has no such entry.
std::string_view LoadText(StringId id, int offset = 0);

/// The caption of the dialogs' message boxes, and the name they go by with other components.
inline constexpr char kProductName[] = "Graph";

}  // namespace kxchart
