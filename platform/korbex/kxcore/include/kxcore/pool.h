// Storage managers and their pools.
//
// Dropping a pool frees its blocks and runs no destructor. What lives in a pool therefore keeps
// its parts in pmr containers on the pool's Resource() and owns no other memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

#include "kxcore/types.h"

namespace kxcore {

inline constexpr PoolId kMainPool = 0;

/// A new storage manager, or null.
StorageManager BeginStorageManager();

/// Frees the manager with every pool that it still has. Null is ignored.
void EndStorageManager(StorageManager manager);

/// The number of a new pool, or 0 on failure. Numbers are not used again.
PoolId NewPool(StorageManager manager);

/// Frees a pool and all its blocks. The main pool and unknown numbers are ignored.
void DropPool(StorageManager manager, PoolId pool);

/// Frees a block of any pool, in constant time. Null is ignored.
void Free(const void* block);

/// Destroys and frees an object that Pool::New made. Null is ignored.
template <typename T>
void Delete(T* object) {
  if (!object) return;
  const void* block = object;
  if constexpr (std::is_polymorphic_v<T>) block = dynamic_cast<const void*>(object);
  object->~T();
  Free(block);
}

/// Names one pool of one manager. Blocks are aligned for any ordinary type. Allocating gives null
/// when memory is short or the pool does not exist.
struct Pool {
  StorageManager manager = nullptr;
  PoolId id = kMainPool;

  void* Allocate(size_t size) const;
  void* AllocateZeroed(size_t size) const;

  /// Resizes a block, or makes one for null, and keeps its contents. The result is in this pool.
  /// On failure the block is unchanged.
  void* Reallocate(void* block, size_t size) const;

  /// A block that holds `text` and a NUL.
  char* CopyText(std::string_view text) const;

  /// An object in a zeroed block of its own. Unlike the others it throws std::bad_alloc.
  template <typename T, typename... Arguments>
  T* New(Arguments&&... arguments) const {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    std::unique_ptr<void, void (*)(const void*)> block(AllocateZeroed(sizeof(T)), Free);
    if (!block) throw std::bad_alloc();
    ::new (block.get()) T(std::forward<Arguments>(arguments)...);
    return static_cast<T*>(block.release());
  }

  /// The pool for pmr containers, valid until it is dropped. It throws std::bad_alloc.
  std::pmr::memory_resource* Resource() const;
};

/// Holds a pool's block or object for a scope, or for an owner that is itself destroyed.
struct PoolDeleter {
  template <typename T>
  void operator()(T* object) const {
    Delete(object);
  }
};
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

struct PoolUsage {
  size_t blocks = 0;
  size_t bytes = 0;

  bool operator==(const PoolUsage&) const = default;
};

PoolUsage Usage(Pool pool);

/// Of all the manager's pools together.
PoolUsage TotalUsage(StorageManager manager);

/// Writes a pool's blocks to the diagnostic output under the caller's `tag`. Returns 0, or -1 when
/// there is no such pool.
int16_t DumpPool(Pool pool, uint32_t tag);

/// A storage manager, held for a scope.
class Storage {
 public:
  Storage() : manager_(BeginStorageManager()) {
    if (!manager_) throw std::bad_alloc();
  }
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  ~Storage() { EndStorageManager(manager_); }

  StorageManager Manager() const { return manager_; }
  Pool MainPool() const { return {manager_, kMainPool}; }

 private:
  StorageManager manager_;
};

}  // namespace kxcore
