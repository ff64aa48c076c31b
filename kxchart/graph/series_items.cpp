// The item list of a series: storing, removing and summing up.
#include <algorithm>

#include "kxchart/graph/graph.h"
#include "kxchart/graph/series.h"

namespace kxchart {
namespace {

using ValueOfItem = const GraphValue* (GraphItem::*)() const;

enum class Extreme { Smallest, SmallestNonNegative, Largest };

// A value replaces the best one only when it compares strictly beyond it, which keeps the first of
// equal values. SmallestNonNegative over -5, 2, 0 skips -5, takes 2 and then 0. Gaps, missing
// values and values without an order are passed over; if nothing is left, the result is null.
const GraphValue* FindExtreme(const PtrArray<GraphItem>& items, ValueOfItem valueOf,
                              Extreme extreme) {
  // The result of Compare is tested for equality with this, so it has to be exactly 1 or -1.
  const int wanted = extreme == Extreme::Largest ? 1 : -1;
  const GraphValue* best = nullptr;
  for (const GraphItem* item : items) {
    const GraphValue* value = item != nullptr ? (item->*valueOf)() : nullptr;
    if (value == nullptr || !value->IsOrdered()) continue;
    if (extreme == Extreme::SmallestNonNegative && value->GetNumber().value_or(0) < 0) continue;
    if (best == nullptr || value->Compare(*best) == wanted) best = value;
  }
  return best;
}

}  // namespace

const GraphItem* GraphSeries::PresentItem(int32_t position) const {
  const GraphItem* item = ItemAt(position);
  return item != nullptr && !item->IsNull() ? item : nullptr;
}

// The values 5, "abc", none and 7 count as 5, 2, 0 and 7, because the text stands at position 2.
double GraphSeries::ValueNumber(int32_t position) const {
  const GraphItem* item = ItemAt(position);
  if (item == nullptr || item->y() == nullptr) return 0.0;
  return item->y()->GetNumber().value_or(position);
}

const GraphValue* GraphSeries::MinValue() const {
  return FindExtreme(items_, &GraphItem::y, Extreme::Smallest);
}

const GraphValue* GraphSeries::MaxValue() const {
  return FindExtreme(items_, &GraphItem::y, Extreme::Largest);
}

const GraphValue* GraphSeries::MinNonNegativeValue() const {
  return FindExtreme(items_, &GraphItem::y, Extreme::SmallestNonNegative);
}

const GraphValue* GraphSeries::MinXValue() const {
  return FindExtreme(items_, &GraphItem::x, Extreme::Smallest);
}

const GraphValue* GraphSeries::MaxXValue() const {
  return FindExtreme(items_, &GraphItem::x, Extreme::Largest);
}

const GraphValue* GraphSeries::MinNonNegativeXValue() const {
  return FindExtreme(items_, &GraphItem::x, Extreme::SmallestNonNegative);
}

// The sum is kept until ItemsChanged drops it, so code that changes a value without calling that
// would leave an old total here.
double GraphSeries::Total() const {
  if (!total_) {
    total_ = 0.0;
    for (int32_t position = 1; position <= ItemCount(); ++position) {
      *total_ += ValueNumber(position);
    }
  }
  return *total_;
}

// Negative values count as 0: for 5, -3 and 2 this gives 7, where Total gives 4. The sum is worked
// out anew at each call.
double GraphSeries::SumPositiveValues() const {
  double sum = 0.0;
  for (int32_t position = 1; position <= ItemCount(); ++position) {
    sum += std::max(0.0, ValueNumber(position));
  }
  return sum;
}

Result GraphSeries::InsertItemValues(int32_t position, ValuePtr x, ValuePtr y) {
  if (position < 0) return kBadArgument;
  // Behind the last item there is nothing to move, so inserting is the same as setting.
  if (position > ItemCount()) return SetItemValues(position, std::move(x), std::move(y));
  if (graph_.IsScatter() && x == nullptr) return kBadArgument;
  // Without a category to name, only the items of this series move; the categories and the other
  // series stay as they are.
  if (graph_.IsScatter() || x == nullptr) {
    return InsertAndStore(PositionOrEnd(position), std::move(x), std::move(y));
  }
  // The category list itself makes room in the series when it adds a category, so the item is only
  // stored here. Using InsertAndStore would move the items twice. The x value now belongs to the
  // list, hence the null.
  return Store(graph_.categories().Insert(std::move(x), position), nullptr, std::move(y));
}

Result GraphSeries::SetItemValues(int32_t position, ValuePtr x, ValuePtr y) {
  if (position < 0) return kBadArgument;
  if (graph_.IsScatter() || x == nullptr) {
    return Store(PositionOrEnd(position), std::move(x), std::move(y));
  }
  GraphCategoryList& categories = graph_.categories();
  if (position == 0) return Store(categories.Insert(std::move(x), 0), nullptr, std::move(y));

  // A known category wins over the position: with "B" at 2, setting position 4 to "B" stores the
  // value at 2 and relabels nothing. Only an unknown one relabels position 4.
  const Result known = categories.Find(*x);
  return Store(known != kNotFound ? known : categories.SetAt(position, std::move(x)), nullptr,
               std::move(y));
}

Result GraphSeries::InsertItem(int32_t position, double value, std::string_view label) {
  if (position < 0) return kBadArgument;
  if (label.empty()) {
    if (position == 0) return SetItem(ItemCount() + 1, value, label);
    return InsertAndStore(position, nullptr, GraphValue::CreateNumber(graph_.graphTexts(), value));
  }
  // The category is put in place first, and SetItem then finds it by its label. Scatter graphs are
  // left out because SetItem refuses them, and the category list must not have changed by then.
  if (position > 0 && !graph_.IsScatter()) {
    graph_.categories().Insert(GraphValue::CreateString(graph_.graphTexts(), label), position);
  }
  return SetItem(0, value, label);
}

Result GraphSeries::SetItem(int32_t position, double value, std::string_view label) {
  if (graph_.IsScatter()) return kBadArgument;
  ValuePtr y = GraphValue::CreateNumber(graph_.graphTexts(), value);
  if (label.empty()) return Store(position, nullptr, std::move(y));
  return SetItemValues(position, GraphValue::CreateString(graph_.graphTexts(), label),
                       std::move(y));
}

// Position 0 adds the point at the end.
Result GraphSeries::InsertPoint(int32_t position, double x, double y) {
  return InsertAndStore(PositionOrEnd(position), GraphValue::CreateNumber(graph_.graphTexts(), x),
                        GraphValue::CreateNumber(graph_.graphTexts(), y));
}

Result GraphSeries::SetPoint(int32_t position, double x, double y) {
  return Store(position, GraphValue::CreateNumber(graph_.graphTexts(), x),
               GraphValue::CreateNumber(graph_.graphTexts(), y));
}

// The item stays, with its marks and colours, and the later items keep their positions. Where
// there is no item, nothing changes and the answer is still kDone.
Result GraphSeries::SetItemNull(int32_t position) {
  if (position < 1) return kBadArgument;
  if (GraphItem* item = ItemAt(position)) {
    item->x_.reset();
    item->y_.reset();
    ItemsChanged();
  }
  return kDone;
}

Result GraphSeries::DeleteItem(int32_t position) {
  // A gap counts as not found, just like a position outside the list.
  if (ItemAt(position) == nullptr) return kNotFound;
  RemoveItemSlot(position);
  return kDone;
}

void GraphSeries::DeleteAllItems() {
  items_.RemoveAll();
  ItemsChanged();
}

// The new slot holds a real item without values, not a gap: ItemAt finds it, while PresentItem
// answers null.
void GraphSeries::InsertEmptyItem(int32_t position) {
  items_.InsertAt(position, Make<GraphItem>(colors()));
  ItemsChanged();
}

void GraphSeries::RemoveItemSlot(int32_t position) {
  items_.RemoveAt(position);
  ItemsChanged();
}

void GraphSeries::PermuteItems(std::span<const int32_t> sources) {
  items_.Permute(sources);
  ItemsChanged();
}

Result GraphSeries::Store(int32_t position, ValuePtr x, ValuePtr y) {
  // Callers hand on the category list's answer unchecked, so a failure code can arrive here as the
  // position. It has to be turned away before anything is made or changed.
  if (!items_.CanStoreAt(position)) return kBadArgument;
  GraphItem* item = ItemAt(position);
  // An item that exists is used again, so its marks, colours and explode percentage outlast a
  // change of value.
  if (item == nullptr) item = items_.GetAt(items_.SetAt(position, Make<GraphItem>(colors())));

  // An item's values are shown only through the grid, so attributes of their own would be ballast.
  if (x != nullptr) x->ReferTo(graph_.graphTexts());
  if (y != nullptr) y->ReferTo(graph_.graphTexts());
  if (x != nullptr) item->x_ = std::move(x);
  // Unlike x, a null y is stored too and clears the old value.
  item->y_ = std::move(y);
  ItemsChanged();
  return position;
}

Result GraphSeries::InsertAndStore(int32_t position, ValuePtr x, ValuePtr y) {
  // Store makes the same check, but by then the items would already have moved.
  if (!items_.CanStoreAt(position)) return kBadArgument;
  InsertEmptyItem(position);
  return Store(position, std::move(x), std::move(y));
}

int32_t GraphSeries::PositionOrEnd(int32_t position) const {
  return position == 0 ? ItemCount() + 1 : position;
}

// Each change to the items or their values has to end here, or Total would go on returning the old
// sum.
void GraphSeries::ItemsChanged() {
  total_.reset();
  graph_.MarkChanged();
}

}  // namespace kxchart
