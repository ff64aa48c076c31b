// The columns and fields of the expression grid, and the text that defines it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "kxchart/graph/codes.h"

namespace kxchart {

class Graph;

enum class GridColumn {
  Title,
  SeriesAxisLabel,
  CategoryAxisLabel,
  ValuesAxisLabel,
  Series,
  Category,
  Value,
  SumForGraph,
  SumForSeries,
  SumForCategory,
  PercentOfGraph,
  PercentOfSeries,
  PercentOfCategory,
  SeriesPercentOfGraph,
  CategoryPercentOfGraph,
  SeriesCount,
  CategoryCount,
  GraphType,
  SeriesNumber,
  CategoryNumber,
};

inline constexpr size_t kGridColumnCount = CodeOf(GridColumn::CategoryNumber) + 1;

/// The kinds of text that have a computed field, in the order of the fields.
inline constexpr std::array kDisplayFieldKinds{
    TextKind::Title,      TextKind::SeriesLabel, TextKind::CategoryLabel,
    TextKind::ValueLabel, TextKind::SeriesTicks, TextKind::CategoryTicks,
    TextKind::ValueTicks, TextKind::Legend,      TextKind::PieLabels,
};

/// The place of a kind's field among the fields. The kind must be valid; Graph is the legend.
size_t FieldIndexOf(TextKind kind);

/// The columns that hold an axis's label, and the value of its present tick.
GridColumn LabelColumnOf(AxisKind axis);
GridColumn ValueColumnOf(AxisKind axis);

std::string_view ColumnName(GridColumn column);
std::string_view FieldName(TextKind kind);
std::string_view DefaultExpression(TextKind kind, GraphFamily family);

/// The definition of a grid with all fields, and with the columns that make sense for `kind`.
std::string BuildGridSyntax(Graph& graph, TextKind kind);

}  // namespace kxchart
