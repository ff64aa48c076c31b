#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

#include "kxchart/graph/graph_value.h"
#include "kxchart/graph/ptr_array.h"

namespace kxchart {

/// An order over all values: by type, then by value, with those that have no order at the end.
bool SortsBefore(const GraphValue& a, const GraphValue& b);

/// The positions of a list of labels in the order of their values, so that a label is found without
/// a walk over the list. The list's owner reports each change.
class LabelIndex {
 public:
  LabelIndex(const PtrArray<GraphValue>& labels, std::pmr::memory_resource* memory)
      : labels_(labels), positions_(memory) {}

  /// The first position whose label compares equal, or kNotFound.
  Result Find(const GraphValue& label) const;

  void Inserted(int32_t position);
  void Removed(int32_t position);
  void Rebuild();

 private:
  bool Precedes(int32_t a, int32_t b) const;

  const PtrArray<GraphValue>& labels_;
  std::pmr::vector<int32_t> positions_;  ///< Among equal labels, the lowest comes first.
};

}  // namespace kxchart
