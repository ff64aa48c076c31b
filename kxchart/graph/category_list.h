#pragma once

#include <optional>

#include "kxchart/graph/graph_value.h"
#include "kxchart/graph/label_index.h"
#include "kxchart/graph/ptr_array.h"

namespace kxchart {

class Graph;

/// The labels of a graph's categories. The items of every series move with their categories, and
/// every change marks the graph changed.
class GraphCategoryList {
 public:
  explicit GraphCategoryList(Graph& graph);
  GraphCategoryList(Graph& graph, const GraphCategoryList& source);

  int32_t Count() const { return labels_.GetCount(); }

  /// Null outside the list.
  const GraphValue* GetAt(int32_t position) const { return labels_.GetAt(position); }

  /// The first position with an equal label, or kNotFound.
  Result Find(const GraphValue& label) const { return index_.Find(label); }

  /// Answers with the position of an equal label when there is one. A sorted list chooses the
  /// position itself; otherwise 0, like any position past the end, appends.
  Result Insert(ValuePtr label, int32_t position);

  /// Relabels a category, or appends one for a position past the end. Answers with the position
  /// used, and with 0 for a position below 1.
  Result SetAt(int32_t position, ValuePtr label);

  Result Delete(const GraphValue& label);

  /// Removes every category and every item.
  void Clear();

  SortOrder GetSortOrder() const { return sortOrder_; }

  /// Sorts the categories, or has the graph make its sample data anew.
  void SetSortOrder(SortOrder order);

 private:
  Result InsertSorted(ValuePtr label);
  Result InsertAt(int32_t position, ValuePtr label);

  /// How many labels, counted from the smallest end of a sorted list, precede `label`.
  int32_t CountSmaller(const GraphValue& label);
  const GraphValue& FromSmallestEnd(int32_t steps) const;
  bool FitsOrder(const GraphValue& label) const;
  bool IsInOrder();
  void Sort();

  Graph& graph_;
  PtrArray<GraphValue> labels_;
  LabelIndex index_;
  SortOrder sortOrder_ = SortOrder::Ascending;

  /// Whether the labels have one type and truly follow the sort order, which relabelling can upset.
  std::optional<bool> inOrder_;
};

}  // namespace kxchart
