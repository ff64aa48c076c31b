/*
 * Keeps each memory block in a heap-allocated string holder whose address is the handle, with
 * sizes over INT32_MAX refused.
 */
#include "kernel/global_memory.h"

#include <string>

#include "kernel/guarded.h"

struct KxGlobalBlock {
  std::string bytes;
};

namespace kernel {
namespace {

// Sizes travel through 32-bit fields, and a larger one comes from damaged data.
constexpr size_t kMaxBlockSize = INT32_MAX;

}  // namespace

HGLOBAL GlobalAlloc(size_t size) {
  if (size > kMaxBlockSize) return nullptr;
  return Guarded(nullptr, [&] { return new KxGlobalBlock{std::string(size, '\0')}; });
}

HGLOBAL GlobalCopy(std::string_view bytes) {
  if (bytes.size() > kMaxBlockSize) return nullptr;
  return Guarded(nullptr, [&] { return new KxGlobalBlock{std::string(bytes)}; });
}

// Growth is filled with zeros. The bytes may move, so a pointer from an earlier GlobalLock must be
// fetched again.
bool GlobalReAlloc(HGLOBAL block, size_t size) {
  if (!block || size > kMaxBlockSize) return false;
  return Guarded(false, [&] {
    block->bytes.resize(size);
    return true;
  });
}

// A null handle is allowed, as deleting null does nothing.
void GlobalFree(HGLOBAL block) { delete block; }

void* GlobalLock(HGLOBAL block) { return block ? block->bytes.data() : nullptr; }

size_t GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }

}  // namespace kernel
