// The words and clauses of SQLite's dialect. None of this needs a connection.
#pragma once

#include <string>
#include <string_view>

#include "driver_kit/blocks.h"

namespace sqlite_driver {

/// Each is ended by an empty word.
inline constexpr const char* kClauseEndWords[] = {"limit", "except", "intersect", "window", ""};
inline constexpr const char* kAfterTableWords[] = {"as", ""};

/// Whether a word is a name rather than a value or an expression. Keywords count as names.
bool IsIdentifier(std::string_view word);

/// Whether a name can only be written in quotes.
bool NeedsDelimiters(std::string_view name);

/// A name as it must be written in a statement.
std::string Identifier(std::string_view name);

/// Writes the join into its answer buffer.
void PhraseOuterJoin(const DbiOuterJoin& join);

/// Answers ParseFrom for a clause that KXDATA would misread: one with JOIN or a closing semicolon.
/// Leaves any other alone.
void ParseJoinedTables(DbiContext& context, std::string_view defaultOwner);

}  // namespace sqlite_driver
