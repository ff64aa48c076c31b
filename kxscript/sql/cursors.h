// Cursors and procedures. Each is a hidden variable whose value is the record of its declaration.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxscript/declare/lookups.h"
#include "kxscript/sql/records.h"

namespace kxscript {

enum class CursorKind { Cursor, Procedure, Either };

struct Cursor {
  HostVariable variable;
  SqlStatementRecord declaration;
};

/// `type` is that of a cursor or of a procedure.
bool DeclareCursor(CompilerContext& context, std::string_view name, Type type,
                   ConstantRef declaration);

/// Nothing after a message.
std::optional<Cursor> cmdb_find_declaration(CompilerContext& context, std::string_view name,
                                            CursorKind kind);

struct CursorDescription {
  const char* text = nullptr;
  uint16_t output_count = 0;
};

/// Looks among an entry's shared variables, its class's fields and the globals.
CursorDescription cmdb_describe_cursor(CompilerContext& context, kxrun::EntryIndex entry,
                                       std::string_view name);

}  // namespace kxscript
