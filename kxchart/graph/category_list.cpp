/*
 * Keeps category labels, their lookup index and the items of every series in step, so that a
 * position means the same category in all of them. Insert either appends or places a label
 * directly, or lets a sorted list find the place by counting smaller labels; both ways end in
 * InsertAt. That search trusts inOrder_, a cached answer which operations that may upset the order
 * must reset.
 */
#include "kxchart/graph/category_list.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "kxchart/graph/graph.h"

namespace kxchart {

GraphCategoryList::GraphCategoryList(Graph& graph)
    : graph_(graph), labels_(graph.memory()), index_(labels_, graph.memory()) {}

GraphCategoryList::GraphCategoryList(Graph& graph, const GraphCategoryList& source)
    : GraphCategoryList(graph) {
  sortOrder_ = source.sortOrder_;
  // Labels are stored directly, without InsertAt, so no series gains items and the graph is not
  // marked changed.
  for (const GraphValue* label : source.labels_) {
    labels_.SetAt(Count() + 1, label->CloneInto(graph.pool()));
  }
  index_.Rebuild();
}

Result GraphCategoryList::Insert(ValuePtr label, int32_t position) {
  if (position < 0) return kBadArgument;
  if (IsSorted(sortOrder_)) return InsertSorted(std::move(label));
  if (const Result known = Find(*label); known != kNotFound) return known;
  return InsertAt(labels_.Contains(position) ? position : Count() + 1, std::move(label));
}

Result GraphCategoryList::SetAt(int32_t position, ValuePtr label) {
  if (position < 1) return 0;
  // The new label may break the order, and is not checked for duplicates.
  inOrder_.reset();
  if (position > Count()) return InsertAt(Count() + 1, std::move(label));
  index_.Removed(position);
  labels_.SetAt(position, std::move(label));
  index_.Inserted(position);
  graph_.MarkChanged();
  return position;
}

Result GraphCategoryList::Delete(const GraphValue& label) {
  const Result position = Find(label);
  if (position == kNotFound) return kNotFound;
  labels_.RemoveAt(position);
  index_.Removed(position);
  for (GraphSeries* series : graph_.series()) series->RemoveItemSlot(position);
  graph_.MarkChanged();
  return kDone;
}

void GraphCategoryList::Clear() {
  labels_.RemoveAll();
  index_.Rebuild();
  inOrder_.reset();
  for (GraphSeries* series : graph_.series()) series->DeleteAllItems();
  graph_.MarkChanged();
}

void GraphCategoryList::SetSortOrder(SortOrder order) {
  if (order == sortOrder_) return;
  sortOrder_ = order;
  inOrder_.reset();
  graph_.MarkChanged();
  // Sort reads sortOrder_, so that is stored first.
  if (!graph_.RegenerateSampleData() && IsSorted(order)) Sort();
}

// In the descending list 9, 5, 2, inserting 7 finds 2 smaller labels and uses position 3 - 2 + 1 =
// 2; inserting 5 finds one and answers with its present position, 3 - 1 = 2.
Result GraphCategoryList::InsertSorted(ValuePtr label) {
  const bool ascending = sortOrder_ == SortOrder::Ascending;
  const int32_t smaller = CountSmaller(*label);
  if (smaller < Count() && FromSmallestEnd(smaller).Compare(*label) == 0) {
    return ascending ? smaller + 1 : Count() - smaller;
  }
  if (!FitsOrder(*label)) inOrder_ = false;
  return InsertAt(ascending ? smaller + 1 : Count() - smaller + 1, std::move(label));
}

Result GraphCategoryList::InsertAt(int32_t position, ValuePtr label) {
  // Tested before the label list grows; appending shifts no items.
  if (position <= Count()) {
    for (GraphSeries* series : graph_.series()) series->InsertEmptyItem(position);
  }
  labels_.InsertAt(position, std::move(label));
  index_.Inserted(position);
  graph_.MarkChanged();
  return position;
}

int32_t GraphCategoryList::CountSmaller(const GraphValue& label) {
  const auto isSmaller = [&](int32_t steps) { return FromSmallestEnd(steps).Compare(label) < 0; };
  int32_t low = 0;
  // Halving needs ordered labels of one type; otherwise the scan stops at the first label that is
  // not smaller.
  if (!IsInOrder() || !FitsOrder(label)) {
    while (low < Count() && isSmaller(low)) ++low;
    return low;
  }
  // Labels before `low` are smaller, those from `high` on are not.
  for (int32_t high = Count(); low < high;) {
    const int32_t middle = std::midpoint(low, high);
    if (isSmaller(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

const GraphValue& GraphCategoryList::FromSmallestEnd(int32_t steps) const {
  return *labels_.GetAt(sortOrder_ == SortOrder::Ascending ? steps + 1 : Count() - steps);
}

bool GraphCategoryList::FitsOrder(const GraphValue& label) const {
  return label.IsOrdered() && (Count() == 0 || label.GetType() == GetAt(1)->GetType());
}

bool GraphCategoryList::IsInOrder() {
  if (!inOrder_) {
    inOrder_ = true;
    for (int32_t steps = 0; steps < Count() && *inOrder_; ++steps) {
      const GraphValue& label = FromSmallestEnd(steps);
      inOrder_ = FitsOrder(label) && (steps == 0 || FromSmallestEnd(steps - 1).Compare(label) <= 0);
    }
  }
  return *inOrder_;
}

void GraphCategoryList::Sort() {
  std::vector<int32_t> sources(Count());
  std::iota(sources.begin(), sources.end(), 1);
  std::ranges::stable_sort(sources, [this](int32_t a, int32_t b) {
    // Swapping the arguments, rather than reversing the result, keeps equal labels in their
    // present order.
    if (sortOrder_ == SortOrder::Descending) std::swap(a, b);
    return SortsBefore(*GetAt(a), *GetAt(b));
  });
  // `sources` lists old positions in new order: 30, 10, 20 ascending gives 2, 3, 1. The items must
  // take the same permutation.
  labels_.Permute(sources);
  index_.Rebuild();
  for (GraphSeries* series : graph_.series()) series->PermuteItems(sources);
}

}  // namespace kxchart
