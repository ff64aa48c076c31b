/*
 * Makes and copies the trees that open storages work on, sharing stream contents between copies
 * until one is written. Clone copies nodes but only points at the same bytes; WritableBytes parts
 * them, so writers have to go through it.
 */
#include "platform/os/ole/storage/node.h"

#include <sys/mman.h>

#include <algorithm>

namespace ole {
namespace {

/// Filling a large stream costs far more in page faults than in copying, unless its pages are
/// large.
void AskForLargePages(Bytes& bytes) {
  constexpr size_t kLargePage = 2 << 20;
  void* start = bytes.data();
  size_t length = bytes.capacity();
  // Moves `start` up to a 2 MiB boundary and shortens `length` to match; a buffer with no whole
  // large page gets null and is left alone.
  if (std::align(kLargePage, kLargePage, start, length) != nullptr) {
    madvise(start, length - length % kLargePage, MADV_HUGEPAGE);
  }
}

}  // namespace

NodePtr Node::Make(ElementType type) {
  auto node = std::make_shared<Node>();
  node->type = type;
  if (type == ElementType::Stream) node->bytes = std::make_shared<Bytes>();
  return node;
}

NodePtr Node::Clone() const {
  auto copy = std::make_shared<Node>(*this);
  copy->holder = nullptr;
  for (auto& [name, member] : copy->members) member = member->Clone();
  return copy;
}

Bytes& Node::WritableBytes(size_t size) {
  if (bytes.use_count() == 1 && size <= bytes->capacity()) return *bytes;
  const size_t length = bytes->size();
  auto roomier = std::make_shared<Bytes>();
  // Growth at least doubles: 100 bytes asked to hold 101 reserve 200. A mere parting from a shared
  // copy reserves just the present length.
  roomier->reserve(size > length ? std::max(size, 2 * length) : length);
  AskForLargePages(*roomier);
  roomier->append(*bytes);
  bytes = std::move(roomier);
  return *bytes;
}

}  // namespace ole
