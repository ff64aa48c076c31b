// The if and choose statements, and recovery from errors in any statement.
#include <string>

#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/variables.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/symbols.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/blocks.h"

namespace kxscript {
namespace {

bool BeginCondition(CompilerContext& context) {
  cm_begin_rvalue(context);
  return true;
}

bool CloseBlock(CompilerContext& context) {
  cm_pop_control_block(context);
  return true;
}

/// Declares the hidden local that holds the value of a choose statement.
std::optional<kxrun::MemberIndex> DeclareCaseVariable(CompilerContext& context,
                                                      const ExprNode& value) {
  // The hidden variable is declared in the current class, so the value's type is first turned into
  // one that this class can refer to.
  const std::optional<Type> type = cm_class_reference(context, TypeOf(context, value));
  if (!type) return std::nullopt;
  const kxrun::VariableTable& variables = VariablesOf(context, CurrentScope(context));
  std::string name =
      kernel::Format("%ccase%d", kHiddenNameMark, gr_get_statement_line(context.parser));
  if (variables.Find(name)) name += kernel::Format("_%d", variables.size());
  // The name is copied to the pool because the local string ends with this function.
  return cm_declare_variable(context, context.temp_pool.Copy(name),
                             {.type = *type, .argument = cm_type_storage_code(context, *type)});
}

bool PushCaseVariable(CompilerContext& context, kxrun::MemberIndex variable) {
  return cm_gen_push_var(context, {CurrentScope(context), variable});
}

/// Compares the item that has just been compiled, on the left, with the chosen value.
bool CompareItem(CompilerContext& context, bool (*compare)(CompilerContext&)) {
  // The item is already on the stack when the chosen value is pushed, so the item is the left
  // operand. That is why the actions below use mirrored operators.
  return PushCaseVariable(context, InnermostBlock(context).case_variable) && compare(context);
}

}  // namespace

// Brings the expression state back to rest after a syntax error. The two flags are cleared so that
// a half-compiled assignment or return does not affect the next statement.
bool cm_recover(CompilerContext& context) {
  UnwindExpressions(context);
  cm_end_rvalue(context);
  context.statements.target_is_indirect = false;
  context.statements.returns_value = false;
  return true;
}

bool cm_ctrlinit(CompilerContext& context) {
  // Until a block is pushed, cm_pop_control_block must not touch the top of the stack, which
  // belongs to an enclosing statement.
  context.statements.owns_block = false;
  return true;
}

// if

bool cm_if_begin(CompilerContext& context) { return BeginCondition(context); }
bool cm_elseif_begin(CompilerContext& context) { return BeginCondition(context); }

bool cm_ifcond(CompilerContext& context) {
  // Pushed before BeginBranch, which stores the condition's jump in the innermost block and would
  // otherwise put it in the enclosing statement's.
  cm_push_control_block(context);
  return BeginBranch(context, Message::IfConditionNotBoolean);
}

bool cm_elseif(CompilerContext& context) {
  return BeginBranch(context, Message::ElseifConditionNotBoolean);
}

bool cm_else(CompilerContext& context) { return EndBranch(context); }
bool cm_endif(CompilerContext& context) { return CloseBlock(context); }
bool cm_endif_error(CompilerContext& context) { return cm_recover(context) && CloseBlock(context); }

// choose case

bool cm_case_begin(CompilerContext& context) {
  // The chosen value is compiled aside because the hidden variable that receives it can be
  // declared only when its type is known, and the variable's address has to be emitted before the
  // value.
  cm_push_code_buffer(context);
  return BeginCondition(context);
}

bool cm_case_expr(CompilerContext& context) {
  cm_end_rvalue(context);
  PcodeBuffer* code = cm_pop_code_buffer(context);
  // A copy, not a reference, since pushing the variable below changes the last node.
  const ExprNode value = cm_last_expr_node(context);
  const std::optional<kxrun::MemberIndex> variable = DeclareCaseVariable(context, value);
  // Builds an ordinary assignment: the variable becomes the target, the saved code is appended as
  // the right side, and cm_assign stores it. The clauses then compare with the variable, so the
  // expression runs once.
  const bool assigned = variable && PushCaseVariable(context, *variable) && cm_expr_end(context) &&
                        cm_assign_lvalue(context) &&
                        cm_append_code(context, context.pcode, code, value, LineEntries::Merge) &&
                        cm_expr_end(context) && cm_assign(context);
  cm_free_code_buffer(context, code);
  if (assigned) cm_push_control_block(context).case_variable = *variable;
  return assigned;
}

bool cm_case(CompilerContext& context) {
  // A first clause finds no pending jump, as no condition has been tested yet. Later clauses find
  // the previous one's and must close that branch before their own items.
  const bool isFirstClause = !InnermostBlock(context).pending_jump;
  return BeginCondition(context) && (isFirstClause || EndBranch(context));
}

bool cm_case_equal(CompilerContext& context) { return CompareItem(context, cm_expr_eq); }
// `case is > 5` compiles as 5 < value, so a chosen value of 7 matches through 5 < 7.
bool cm_case_gt(CompilerContext& context) { return CompareItem(context, cm_expr_lt); }
bool cm_case_ge(CompilerContext& context) { return CompareItem(context, cm_expr_le); }
bool cm_case_lt(CompilerContext& context) { return CompareItem(context, cm_expr_gt); }
bool cm_case_le(CompilerContext& context) { return CompareItem(context, cm_expr_ge); }
bool cm_case_begin_range(CompilerContext& context) { return cm_case_ge(context); }

bool cm_case_end_range(CompilerContext& context) {
  // Joins both bounds into one condition. For `case 3 to 8` and a value of 5, 3 <= 5 and 8 >= 5
  // are both true, and the bounds themselves match too.
  return cm_case_le(context) && cm_expr_and(context);
}

bool cm_case_or(CompilerContext& context) { return cm_expr_or(context); }
bool cm_case_process(CompilerContext& context) {
  return BeginBranch(context, Message::InvalidCase);
}
// Sends the last clause's failed condition to the code that follows, after a jump that lets the
// clause itself skip it.
bool cm_case_else(CompilerContext& context) { return EndBranch(context); }
bool cm_case_end(CompilerContext& context) { return CloseBlock(context); }

bool cm_case_end_error(CompilerContext& context) {
  return cm_recover(context) && CloseBlock(context);
}

}  // namespace kxscript
