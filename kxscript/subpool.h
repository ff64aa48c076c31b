#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <string_view>

#include "kxcore/pool.h"
#include "kxscript/trace.h"

namespace kxscript {

/// Owns a pool of the caller's storage manager and traces what happens to it. Everything that
/// allocates throws std::bad_alloc on failure.
class Subpool final : public std::pmr::memory_resource {
 public:
  /// `title` is traced before the pool is made.
  Subpool(StorageManager storage, DebugRecord* debug, TraceLevel level, std::string_view title);
  Subpool(const Subpool&) = delete;
  Subpool& operator=(const Subpool&) = delete;
  ~Subpool() override;

  /// Frees every block, without running destructors, and starts again with a new pool.
  void Renew();

  /// A copy of `text` that may be changed, followed by a zero. Copies share their blocks, for a
  /// script has very many short ones, and last until the pool is renewed.
  std::span<char> CopyCharacters(std::string_view text);

  /// The same, for reading only.
  std::string_view Copy(std::string_view text) {
    return {CopyCharacters(text).data(), text.size()};
  }

  template <typename T>
  T* New(const T& value) {
    return std::pmr::polymorphic_allocator<>(this).new_object<T>(value);
  }

  /// A block of its own that holds `text` and a zero.
  char* cm_strdup(std::string_view text);

  /// Resizes a block of this pool and keeps its contents.
  void* cm_realloc(void* block, size_t size);

  /// Frees one block of this pool. Null is ignored.
  void cm_free(const void* block);

  /// For KXCORE's lists; what is allocated through it is not traced.
  kxcore::Pool pool() const { return pool_; }

 private:
  void cm_get_subpool();
  void cm_free_subpool();

  void* do_allocate(size_t size, size_t alignment) override;
  void do_deallocate(void* block, size_t size, size_t alignment) override;
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  kxcore::Pool pool_;
  DebugRecord* debug_;
  TraceLevel level_;
  std::pmr::monotonic_buffer_resource texts_{this};
};

}  // namespace kxscript
