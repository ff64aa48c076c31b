/*
 * Gives the compiler its dealings with a database: getting and returning a connection through the
 * host's callbacks, having statements parsed, asking what is supported and making placeholder
 * literals. cmdb_check_statement and PlaceholderFor use the connection as they find it, so
 * cmdb_get_connection has to come first; CheckFetchDirection calls it itself. Questions and
 * answers share the fields of one DbiContext, so an answer is read right after its call.
 */
#include "kxscript/sql/connection.h"

#include <utility>

#include "kernel/ascii.h"
#include "kxcore/date_time.h"
#include "kxdata/dbi.h"
#include "kxscript/context.h"
#include "kxscript/expression/numeric_types.h"

namespace kxscript {
namespace {

bool Supports(DbiContext& database, DbiRequest question) {
  database.request = question;
  // Cleared first, so that an earlier answer cannot pass for this one.
  database.result.number = 0;
  DBI_ATTRINFO(&database);
  return database.result.number != 0;
}

// Next must not come here, as it would be taken for Last; CheckFetchDirection returns before that.
DbiRequest QuestionFor(FetchDirection direction) {
  if (direction == FetchDirection::First) return DbiRequest::SupportsFetchFirst;
  return direction == FetchDirection::Prior ? DbiRequest::SupportsFetchPrior
                                            : DbiRequest::SupportsFetchLast;
}

std::string DateLiteral(DbiContext* database, const DateTimeValue& value) {
  if (!database) return "''";
  DBI_DATESTRING(database, &value);
  return database->result.text ? database->result.text : "''";
}

}  // namespace

bool cmdb_get_connection(CompilerContext& context) {
  // True does not promise a connection: without a callback the database stays null, and callers
  // have to test it.
  if (context.connection.database || !context.get_connection) return true;
  DbiContext* database = context.get_connection(context.callback_arg);
  if (!database) return Report(context, Message::NoDatabaseSignon);
  context.connection = {database, Supports(*database, DbiRequest::SupportsPositioned)};
  return true;
}

void cmdb_release_connection(CompilerContext& context) {
  // The context's connection is emptied before the host is called, so a second release does
  // nothing.
  if (std::exchange(context.connection, {}).database && context.release_connection) {
    context.release_connection(context.callback_arg);
  }
}

bool cmdb_check_statement(CompilerContext& context, Opcode statement) {
  if (!context.get_connection) return true;
  const SqlState& sql = context.sql_state;
  // No DBMS knows the two blob statements as they are written.
  if (statement == Opcode::SqlSelectBlob) {
    // Exactly one output is wanted here, but at least one input for the update below.
    return sql.outputs.size() == 1 || Report(context, Message::BlobVariableRequired);
  }
  if (statement == Opcode::SqlUpdateBlob) {
    return !sql.inputs.empty() || Report(context, Message::BlobVariableRequired);
  }

  kxcore::Trace(context.debug, TraceLevel::SqlText, "SQL: %s\n", sql.text);
  DbiContext* database = context.connection.database;
  if (!database) return false;
  DBI_PARSE(database, sql.text.c_str());
  // A complaint from the database is reported only when there is no code_gen, and the result is
  // true either way.
  if (database->errorCode != kDbiSuccess && !context.code_gen) {
    Report(context, Message::DatabaseMessage, kernel::FieldText(database->message));
  }
  return true;
}

void CheckFetchDirection(CompilerContext& context, FetchDirection direction) {
  if (direction == FetchDirection::Next) return;
  cmdb_get_connection(context);
  DbiContext* database = context.connection.database;
  // No connection counts as no support, so the direction is reported then too.
  if (!database || !Supports(*database, QuestionFor(direction))) {
    Report(context, Message::UnsupportedDatabaseCommand);
  }
}

// Chooses a literal of a fitting kind: 0 for numbers and booleans, the current date or time as the
// database writes it, and a quoted blank for the rest. Without a connection, dates and times
// become an empty pair of quotes.
std::string PlaceholderFor(CompilerContext& context, Type type) {
  DbiContext* database = context.connection.database;
  switch (type) {
    case Type::Date: return DateLiteral(database, kxcore::DateOnly(kxcore::Now()));
    case Type::Time: return DateLiteral(database, kxcore::TimeOnly(kxcore::Now()));
    case Type::DateTime: return DateLiteral(database, kxcore::Now());
    default: return IsNumeric(type) || type == Type::Boolean ? "0" : "' '";
  }
}

}  // namespace kxscript
