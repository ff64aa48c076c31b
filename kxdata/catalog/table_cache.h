// The temporary file in which a connection keeps one list of tables for a while.
#pragma once

#include "kxdata/context.h"

namespace kxdata {

/// Each is the state bit that says the file holds that list.
enum class TableList : uint8_t { User = kDbiUserTablesCached, System = kDbiSystemTablesCached };

/// Reads the lifetime from the settings and, unless it is 0, makes the file.
void TableCacheSetup(DbiContext& context);

/// A new list of DbiTableBlock; null when the file holds the other list, is too old or is damaged.
KxList* TableCacheRead(DbiContext& context, TableList which);

/// Replaces what the file holds. A failed write turns the cache off.
void TableCacheWrite(DbiContext& context, TableList which, const KxList* tables);

void TableCacheDelete(DbiContext& context);

inline void ForgetCachedTables(DbiContext& context) {
  context.stateBits &= ~(kDbiUserTablesCached | kDbiSystemTablesCached);
}

}  // namespace kxdata
