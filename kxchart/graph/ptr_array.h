#pragma once

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <utility>
#include <vector>

#include "kxchart/graph/pool_object.h"

namespace kxchart {

/// A list of owned objects, addressed from 1. A position that was never set holds null.
template <typename T>
class PtrArray {
 public:
  /// How far past the end a position may lie, so that a wild number cannot exhaust the memory.
  static constexpr int32_t kMaxGap = 1 << 20;

  static constexpr int32_t kAppend = 0;      ///< The position that InsertAt puts at the end.
  static constexpr int32_t kRefused = 0;     ///< What SetAt answers for a position it cannot take.
  static constexpr int32_t kRemoved = 0;     ///< What RemoveAt answers inside the list.
  static constexpr int32_t kNotInList = -1;  ///< And outside it.

  explicit PtrArray(std::pmr::memory_resource* memory) : slots_(memory) {}
  PtrArray(const PtrArray&) = delete;
  PtrArray& operator=(const PtrArray&) = delete;
  ~PtrArray() { RemoveAll(); }

  int32_t GetCount() const { return static_cast<int32_t>(slots_.size()); }
  bool Contains(int32_t position) const { return position >= 1 && position <= GetCount(); }

  /// Whether SetAt and InsertAt take this position.
  bool CanStoreAt(int32_t position) const {
    return position >= 1 && position - GetCount() <= kMaxGap;
  }

  /// Null outside the list.
  T* GetAt(int32_t position) const { return Contains(position) ? slots_[position - 1] : nullptr; }

  /// Lengthens a shorter list by unset positions.
  void GrowTo(int32_t count) {
    if (count > GetCount()) slots_.resize(count);
  }

  /// Replaces what the position holds and answers the position; the list grows to reach it. At a
  /// position that CanStoreAt refuses, the object is dropped, the list stays as it is, and the
  /// answer is kRefused.
  int32_t SetAt(int32_t position, PoolPtr<T> object) {
    if (!CanStoreAt(position)) return kRefused;
    GrowTo(position);
    kxcore::Delete(std::exchange(slots_[position - 1], object.release()));
    return position;
  }

  /// Moves the objects from the position on up by one and answers the position. Position 0
  /// appends; past the end, and below 0, this is SetAt.
  int32_t InsertAt(int32_t position, PoolPtr<T> object) {
    if (position == kAppend) position = GetCount() + 1;
    if (!Contains(position)) return SetAt(position, std::move(object));
    slots_.insert(slots_.begin() + (position - 1), object.release());
    return position;
  }

  /// Destroys the object and moves the later ones down. Outside the list it answers kNotInList.
  int32_t RemoveAt(int32_t position) {
    if (!Contains(position)) return kNotInList;
    const PoolPtr<T> removed(slots_[position - 1]);
    slots_.erase(slots_.begin() + (position - 1));
    return kRemoved;
  }

  void RemoveAll() {
    while (!slots_.empty()) RemoveAt(GetCount());
  }

  /// Keeps the order of equal objects. The list must have no unset position.
  template <typename Less>
  void Sort(Less less) {
    std::ranges::stable_sort(slots_, [&](const T* a, const T* b) { return less(*a, *b); });
  }

  /// Position n takes what position `sources[n - 1]` held; a shorter list grows first.
  void Permute(std::span<const int32_t> sources) {
    GrowTo(static_cast<int32_t>(sources.size()));
    const std::vector<T*> before(slots_.begin(), slots_.end());
    std::ranges::transform(sources, slots_.begin(), [&](int32_t from) { return before[from - 1]; });
  }

  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  // Plain pointers, so that an insertion is one block move.
  std::pmr::vector<T*> slots_;
};

}  // namespace kxchart
