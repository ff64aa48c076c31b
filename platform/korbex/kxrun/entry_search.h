#pragma once

#include <optional>

#include "kxrun/lookups.h"

namespace kxrun {

/// Asks `find` about `from`, then about the records that it sees: the system's and those of the
/// other entries. `find` takes a record and returns an optional `Value`.
template <typename Value, typename Find>
Lookup<Value> SearchEntries(RunObject& run, ClassRecord& from, Find find) {
  if (const std::optional<Value> own = find(from)) return {LookupStatus::Found, *own};
  for (const ClassEntry& entry : run.entries()) {
    ClassRecord* record = entry.record.get();
    if (!record || record == &from || record->index() == RunObject::kScratchEntry) continue;
    if (const std::optional<Value> found = find(*record)) {
      if (entry.outOfDate) return {LookupStatus::OutOfDate};
      return {LookupStatus::Found, *found};
    }
  }
  return {};
}

}  // namespace kxrun
