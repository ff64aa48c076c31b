#include "kxcore/list.h"

#include <iterator>

void KxList::DestroyWithItems(KxList* list) {
  if (!list) return;
  for (void* item : *list) kxcore::Free(item);
  Destroy(list);
}

void KxList::Append(void* item) { current_ = items_.insert(items_.end(), item); }

void KxList::InsertBeforeCurrent(void* item) { current_ = items_.insert(current_, item); }

void KxList::InsertAfterCurrent(void* item) {
  current_ = items_.insert(current_ == items_.end() ? current_ : std::next(current_), item);
}

void* KxList::RemoveCurrent() {
  void* item = Current();
  if (current_ != items_.end()) current_ = items_.erase(current_);
  return item;
}

void* KxList::First() {
  current_ = items_.begin();
  return Current();
}

void* KxList::Last() {
  current_ = items_.empty() ? items_.end() : std::prev(items_.end());
  return Current();
}

void* KxList::Next() {
  if (current_ != items_.end()) ++current_;
  return Current();
}

void* KxList::Previous() {
  if (current_ != items_.end()) {
    current_ = current_ == items_.begin() ? items_.end() : std::prev(current_);
  }
  return Current();
}
