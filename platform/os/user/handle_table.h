#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "user/messages.h"

namespace user {

/// Values behind handles that are never used twice. A value's address is stable.
template <typename Handle, typename Value>
class HandleTable {
 public:
  Handle Add(Value value) {
    const auto handle = FromParam<Handle>(++last_);
    values_.emplace(handle, std::move(value));
    return handle;
  }

  Value* Find(Handle handle) {
    const auto found = values_.find(handle);
    return found != values_.end() ? &found->second : nullptr;
  }

  bool Remove(Handle handle) { return values_.erase(handle) != 0; }

 private:
  std::unordered_map<Handle, Value> values_;
  uintptr_t last_ = 0;
};

}  // namespace user
