#pragma once

#include <memory_resource>
#include <string>
#include <utility>

#include "kxcore/pool.h"

namespace kxchart {

using kxcore::Pool;
using kxcore::PoolPtr;

/// A text in a pool; construct it with its owner's memory().
using PoolString = std::pmr::string;

/// Makes an object in a pool, and gives that pool to its constructor as the first argument.
template <typename T, typename... Arguments>
PoolPtr<T> MakeInPool(const Pool& pool, Arguments&&... arguments) {
  return PoolPtr<T>(pool.New<T>(pool, std::forward<Arguments>(arguments)...));
}

/// The root of the objects that live in a pool: a graph's own, or a task's. A pool can be dropped
/// without a destructor running, so such an object keeps all its parts in the same pool.
class PoolObject {
 public:
  PoolObject(const PoolObject&) = delete;
  PoolObject& operator=(const PoolObject&) = delete;
  virtual ~PoolObject() = default;

  const Pool& pool() const { return pool_; }
  std::pmr::memory_resource* memory() const { return pool_.Resource(); }

  /// Makes another object in this one's pool.
  template <typename T, typename... Arguments>
  PoolPtr<T> Make(Arguments&&... arguments) const {
    return MakeInPool<T>(pool_, std::forward<Arguments>(arguments)...);
  }

 protected:
  explicit PoolObject(const Pool& pool) : pool_(pool) {}

 private:
  Pool pool_;
};

}  // namespace kxchart
