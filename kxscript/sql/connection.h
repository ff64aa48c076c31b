// What the compiler asks of the database that its caller lends it.
#pragma once

#include <string>

#include "kxrun/opcodes.h"
#include "kxrun/types.h"
#include "kxscript/sql/records.h"

namespace kxscript {

struct CompilerContext;

/// Borrows the connection unless it is held already or the caller offers none. False, after a
/// message, when the caller offers one and has none.
bool cmdb_get_connection(CompilerContext& context);

/// Gives back the connection, if it is held.
void cmdb_release_connection(CompilerContext& context);

/// Has the DBMS look at the statement that `statement` will run. Its objections are warnings, and
/// only in a checking compile. False after an error.
bool cmdb_check_statement(CompilerContext& context, kxrun::Opcode statement);

/// Warns unless the DBMS can fetch in that direction.
void CheckFetchDirection(CompilerContext& context, FetchDirection direction);

/// A literal that the DBMS accepts in the place of a host variable of that type.
std::string PlaceholderFor(CompilerContext& context, kxrun::Type type);

}  // namespace kxscript
