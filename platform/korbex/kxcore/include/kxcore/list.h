#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "kxcore/pool.h"

/// A list of pointers with a current position, as it passes between libraries and drivers.
/// Growing it throws std::bad_alloc when the pool cannot.
struct KxList {
 public:
  /// Lives in `pool` until Destroy, or until the pool is dropped.
  static KxList* Create(kxcore::Pool pool) { return pool.New<KxList>(pool); }

  /// Frees the list and leaves its items. Null is ignored.
  static void Destroy(KxList* list) { kxcore::Delete(list); }

  /// Frees the list and its items, which are pool blocks. Null is ignored.
  static void DestroyWithItems(KxList* list);

  explicit KxList(kxcore::Pool pool) : items_(pool.Resource()) {}
  KxList(const KxList&) = delete;
  KxList& operator=(const KxList&) = delete;

  size_t Count() const { return items_.size(); }

  /// Each adds an item and makes it current. Without a current item, they add at the end.
  void Append(void* item);
  void InsertBeforeCurrent(void* item);
  void InsertAfterCurrent(void* item);

  /// Takes the current item out and returns it, or null; the one after it becomes current.
  void* RemoveCurrent();

  /// Each moves the current position and returns the item there; null beyond either end.
  void* First();
  void* Last();
  void* Next();
  void* Previous();

  void* Current() const { return current_ == items_.end() ? nullptr : *current_; }

  /// Walking the items leaves the current position alone.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::pmr::list<void*> items_;
  std::pmr::list<void*>::iterator current_ = items_.end();
};

namespace kxcore {

using List = KxList;

/// The items of a list or a hash table as they are now, typed; none for null.
template <typename T, typename Container>
std::vector<T*> Items(const Container* container) {
  std::vector<T*> items;
  if (!container) return items;
  items.reserve(container->Count());
  for (void* item : *container) items.push_back(static_cast<T*>(item));
  return items;
}

}  // namespace kxcore
