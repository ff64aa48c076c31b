/*
 * Runs the hidden grid whose computed fields yield the texts of a graph. CreateExpressionGrid
 * compiles the grid's syntax, inserts the single row and looks up the column numbers; the Put
 * operations then fill the row, and Evaluate reads a field from it. Shares are worked out from
 * sums read back from the row, so PutGraphValuesInGrid has to run before the operations for
 * series, categories and items. The flag owned_ tells whether this object may destroy the window.
 */
#include "kxchart/graph/expression_grid.h"

#include "kernel/format.h"
#include "kxchart/graph/escapes.h"
#include "kxchart/graph/graph.h"
#include "kxgrid/grid.h"
#include "user/window.h"

namespace kxchart {
namespace {

constexpr int32_t kRow = 1;

/// Expressions count the types from 1, with the 3D pie last.
int32_t TypeNumber(GraphType type) {
  // Pie3D moves behind Line3D. Area3D and Line3D, which follow it in the enumeration, each move up
  // one place to close the gap, and that cancels the 1 added for counting from 1.
  if (type == GraphType::Pie3D) return CodeOf(GraphType::Line3D) + 1;
  const bool afterPie3D = type == GraphType::Area3D || type == GraphType::Line3D;
  return afterPie3D ? CodeOf(type) : CodeOf(type) + 1;
}

double ShareOf(double part, double sum) { return sum != 0 ? part / sum : 0.0; }
// Unlike ShareOf, this gives 0 for a negative sum: -5 of -20 is 0.25 there and 0 here. Both avoid
// dividing by zero.
double ShareOfPositive(double part, double sum) { return sum > 0 ? part / sum : 0.0; }

}  // namespace

bool ExpressionGrid::CreateExpressionGrid(TextKind kind) {
  user::DestroyWindow(std::exchange(window_, nullptr));
  // The new control has no anchor, even if the former one had. This must be set before the row is
  // inserted, because DestroyExpressionGrid removes a failed control only while it is owned.
  owned_ = true;

  const kxgrid::DefinitionPtr definition = kxgrid::CompileSyntax(BuildGridSyntax(graph_, kind));
  window_ = kxgrid::CreateGrid(definition.get(), {.style = user::WS_POPUP});
  if (kxgrid::Send(window_, kxgrid::GridMessage::InsertRow) != kRow) {
    DestroyExpressionGrid();
    return false;
  }
  for (size_t column = 0; column < columnIds_.size(); ++column) {
    columnIds_[column] = kxgrid::FindField(window_, ColumnName(static_cast<GridColumn>(column)));
  }
  for (const TextKind field : kDisplayFieldKinds) {
    fieldIds_[FieldIndexOf(field)] = kxgrid::FindField(window_, FieldName(field));
  }
  return true;
}

void ExpressionGrid::DestroyExpressionGrid() {
  if (owned_) user::DestroyWindow(std::exchange(window_, nullptr));
}

// Asks the system instead of testing for null, because an anchored control is destroyed together
// with its parent window and leaves an old handle in window_.
bool ExpressionGrid::Exists() const { return user::IsWindow(window_); }

HWND ExpressionGrid::GetExpressionGrid() {
  // A control made here starts with a fresh row, so values put into a former one have to be put
  // again.
  return Exists() || CreateExpressionGrid() ? window_ : nullptr;
}

HWND ExpressionGrid::SetExpressionAnchor(HWND parent) {
  if (GetExpressionGrid() == nullptr) return nullptr;
  user::SetParent(window_, parent);
  owned_ = false;
  return window_;
}

void ExpressionGrid::PutGraphValuesInGrid() {
  if (GetExpressionGrid() == nullptr) return;
  Put(GridColumn::Title, &graph_.title());
  for (const GraphAxis* axis : graph_.Axes()) Put(LabelColumnOf(axis->axisKind()), &axis->label());

  double sum = 0.0;
  for (const GraphSeries* series : graph_.series()) sum += series->Total();
  Put(GridColumn::SumForGraph, sum);
  Put(GridColumn::SeriesCount, graph_.SeriesCount());
  Put(GridColumn::CategoryCount, graph_.categories().Count());
  Put(GridColumn::GraphType, TypeNumber(graph_.settings().type));
}

void ExpressionGrid::PutSeriesValuesInGrid(int32_t position) {
  const GraphSeries* series = graph_.SeriesAt(position);
  if (GetExpressionGrid() == nullptr || series == nullptr) return;
  Put(GridColumn::Series, &series->label());
  Put(GridColumn::SeriesNumber, position);
  Put(GridColumn::SumForSeries, series->Total());
  // A fraction and not a number of hundredths: a series total of 30 in a graph sum of 120 gives
  // 0.25.
  Put(GridColumn::SeriesPercentOfGraph,
      ShareOf(series->Total(), NumberIn(GridColumn::SumForGraph)));
}

void ExpressionGrid::PutCategoryValuesInGrid(int32_t position) {
  if (GetExpressionGrid() == nullptr || graph_.categories().Count() == 0) return;
  double sum = 0.0;
  for (const GraphSeries* series : graph_.series()) sum += series->ValueNumber(position);
  Put(GridColumn::Category, graph_.categories().GetAt(position));
  Put(GridColumn::CategoryNumber, position);
  Put(GridColumn::SumForCategory, sum);
  Put(GridColumn::CategoryPercentOfGraph, ShareOfPositive(sum, NumberIn(GridColumn::SumForGraph)));
}

void ExpressionGrid::PutValuesOf(AxisKind axis, int32_t position) {
  if (axis == AxisKind::Series) {
    PutSeriesValuesInGrid(position);
  } else {
    PutCategoryValuesInGrid(position);
  }
}

void ExpressionGrid::PutItemValuesInGrid(int32_t seriesPosition, int32_t category) {
  const GraphSeries* series = graph_.SeriesAt(seriesPosition);
  if (GetExpressionGrid() == nullptr || series == nullptr) return;
  const GraphItem* item = series->ItemAt(category);
  const GraphValue* value = item != nullptr ? item->y() : nullptr;

  PutSeriesValuesInGrid(seriesPosition);
  Put(GridColumn::Value, value);
  if (!graph_.IsScatter()) {
    PutCategoryValuesInGrid(category);
  } else if (item != nullptr) {
    Put(GridColumn::Category, item->x());
  }

  // A missing item or value counts as 0. The shares come after the calls above because
  // SumForCategory is read from the row: a value of 5 in a series of 20 and a category of 10 gives
  // 0.25 and 0.5.
  const double number = value != nullptr ? value->GetNumber().value_or(0.0) : 0.0;
  Put(GridColumn::PercentOfGraph, ShareOf(number, NumberIn(GridColumn::SumForGraph)));
  Put(GridColumn::PercentOfSeries, ShareOf(number, series->Total()));
  Put(GridColumn::PercentOfCategory, ShareOfPositive(number, NumberIn(GridColumn::SumForCategory)));
}

void ExpressionGrid::PutAxisValue(AxisKind axis, const GraphValue& value) {
  if (GetExpressionGrid() != nullptr) Put(ValueColumnOf(axis), &value);
}

void ExpressionGrid::UpdateText(GridColumn column, std::string_view text) {
  if (Exists()) kxgrid::SetCellText(window_, kRow, CellOf(column).column, text);
}

ValuePtr ExpressionGrid::Evaluate(TextKind kind) {
  return GraphValue::CreateFromGridCell(*graph_.TextAttributesOf(kind), FieldCell(kind));
}

std::optional<DataType> ExpressionGrid::GetGridFieldDataType(TextKind kind) {
  const GridCell cell = FieldCell(kind);
  const std::optional<kxgrid::ValueType> type = kxgrid::GetColumnType(cell.grid, cell.column);
  // The code is carried over unchanged, so the grid's value types and DataType must use the same
  // numbers.
  return type ? std::optional(DataType{CodeOf(*type)}) : std::nullopt;
}

Result ExpressionGrid::SetGridExpression(TextKind kind, std::string_view expression) {
  if (Modify(kind, "expression", expression)) return kDone;
  // The second attempt turns the rejected expression into a string constant: Net sales becomes
  // "Net sales", and the field then shows those words.
  const std::string literal = kernel::Format("\"%s\"", expression);
  return Modify(kind, "expression", literal) ? kTakenAsText : kBadArgument;
}

void ExpressionGrid::SetGridFormat(TextKind kind, std::string_view format) {
  Modify(kind, "format", format);
}

bool ExpressionGrid::Modify(TextKind kind, std::string_view attribute, std::string_view text) {
  // The text stands between quotes in the grid's syntax, so its own quotes get a tilde: "Net" is
  // written as ~"Net~".
  return kxgrid::Modify(GetExpressionGrid(), kernel::Format("%s.%s=\"%s\"", FieldName(kind),
                                                            attribute, EscapeQuotes(text)));
}

GridCell ExpressionGrid::FieldCell(TextKind kind) {
  // The window has to come first, because making the control is what fills fieldIds_.
  const HWND window = GetExpressionGrid();
  return {window, kRow, fieldIds_[FieldIndexOf(kind)]};
}

GridCell ExpressionGrid::CellOf(GridColumn column) const {
  // Makes no control, unlike FieldCell, so callers first make sure that there is one.
  return {window_, kRow, columnIds_[CodeOf(column)]};
}

void ExpressionGrid::Put(GridColumn column, double number) {
  kxgrid::SetCellNumber(window_, kRow, CellOf(column).column, number);
}

void ExpressionGrid::Put(GridColumn column, const GraphValue* value) {
  // A null value leaves the cell with its earlier content.
  if (value != nullptr) value->PutInGrid(CellOf(column));
}

double ExpressionGrid::NumberIn(GridColumn column) const {
  return kxgrid::GetCellNumber(window_, kRow, CellOf(column).column).value;
}

}  // namespace kxchart
