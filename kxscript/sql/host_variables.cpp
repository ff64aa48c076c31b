/*
 * Turns each operand of an SQL statement into a stored code fragment and files it in the SQL
 * state, from which the statement's record is later built. Ordinary input and output variables
 * first wait in a pending slot, because only the next variable or token shows whether an indicator
 * follows. The flush functions empty that slot, so they must run before the lists are read. Type
 * checks look at the last expression node, which describes the operand just compiled.
 */
#include "kxscript/sql/host_variables.h"

#include <utility>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/expression/operands.h"
#include "kxscript/expression/symbols.h"
#include "kxscript/parse/actions.h"
#include "kxscript/sql/connection.h"
#include "kxscript/sql/sql_text.h"

namespace kxscript {
namespace {

/// A compile of declarations alone looks no name up, so nothing can be held against one.
bool IsUnchecked(const CompilerContext& context, const ExprNode& node) {
  return node.type == Type::Untyped && context.block_mode == CM_BLOCKS_DECLARATIONS;
}

// Arrays are settled first, so an Int array is refused although a single Int passes.
bool IsHostVariable(const ExprNode& node) {
  if (node.is_array) return node.type == Type::Char;
  return IsNumeric(node.type) || kxrun::ClassOf(node.type) == kxrun::TypeClass::Ordered ||
         node.type == Type::Boolean || node.type == Type::Blob || node.type == Type::None;
}

// Closes the compiled reference with TakeAddress, so that the fragment yields the variable's
// address and not its value.
std::optional<ConstantRef> StoreAddress(CompilerContext& context) {
  if (!cm_gen_pcode(context, Opcode::TakeAddress)) return std::nullopt;
  return cm_store_code_constant(context, context.pcode);
}

/// Stores the reference that has just been compiled. Nothing after a message.
std::optional<PendingHostVariable> StoreHostVariable(CompilerContext& context) {
  const std::optional<ConstantRef> fragment = StoreAddress(context);
  if (!fragment) return std::nullopt;
  const ExprNode& node = cm_last_expr_node(context);
  if (IsHostVariable(node) || IsUnchecked(context, node)) {
    return PendingHostVariable{*fragment, node.type};
  }
  Report(context, Message::UnsupportedHostVariable);
  return std::nullopt;
}

/// A variable that directly follows another is its indicator.
template <typename Flush>
bool AddHostVariable(CompilerContext& context, std::optional<PendingHostVariable>& pending,
                     Flush flush) {
  const std::optional<PendingHostVariable> variable = StoreHostVariable(context);
  if (!variable) return false;
  // Take a followed directly by b: the first call parks a and returns, the second finds it parked
  // and passes b's fragment to flush as the indicator. That empties the slot, so a third variable
  // starts a new pair.
  if (!pending) {
    pending = variable;
    return true;
  }
  if (variable->type != Type::Int && !IsUnchecked(context, cm_last_expr_node(context))) {
    return Report(context, Message::IndicatorNotInteger);
  }
  return flush(context, variable->fragment);
}

// Unlike a host variable, an area is stored without TakeAddress. Untyped and None pass unchecked,
// while any other type must resolve to exactly the required one. The caller's reference changes
// only on success.
bool StoreArea(CompilerContext& context, ConstantRef& area, Type required, Message wrongType) {
  const std::optional<ConstantRef> fragment = cm_store_code_constant(context, context.pcode);
  if (!fragment) return false;
  const ExprNode& node = cm_last_expr_node(context);
  const bool isUnknown = node.type == Type::Untyped || node.type == Type::None;
  if (node.is_array ||
      (!isUnknown && kxrun::Resolve(*context.run_object, TypeOf(context, node)).type != required)) {
    return Report(context, wrongType);
  }
  area = *fragment;
  return true;
}

}  // namespace

bool FlushInput(CompilerContext& context, ConstantRef indicator) {
  SqlState& sql = context.sql_state;
  // The slot is emptied before anything can fail, and a second flush finds nothing and succeeds.
  const std::optional<PendingHostVariable> variable = std::exchange(sql.pending_input, {});
  if (!variable) return true;
  // The start must be taken before the literal is appended. If the text is "id =" and the literal
  // is 0, the text becomes "id =0 " and the range is 4 to 6, with the blank that follows the token
  // counted in.
  const size_t start = sql.text.size();
  cmdb_append_token(sql.text, PlaceholderFor(context, variable->type));
  // Testing the end is enough, since the start is never greater; a text longer than 65,535
  // characters fails here.
  if (!std::in_range<uint16_t>(sql.text.size())) return ReportOverflow(context);
  sql.placeholders.push_back(
      {static_cast<uint16_t>(start), static_cast<uint16_t>(sql.text.size())});
  // Range and input are added as a pair, which keeps the two lists in the same order.
  sql.inputs.push_back({variable->fragment, indicator});
  return true;
}

// Outputs leave no mark in the text, so nothing can overflow and the result is always true; it is
// a bool to suit AddHostVariable.
bool FlushOutput(CompilerContext& context, ConstantRef indicator) {
  SqlState& sql = context.sql_state;
  const std::optional<PendingHostVariable> variable = std::exchange(sql.pending_output, {});
  if (variable) sql.outputs.push_back({variable->fragment, indicator});
  return true;
}

std::optional<ConstantRef> cmdb_transaction_ref(CompilerContext& context) {
  // With a using clause the buffer already holds the object's code, and loading sqlca as well
  // would add to it.
  if (!context.sql_state.transaction_given &&
      !(LoadName(context, "sqlca") && cm_expr_end(context))) {
    return std::nullopt;
  }
  const std::optional<ConstantRef> fragment = cm_store_code_constant(context, context.pcode);
  const ExprNode& node = cm_last_expr_node(context);
  // The nearest system class is compared, so a script class derived from Transaction is accepted
  // too.
  const bool isTransaction =
      !node.is_array &&
      kxrun::NearestSystemClass(*context.run_object, TypeOf(context, node)) == Type::Transaction;
  // A fragment that could not be stored returns empty here, before a complaint about its type
  // could be added.
  if (!fragment || isTransaction || IsUnchecked(context, node)) return fragment;
  Report(context, Message::NotATransaction);
  return std::nullopt;
}

bool cmdb_input_variable_reference(CompilerContext& context) {
  return AddHostVariable(context, context.sql_state.pending_input, FlushInput);
}

bool cmdb_output_variable_reference(CompilerContext& context) {
  return AddHostVariable(context, context.sql_state.pending_output, FlushOutput);
}

// With no indicator given, the waiting variable is stored with kNoReference in its place.
bool cmdb_input_variable_clear(CompilerContext& context) { return FlushInput(context); }
bool cmdb_output_variable_clear(CompilerContext& context) { return FlushOutput(context); }

// Only sets the flag that makes cmdb_transaction_ref take the compiled expression instead of
// sqlca.
bool cmdb_using(CompilerContext& context) {
  context.sql_state.transaction_given = true;
  return true;
}

bool cmdb_dynamic_target(CompilerContext& context) {
  return StoreArea(context, context.sql_state.staging_area, Type::StagingArea,
                   Message::NotAStagingArea);
}

bool cmdb_dynamic_description(CompilerContext& context) {
  return StoreArea(context, context.sql_state.description_area, Type::DescriptionArea,
                   Message::NotADescriptionArea);
}

// The fragment ends up in the name field of the command's record, where RunCommand puts it.
bool cmdb_dynamic_variable_parm(CompilerContext& context) {
  const std::optional<ConstantRef> fragment = StoreAddress(context);
  if (!fragment) return false;
  const ExprNode& node = cm_last_expr_node(context);
  if (node.is_array || !IsText(node.type)) return Report(context, Message::CommandNotString);
  context.sql_state.command_variable = *fragment;
  return true;
}

// Skips the pending slot, so a variable that follows is a further input and not an indicator, and
// no placeholder goes into the text.
bool cmdb_dynamic_input_variable(CompilerContext& context) {
  const std::optional<PendingHostVariable> variable = StoreHostVariable(context);
  if (variable) context.sql_state.inputs.push_back({variable->fragment});
  return variable.has_value();
}

}  // namespace kxscript
