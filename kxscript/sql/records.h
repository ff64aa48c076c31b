// The constants by which p-code describes embedded SQL to the run-time engine.
#pragma once

#include <cstdint>

#include "kxrun/constant_pool.h"

namespace kxscript {

using kxrun::ConstantRef;
using kxrun::kNoReference;

enum class FetchDirection : uint16_t { None, Next, First, Prior, Last };

inline constexpr uint16_t kNoCursorVariable = 0xFFFF;

// A fragment is the code that evaluates one operand of a statement.

#pragma pack(push, 2)
struct SqlStatementRecord {
  uint16_t is_declaration = 0;
  ConstantRef inputs = kNoReference;   ///< HostVariableEntry records.
  ConstantRef outputs = kNoReference;  ///< Likewise.
  ConstantRef query = kNoReference;    ///< The declaration that a select fetches from.
  ConstantRef description_area = kNoReference;
  /// The name of a cursor or a procedure, or the fragment of a dynamic command's variable.
  ConstantRef name = kNoReference;
  ConstantRef placeholders = kNoReference;  ///< PlaceholderRange records.
  ConstantRef staging_area = kNoReference;
  ConstantRef text = kNoReference;
  ConstantRef transaction = kNoReference;
  uint16_t cursor_variable = kNoCursorVariable;
  FetchDirection direction = FetchDirection::None;
  uint16_t input_count = 0;
  uint16_t output_count = 0;
};
#pragma pack(pop)
static_assert(sizeof(SqlStatementRecord) == 46);

/// The fragments of a host variable and of its indicator.
struct HostVariableEntry {
  ConstantRef variable = kNoReference;
  ConstantRef indicator = kNoReference;
  uint32_t unused = 0;
};
static_assert(sizeof(HostVariableEntry) == 12);

/// Where a literal stands in the SQL text in place of an input variable.
struct PlaceholderRange {
  uint16_t start = 0;
  uint16_t end = 0;
};
static_assert(sizeof(PlaceholderRange) == 4);

}  // namespace kxscript
