#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kxchart/graph/graph_value.h"
#include "kxchart/graph/grid_syntax.h"

namespace kxchart {

class Graph;

/// The hidden grid control that produces a graph's texts. Its one row holds values of the graph,
/// and it has a computed field for each kind of text, with that text's display expression. To get a
/// text, put the values that it is about into the row, and evaluate its field. The row keeps
/// whatever was put there last.
///
/// Every operation makes the control when there is none, and does nothing when that fails.
class ExpressionGrid {
 public:
  /// The expression was no good, so the field shows its text.
  static constexpr Result kTakenAsText = 1;

  explicit ExpressionGrid(Graph& graph) : graph_(graph) {}
  ExpressionGrid(const ExpressionGrid&) = delete;
  ExpressionGrid& operator=(const ExpressionGrid&) = delete;

  /// Replaces the control, anchored or not, by one with the graph's present expressions and data
  /// types. It has only the columns that make sense for `kind`; Graph asks for all.
  bool CreateExpressionGrid(TextKind kind = TextKind::Graph);

  /// Leaves an anchored control alone.
  void DestroyExpressionGrid();

  /// Null when the control cannot be made.
  HWND GetExpressionGrid();

  /// Makes the control a child of `parent`, whose owner answers for it until it is released.
  HWND SetExpressionAnchor(HWND parent);
  void ReleaseExpressionAnchor() { owned_ = true; }

  /// The title, the axis labels, the counts and the graph's sum. The percentages of the graph that
  /// the other three operations work out are of the sum that was put here.
  void PutGraphValuesInGrid();
  void PutSeriesValuesInGrid(int32_t position);
  void PutCategoryValuesInGrid(int32_t position);

  /// Of a series, or of a category.
  void PutValuesOf(AxisKind axis, int32_t position);

  /// Also puts the values of the item's series and category.
  void PutItemValuesInGrid(int32_t seriesPosition, int32_t category);

  /// Puts a value of an axis into that axis's column.
  void PutAxisValue(AxisKind axis, const GraphValue& value);

  /// Follows a change of the title or an axis label. Makes no control.
  void UpdateText(GridColumn column, std::string_view text);

  /// The present result of the field, with the attributes of its kind. Null without a control.
  ValuePtr Evaluate(TextKind kind);

  /// The type of the field's result.
  std::optional<DataType> GetGridFieldDataType(TextKind kind);

  /// These change the control only, and not the graph's attributes.
  Result SetGridExpression(TextKind kind, std::string_view expression);
  void SetGridFormat(TextKind kind, std::string_view format);

 private:
  bool Exists() const;
  GridCell FieldCell(TextKind kind);
  GridCell CellOf(GridColumn column) const;
  bool Modify(TextKind kind, std::string_view attribute, std::string_view text);
  void Put(GridColumn column, double number);
  void Put(GridColumn column, const GraphValue* value);
  double NumberIn(GridColumn column) const;

  Graph& graph_;
  HWND window_ = nullptr;
  bool owned_ = true;
  std::array<int, kGridColumnCount> columnIds_{};  ///< 0 for a column that was left out.
  std::array<int, kDisplayFieldKinds.size()> fieldIds_{};
};

}  // namespace kxchart
