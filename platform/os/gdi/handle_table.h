#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace gdi {

/// A number that no handle of any kind has had, so a stale handle never finds a new object.
uintptr_t NextHandleNumber();

/// The objects of one kind, by handle.
template <typename Handle, typename Object>
class HandleTable {
 public:
  /// Never destroyed: other modules' static objects may delete their handles at exit.
  static HandleTable& Instance() {
    static auto* const table = new HandleTable;
    return *table;
  }

  Handle Add(std::shared_ptr<Object> object) { return Insert(std::move(object), false); }

  Handle AddStock(std::shared_ptr<Object> object) {
    ++stockCount_;
    return Insert(std::move(object), true);
  }

  Object* Find(Handle handle) const {
    const auto found = entries_.find(handle);
    return found == entries_.end() ? nullptr : found->second.object.get();
  }

  std::shared_ptr<Object> Share(Handle handle) const {
    const auto found = entries_.find(handle);
    return found == entries_.end() ? nullptr : found->second.object;
  }

  bool Remove(Handle handle) {
    const auto found = entries_.find(handle);
    if (found == entries_.end()) return false;
    if (found->second.stock) return true;
    // The object dies once the table is consistent, because its destructor may come back here.
    const auto node = entries_.extract(found);
    return true;
  }

  size_t LiveCount() const { return entries_.size() - stockCount_; }

 private:
  struct Entry {
    std::shared_ptr<Object> object;
    bool stock;
  };

  Handle Insert(std::shared_ptr<Object> object, bool stock) {
    const auto handle = reinterpret_cast<Handle>(NextHandleNumber());
    entries_.emplace(handle, Entry{std::move(object), stock});
    return handle;
  }

  std::unordered_map<Handle, Entry> entries_;
  size_t stockCount_ = 0;
};

}  // namespace gdi
