// The actions that begin and end embedded SQL statements.
//
// A statement is compiled in a scratch buffer. Its operands leave that as fragments, and the one
// instruction that remains at its end moves to the routine. After a failure, error recovery drops
// the buffer.
#include <utility>

#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/parse/actions.h"
#include "kxscript/sql/connection.h"
#include "kxscript/sql/cursors.h"
#include "kxscript/sql/host_variables.h"
#include "kxscript/sql/record_builder.h"
#include "kxscript/sql/sql_text.h"

namespace kxscript {
namespace {

bool cmdb_end_statement(CompilerContext& context) {
  PcodeBuffer* code = cm_pop_code_buffer(context);
  const bool appended = AppendCode(context, context.pcode, code, LineEntries::Merge);
  RaiseMaxDepth(context, 1);  // The engine evaluates the fragments on the routine's stack.
  cm_free_code_buffer(context, code);
  return appended;
}

bool EndWith(CompilerContext& context, Opcode opcode, std::optional<ConstantRef> constant,
             uint16_t cursorScope = 0) {
  return constant && cm_gen_pcode(context, opcode, WideOperand(*constant, cursorScope)) &&
         cmdb_end_statement(context);
}

std::string_view StatementName(const CompilerContext& context) {
  return context.sql_state.name.value_or("");
}

bool AddTransaction(CompilerContext& context, RecordBuilder& builder) {
  const std::optional<ConstantRef> transaction = cmdb_transaction_ref(context);
  builder.record.transaction = transaction.value_or(kNoReference);
  return transaction.has_value();
}

/// Has the text checked as `statement` and adds it with its input variables.
bool AddCheckedText(CompilerContext& context, RecordBuilder& builder, Opcode statement) {
  if (!cmdb_check_statement(context, statement)) return false;
  builder.AddText(context.sql_state.text);
  builder.AddInputs();
  return true;
}

bool cmdb_build_declaration(CompilerContext& context, RecordBuilder& builder, Opcode statement) {
  builder.record.is_declaration = true;
  return FlushInput(context) && AddTransaction(context, builder) &&
         AddCheckedText(context, builder, statement);
}

bool EndDeclaration(CompilerContext& context, RecordBuilder& builder, Type type) {
  builder.AddName(StatementName(context));
  const std::optional<ConstantRef> declaration = builder.Store();
  return declaration && DeclareCursor(context, StatementName(context), type, *declaration) &&
         cmdb_end_statement(context);
}

bool DeclareStatic(CompilerContext& context, Type type, Opcode statement) {
  RecordBuilder builder(context);
  return cmdb_build_declaration(context, builder, statement) &&
         EndDeclaration(context, builder, type);
}

bool DeclareDynamic(CompilerContext& context, Type type) {
  RecordBuilder builder(context);
  builder.record.is_declaration = true;
  builder.record.staging_area = context.sql_state.staging_area;
  return EndDeclaration(context, builder, type);
}

bool UseTransaction(CompilerContext& context, Opcode opcode) {
  return EndWith(context, opcode, cmdb_transaction_ref(context));
}

/// For the statements that consist of a word and a name, which is still in the token queue.
bool UseCursor(CompilerContext& context, Opcode opcode, CursorKind kind) {
  const std::optional<Cursor> cursor =
      cmdb_find_declaration(context, gr_get_lex_ident(context.parser), kind);
  return cursor && EndWith(context, opcode, cursor->variable.statement);
}

/// Whether the statement is to act on a cursor's current row.
bool IsPositioned(CompilerContext& context) {
  if (!context.sql_state.name) return false;
  if (context.connection.has_positioned_statements) return true;
  // Its WHERE clause stays: without it the statement would hit every row.
  Report(context, Message::UnsupportedDatabaseCommand);
  return false;
}

bool ChangeRows(CompilerContext& context, Opcode opcode) {
  if (!FlushInput(context)) return false;
  RecordBuilder builder(context);
  uint16_t cursorScope = 0;
  if (IsPositioned(context)) {
    cmdb_strip_where(context.sql_state.text);
    const std::optional<Cursor> cursor =
        cmdb_find_declaration(context, StatementName(context), CursorKind::Cursor);
    if (!cursor) return false;
    builder.record.cursor_variable = cursor->variable.index;
    cursorScope = cursor->variable.found_as;
  } else if (!AddTransaction(context, builder)) {
    return false;
  }
  return AddCheckedText(context, builder, opcode) &&
         EndWith(context, opcode, builder.Store(), cursorScope);
}

/// A select is the declaration of a nameless cursor and one fetch from it.
bool Select(CompilerContext& context, Opcode opcode) {
  RecordBuilder declaration(context);
  if (!cmdb_build_declaration(context, declaration, opcode)) return false;
  const std::optional<ConstantRef> query = declaration.Store();
  if (!query) return false;
  RecordBuilder fetch(context);
  fetch.record.query = *query;
  fetch.record.direction = FetchDirection::Next;
  fetch.AddOutputs();
  return EndWith(context, opcode, fetch.Store());
}

bool SetDirection(CompilerContext& context, FetchDirection direction) {
  context.sql_state.direction = direction;
  return true;
}

/// For the statements whose SQL is a string literal or variable.
bool RunCommand(CompilerContext& context, Opcode opcode) {
  const SqlState& sql = context.sql_state;
  RecordBuilder builder(context);
  if (!AddTransaction(context, builder)) return false;
  if (sql.name) builder.AddText(*sql.name);
  builder.record.name = sql.command_variable;
  builder.record.staging_area = sql.staging_area;
  return EndWith(context, opcode, builder.Store());
}

/// For the statements that work on a prepared staging area.
bool UseStagingArea(CompilerContext& context, Opcode opcode) {
  RecordBuilder builder(context);
  builder.record.staging_area = context.sql_state.staging_area;
  builder.record.description_area = context.sql_state.description_area;
  builder.AddInputs();
  return EndWith(context, opcode, builder.Store());
}

bool StartDynamic(CompilerContext& context, CursorKind kind, Message notDynamic) {
  const std::optional<Cursor> cursor = cmdb_find_declaration(context, StatementName(context), kind);
  if (!cursor) return false;
  if (cursor->declaration.staging_area == kNoReference) return Report(context, notDynamic);
  RecordBuilder builder(context);
  builder.record.cursor_variable = cursor->variable.index;
  builder.record.staging_area = cursor->declaration.staging_area;
  builder.record.description_area = context.sql_state.description_area;
  builder.AddName(StatementName(context));
  builder.AddInputs();
  const Opcode opcode =
      kind == CursorKind::Cursor ? Opcode::SqlOpenDynamic : Opcode::SqlExecuteDynamicProcedure;
  return EndWith(context, opcode, builder.Store(), cursor->variable.found_as);
}

bool AppendLastToken(CompilerContext& context) {
  SqlState& sql = context.sql_state;
  const std::string_view token = gr_get_raw_token(context.parser);
  // Without its line end a comment would take in the rest of the statement, a WHERE clause too.
  const bool endsComment = token.empty() && std::exchange(sql.in_comment, false);
  cmdb_append_token(sql.text, endsComment ? "\n" : token);
  if (token.ends_with("--")) sql.in_comment = true;
  return true;
}

bool StartText(CompilerContext& context, std::string_view word) {
  context.sql_state.text.clear();
  cmdb_append_token(context.sql_state.text, word);
  return true;
}

}  // namespace

// The beginning and the words of a statement

bool cmdb_initialize_notoken(CompilerContext& context) {
  context.Reset(context.sql_state);
  cm_push_code_buffer(context);
  return true;
}

bool cmdb_initialize(CompilerContext& context) {
  return cmdb_get_connection(context) && cmdb_initialize_notoken(context) &&
         AppendLastToken(context);
}

/// `update` can also name a function, so the parser has read the token after it.
bool cmdb_update_init(CompilerContext& context) {
  return cmdb_initialize(context) && StartText(context, "update");
}

bool cmdb_build_syntax(CompilerContext& context) {
  return FlushInput(context) && AppendLastToken(context);
}

bool cmdb_from(CompilerContext& context) {
  return FlushOutput(context) && AppendLastToken(context);
}

/// The case is kept, for it may be a command with data in it. Names are folded where they are used.
bool cmdb_get_string_value(CompilerContext& context) { return cmdb_get_case_string_value(context); }

bool cmdb_get_case_string_value(CompilerContext& context) {
  context.sql_state.name = gr_get_lex_string(context.parser);
  return true;
}

// Declarations

bool cmdb_declare_name(CompilerContext& context) {
  context.sql_state.text.clear();
  return cmdb_get_string_value(context);
}

bool cmdb_declare_procedure_init(CompilerContext& context) {
  return StartText(context, kExecuteWord);
}

bool cmdb_declare_cursor(CompilerContext& context) {
  return DeclareStatic(context, Type::Cursor, Opcode::SqlSelect);
}

bool cmdb_declare_procedure(CompilerContext& context) {
  UnquoteProcedureName(context.sql_state.text);
  return DeclareStatic(context, Type::Procedure, Opcode::SqlExecute);
}

bool cmdb_declare_dynamic_cursor(CompilerContext& context) {
  return DeclareDynamic(context, Type::Cursor);
}

bool cmdb_declare_dynamic_procedure(CompilerContext& context) {
  return DeclareDynamic(context, Type::Procedure);
}

// Transactions

bool cmdb_start(CompilerContext& context) { return UseTransaction(context, Opcode::SqlConnect); }
bool cmdb_commit(CompilerContext& context) { return UseTransaction(context, Opcode::SqlCommit); }
bool cmdb_rollback(CompilerContext& context) {
  return UseTransaction(context, Opcode::SqlRollback);
}
bool cmdb_stop(CompilerContext& context) { return UseTransaction(context, Opcode::SqlDisconnect); }

// Rows

bool cmdb_insert(CompilerContext& context) { return ChangeRows(context, Opcode::SqlInsert); }
bool cmdb_update(CompilerContext& context) { return ChangeRows(context, Opcode::SqlUpdate); }
bool cmdb_delete(CompilerContext& context) { return ChangeRows(context, Opcode::SqlDelete); }
bool cmdb_update_blob(CompilerContext& context) {
  return ChangeRows(context, Opcode::SqlUpdateBlob);
}
bool cmdb_select(CompilerContext& context) { return Select(context, Opcode::SqlSelect); }
bool cmdb_select_blob(CompilerContext& context) { return Select(context, Opcode::SqlSelectBlob); }

// Cursors and procedures

bool cmdb_open(CompilerContext& context) {
  return UseCursor(context, Opcode::SqlOpen, CursorKind::Cursor);
}

bool cmdb_exec_proc(CompilerContext& context) {
  return UseCursor(context, Opcode::SqlExecute, CursorKind::Procedure);
}

/// The only statement that has no action at its first word.
bool cmdb_close(CompilerContext& context) {
  return cmdb_initialize_notoken(context) &&
         UseCursor(context, Opcode::SqlClose, CursorKind::Either);
}

bool cmdb_fetch_first(CompilerContext& context) {
  return SetDirection(context, FetchDirection::First);
}
bool cmdb_fetch_prior(CompilerContext& context) {
  return SetDirection(context, FetchDirection::Prior);
}
bool cmdb_fetch_last(CompilerContext& context) {
  return SetDirection(context, FetchDirection::Last);
}

bool cmdb_fetch(CompilerContext& context) {
  const SqlState& sql = context.sql_state;
  FlushOutput(context);
  const std::optional<Cursor> cursor =
      cmdb_find_declaration(context, StatementName(context), CursorKind::Either);
  if (!cursor) return false;
  // The record of a declaration lists no outputs to compare with.
  if (!cursor->declaration.is_declaration && sql.description_area == kNoReference &&
      sql.outputs.size() != cursor->declaration.output_count) {
    return Report(context, Message::FetchCountMismatch);
  }
  CheckFetchDirection(context, sql.direction);

  RecordBuilder builder(context);
  builder.record.cursor_variable = cursor->variable.index;
  builder.record.direction = sql.direction;
  builder.AddOutputs();
  return EndWith(context, Opcode::SqlFetch, builder.Store(), cursor->variable.found_as);
}

// Dynamic SQL

bool cmdb_prepare(CompilerContext& context) { return RunCommand(context, Opcode::SqlPrepare); }

bool cmdb_exec_immediate(CompilerContext& context) {
  return RunCommand(context, Opcode::SqlExecuteDynamic);
}

bool cmdb_exec_with_input(CompilerContext& context) {
  return UseStagingArea(context, Opcode::SqlExecuteDynamic);
}

bool cmdb_describe(CompilerContext& context) {
  return UseStagingArea(context, Opcode::SqlDescribe);
}

bool cmdb_open_with_input(CompilerContext& context) {
  return StartDynamic(context, CursorKind::Cursor, Message::ParametersNeedDynamicCursor);
}

bool cmdb_open_with_descriptor(CompilerContext& context) {
  return StartDynamic(context, CursorKind::Cursor, Message::DescriptorNeedsDynamicCursor);
}

bool cmdb_exec_proc_with_input(CompilerContext& context) {
  return StartDynamic(context, CursorKind::Procedure, Message::ParametersNeedDynamicCursor);
}

bool cmdb_exec_proc_with_descriptor(CompilerContext& context) {
  return StartDynamic(context, CursorKind::Procedure, Message::DescriptorNeedsDynamicCursor);
}

}  // namespace kxscript
