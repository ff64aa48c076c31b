/*
 * Hands out memory from one pool at a time and writes a trace line for each step. Single blocks go
 * through do_allocate to the pool, while copied characters are packed into texts_, which draws its
 * chunks from this same object. So both kinds belong to the current pool and end with it, in Renew
 * or in the destructor.
 */
#include "kxscript/subpool.h"

#include <cstdint>
#include <new>

namespace kxscript {
namespace {

// Traces show the low 32 bits of an address, as two words.
uint16_t HighWord(const void* block) { return reinterpret_cast<uintptr_t>(block) >> 16 & 0xFFFF; }
// The address 0x12345678 is traced as 1234:5678.
uint16_t LowWord(const void* block) { return reinterpret_cast<uintptr_t>(block) & 0xFFFF; }

char* CopyInto(std::pmr::memory_resource& memory, std::string_view text) {
  char* copy = static_cast<char*>(memory.allocate(text.size() + 1, alignof(char)));
  // string_view::copy returns the number of characters copied, which is the index for the zero:
  // "abc" puts it at copy[3]. An empty text still takes one byte.
  copy[text.copy(copy, text.size())] = '\0';
  return copy;
}

}  // namespace

Subpool::Subpool(StorageManager storage, DebugRecord* debug, TraceLevel level,
                 std::string_view title)
    : pool_{storage}, debug_(debug), level_(level) {
  kxcore::Trace(debug_, level_, title);
  cm_get_subpool();
}

Subpool::~Subpool() { cm_free_subpool(); }

void Subpool::Renew() {
  cm_free_subpool();
  cm_get_subpool();
}

std::span<char> Subpool::CopyCharacters(std::string_view text) {
  return {CopyInto(texts_, text), text.size()};
}

char* Subpool::cm_strdup(std::string_view text) { return CopyInto(*this, text); }

void* Subpool::cm_realloc(void* block, size_t size) {
  kxcore::Trace(debug_, level_, "Reallocation:\n");
  kxcore::Trace(debug_, level_, "Free        :           Addr = %04x:%04x\n", HighWord(block),
                LowWord(block));
  void* resized = pool_.Reallocate(block, size);
  if (!resized) throw std::bad_alloc();
  kxcore::Trace(debug_, level_, "Allocation  : SP = %4ld, Addr = %04x:%04x, Len = %6ld\n", pool_.id,
                HighWord(resized), LowWord(resized), size);
  return resized;
}

void Subpool::cm_free(const void* block) {
  if (!block) return;
  kxcore::Trace(debug_, level_, "Free      :           Addr = %04x:%04x\n", HighWord(block),
                LowWord(block));
  kxcore::Free(block);
}

void Subpool::cm_get_subpool() {
  const PoolId id = kxcore::NewPool(pool_.manager);
  // The main pool as an answer counts as failure. It must not get into pool_.id, since
  // cm_free_subpool would then drop the main pool.
  if (id == kxcore::kMainPool) throw std::bad_alloc();
  pool_.id = id;
  kxcore::Trace(debug_, level_, "GetSubPool  : SP = %4ld\n", id);
}

void Subpool::cm_free_subpool() {
  // This must come before the pool is dropped: texts_ gives its chunks back through do_deallocate,
  // which frees them one by one. It also leaves texts_ empty, so its own destructor, which runs
  // after ours, has nothing to return.
  texts_.release();
  kxcore::Trace(debug_, level_, "Free Subpool: SP = %4ld\n", pool_.id);
  kxcore::DropPool(pool_.manager, pool_.id);
}

void* Subpool::do_allocate(size_t size, size_t) {
  void* block = pool_.Allocate(size);
  if (!block) throw std::bad_alloc();
  kxcore::Trace(debug_, level_, "Allocation: SP = %4ld, Addr = %04x:%04x, Len = %6ld\n", pool_.id,
                HighWord(block), LowWord(block), size);
  return block;
}

void Subpool::do_deallocate(void* block, size_t, size_t) { cm_free(block); }

}  // namespace kxscript
