/*
 * Counts the live objects and deletes each one when its last reference is given up.
 */
#include "ole/unknown.h"

namespace ole {
namespace {

size_t liveObjects = 0;

}  // namespace

size_t Counted::LiveCount() { return liveObjects; }

Counted::Counted() { ++liveObjects; }

Counted::~Counted() { --liveObjects; }

uint32_t Counted::Relinquish() {
  // Runs once at most, while the last reference still counts, so that references taken and
  // released inside OnLastRelease cannot delete the object a second time.
  if (references_ == 1 && !std::exchange(ending_, true)) OnLastRelease();
  if (--references_ > 0) return references_;
  delete this;
  return 0;
}

}  // namespace ole
