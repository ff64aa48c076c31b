// Blocks that are known by a handle and can pass from one module to another.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "kernel/types.h"

namespace kernel {

/// A block of `size` zero bytes, or null.
HGLOBAL GlobalAlloc(size_t size);

/// A block that holds a copy of `bytes`, or null.
HGLOBAL GlobalCopy(std::string_view bytes);

/// Resizes a block under the same handle; new bytes are zero. On failure the block is unchanged.
bool GlobalReAlloc(HGLOBAL block, size_t size);

/// Null is ignored.
void GlobalFree(HGLOBAL block);

/// The block's address, valid until it is resized or freed, so nothing has to be unlocked.
/// Null for a null block.
void* GlobalLock(HGLOBAL block);

/// The exact size; 0 for a null block.
size_t GlobalSize(HGLOBAL block);

/// The block's bytes, valid as its address is.
inline std::string_view GlobalBytes(HGLOBAL block) {
  return {static_cast<const char*>(GlobalLock(block)), GlobalSize(block)};
}

struct GlobalDeleter {
  void operator()(HGLOBAL block) const { GlobalFree(block); }
};
using UniqueGlobal = std::unique_ptr<KxGlobalBlock, GlobalDeleter>;

}  // namespace kernel
