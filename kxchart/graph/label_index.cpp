#include "kxchart/graph/label_index.h"

#include <algorithm>
#include <numeric>

namespace kxchart {

bool SortsBefore(const GraphValue& a, const GraphValue& b) {
  if (!a.IsOrdered() || !b.IsOrdered()) return a.IsOrdered();
  if (a.GetType() != b.GetType()) return a.GetType() < b.GetType();
  return a.Compare(b) < 0;
}

Result LabelIndex::Find(const GraphValue& label) const {
  const auto found = std::ranges::partition_point(
      positions_, [&](int32_t position) { return SortsBefore(*labels_.GetAt(position), label); });
  if (found == positions_.end() || labels_.GetAt(*found)->Compare(label) != 0) return kNotFound;
  return *found;
}

void LabelIndex::Inserted(int32_t position) {
  if (position <= std::ssize(positions_)) {
    for (int32_t& other : positions_) other += other >= position ? 1 : 0;
  }
  const auto place = std::ranges::partition_point(
      positions_, [&](int32_t other) { return Precedes(other, position); });
  positions_.insert(place, position);
}

void LabelIndex::Removed(int32_t position) {
  std::erase(positions_, position);
  for (int32_t& other : positions_) other -= other > position ? 1 : 0;
}

void LabelIndex::Rebuild() {
  positions_.resize(labels_.GetCount());
  std::iota(positions_.begin(), positions_.end(), 1);
  std::ranges::sort(positions_, [this](int32_t a, int32_t b) { return Precedes(a, b); });
}

bool LabelIndex::Precedes(int32_t a, int32_t b) const {
  const GraphValue& first = *labels_.GetAt(a);
  const GraphValue& second = *labels_.GetAt(b);
  return SortsBefore(first, second) || (a < b && !SortsBefore(second, first));
}

}  // namespace kxchart
