// The texts of a destination's statements, which its DPTABLE shows while a transfer runs.
#pragma once

#include <algorithm>
#include <string_view>

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// Copies a statement into one of the table's buffers, which doubles when it must grow.
inline const char* KeepStatement(Pool pool, char*& buffer, uint32_t& capacity,
                                 std::string_view statement) {
  constexpr size_t kFirstCapacity = 512;
  if (statement.size() >= capacity) {
    const size_t grown = std::max(kFirstCapacity, 2 * statement.size());
    Reset(buffer, static_cast<char*>(NewBlock(pool, grown)));
    capacity = static_cast<uint32_t>(grown);
  }
  kernel::CopyToField({buffer, capacity}, statement);
  return buffer;
}

inline void FreeStatements(DPTABLE& table) {
  for (char** buffer : {&table.statementText, &table.insertText, &table.updateText}) Reset(*buffer);
  table.statementCapacity = table.insertCapacity = table.updateCapacity = 0;
}

}  // namespace kxdata
