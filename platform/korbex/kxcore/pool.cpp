#include "kxcore/pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "kernel/guarded.h"
#include "kxcore/trace.h"

namespace kxcore {
namespace {

// Sizes travel through 32-bit fields, and a larger one comes from damaged data.
constexpr size_t kMaxBlockSize = INT32_MAX;

/// Precedes each block and links it into its pool's ring. Every block is an allocation of its own,
/// so freeing it needs no search and AddressSanitizer guards its end.
struct alignas(std::max_align_t) BlockHeader {
  BlockHeader* previous;
  BlockHeader* next;
  size_t size;

  void Unlink() const {
    previous->next = next;
    next->previous = previous;
  }
};

BlockHeader* HeaderOf(const void* block) {
  return static_cast<BlockHeader*>(const_cast<void*>(block)) - 1;
}

class BlockRing final : public std::pmr::memory_resource {
 public:
  BlockRing() = default;
  BlockRing(const BlockRing&) = delete;
  BlockRing& operator=(const BlockRing&) = delete;
  ~BlockRing() override {
    for (BlockHeader* header = head_.next; header != &head_;) {
      std::free(std::exchange(header, header->next));
    }
  }

  void* Allocate(size_t size) {
    void* memory = size <= kMaxBlockSize ? std::malloc(sizeof(BlockHeader) + size) : nullptr;
    return memory ? Link(memory, size) : nullptr;
  }

  void* Reallocate(void* block, size_t size) {
    if (size > kMaxBlockSize) return nullptr;
    const BlockHeader old = *HeaderOf(block);
    void* memory = std::realloc(HeaderOf(block), sizeof(BlockHeader) + size);
    if (!memory) return nullptr;
    old.Unlink();
    return Link(memory, size);
  }

  template <typename Visitor>
  void ForEachSize(Visitor visit) const {
    for (const BlockHeader* header = head_.next; header != &head_; header = header->next) {
      visit(header->size);
    }
  }

  void AddTo(PoolUsage& usage) const {
    ForEachSize([&](size_t size) {
      ++usage.blocks;
      usage.bytes += size;
    });
  }

 private:
  void* Link(void* memory, size_t size) {
    auto* header = ::new (memory) BlockHeader{head_.previous, &head_, size};
    header->previous->next = header;
    head_.previous = header;
    return header + 1;
  }

  void* do_allocate(size_t size, size_t alignment) override {
    void* block = alignment <= alignof(BlockHeader) ? Allocate(size) : nullptr;
    if (!block) throw std::bad_alloc();
    return block;
  }
  void do_deallocate(void* block, size_t, size_t) override { Free(block); }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  BlockHeader head_{&head_, &head_, 0};
};

}  // namespace
}  // namespace kxcore

struct KxStorageManager {
  kxcore::BlockRing mainPool;
  std::unordered_map<PoolId, kxcore::BlockRing> pools;
  PoolId lastId = kxcore::kMainPool;
};

namespace kxcore {
namespace {

BlockRing* RingOf(Pool pool) {
  if (!pool.manager) return nullptr;
  if (pool.id == kMainPool) return &pool.manager->mainPool;
  const auto found = pool.manager->pools.find(pool.id);
  return found == pool.manager->pools.end() ? nullptr : &found->second;
}

}  // namespace

StorageManager BeginStorageManager() { return new (std::nothrow) KxStorageManager; }

void EndStorageManager(StorageManager manager) { delete manager; }

PoolId NewPool(StorageManager manager) {
  if (!manager || manager->lastId == UINT32_MAX) return 0;
  return kernel::Guarded(
      0, [&] { return manager->pools.try_emplace(++manager->lastId).first->first; });
}

void DropPool(StorageManager manager, PoolId pool) {
  if (manager) manager->pools.erase(pool);
}

void Free(const void* block) {
  if (!block) return;
  HeaderOf(block)->Unlink();
  std::free(HeaderOf(block));
}

void* Pool::Allocate(size_t size) const {
  BlockRing* ring = RingOf(*this);
  return ring ? ring->Allocate(size) : nullptr;
}

void* Pool::AllocateZeroed(size_t size) const {
  void* block = Allocate(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

void* Pool::Reallocate(void* block, size_t size) const {
  if (!block) return Allocate(size);
  BlockRing* ring = RingOf(*this);
  return ring ? ring->Reallocate(block, size) : nullptr;
}

char* Pool::CopyText(std::string_view text) const {
  auto* copy = static_cast<char*>(Allocate(text.size() + 1));
  if (copy) *std::ranges::copy(text, copy).out = '\0';
  return copy;
}

std::pmr::memory_resource* Pool::Resource() const {
  BlockRing* ring = RingOf(*this);
  return ring ? ring : std::pmr::null_memory_resource();
}

PoolUsage Usage(Pool pool) {
  PoolUsage usage;
  if (const BlockRing* ring = RingOf(pool)) ring->AddTo(usage);
  return usage;
}

PoolUsage TotalUsage(StorageManager manager) {
  PoolUsage usage = Usage({manager, kMainPool});
  if (!manager) return usage;
  for (const auto& [id, ring] : manager->pools) ring.AddTo(usage);
  return usage;
}

int16_t DumpPool(Pool pool, uint32_t tag) {
  const BlockRing* ring = RingOf(pool);
  if (!ring) return -1;
  const PoolUsage usage = Usage(pool);
  std::string dump = kernel::Format("Pool %lu (%lu): %lu blocks, %lu bytes\n", pool.id, tag,
                                    usage.blocks, usage.bytes);
  ring->ForEachSize([&](size_t size) { dump += kernel::Format("%10lu\n", size); });
  diagnosticSeam(dump);
  return 0;
}

}  // namespace kxcore
