// Labels, goto, return and halt.
#include "kxscript/statement/control.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/assignment.h"
#include "kxscript/statement/blocks.h"

namespace kxscript {
namespace {

// Uses the line kept in the entry, because gotos are resolved after the parser has moved on.
void ReportAt(CompilerContext& context, Message message, const LabelEntry& entry) {
  const kernel::FormatArgument name[] = {entry.name};
  cm_record_message(context, message, entry.line, name);
}

bool ConvertResult(CompilerContext& context, const ExprNode& value) {
  // The result is checked as a scalar, so an array value ends up in the first message below.
  const TypeRef result = OwnType(context, context.declarations.routine_return_type);
  const kxrun::Assignability fit = kxrun::CheckAssignment(*context.run_object, result, false,
                                                          TypeOf(context, value), value.is_array);
  if (fit == kxrun::Assignability::ArrayWithScalar) return Report(context, Message::ArrayReturned);
  if (fit != kxrun::Assignability::Compatible) {
    return Report(context, Message::IncompatibleReturnType, TypeName(context, value));
  }
  const std::optional<Opcode> conversion = cm_conversion_opcode(context, result, false, value);
  // Without a conversion the value is copied, including double and decimal variables, which a
  // plain assignment stores without one.
  return conversion ? cm_gen_pcode(context, *conversion, {kTopOfStack})
                    : cm_gen_convert(context, value, kTopOfStack);
}

bool HasResult(const CompilerContext& context) {
  return context.declarations.routine_return_type != Type::Untyped;
}

}  // namespace

bool cm_label(CompilerContext& context) {
  context.statements.labels.push_back({gr_get_lex_ident(context.parser),
                                       FullStatementLine(context.parser), CurrentOffset(context)});
  return true;
}

bool cm_goto(CompilerContext& context) {
  const std::string_view name = gr_get_lex_ident(context.parser);
  // The target stays 0 for now, even if the label has already been seen. All gotos are aimed
  // together in cm_resolve_gotos.
  const std::optional<CodeOffset> jump = EmitJump(context, Opcode::Jump);
  if (jump) {
    context.statements.gotos.push_back({name, FullStatementLine(context.parser), *jump});
  }
  return jump.has_value();
}

// Patches the current buffer, so it has to run while that still holds the routine's code.
void cm_resolve_gotos(CompilerContext& context) {
  StatementState& state = context.statements;
  if (state.labels.empty() && state.gotos.empty()) return;

  // A label takes all gotos of its name, so that a second one of that name is unused.
  std::unordered_map<std::string_view, std::vector<CodeOffset>> waiting;
  for (const LabelEntry& jump : state.gotos) waiting[jump.name].push_back(jump.offset);
  for (const LabelEntry& label : state.labels) {
    // Extracting removes the name from the map, so after this loop the map holds just the gotos
    // that no label answered.
    if (const auto jumps = waiting.extract(label.name)) {
      for (const CodeOffset jump : jumps.mapped()) PatchJump(context, jump, label.offset);
    } else {
      ReportAt(context, Message::UnusedLabel, label);
    }
  }
  // Walks the list instead of the map, so that messages follow the order of the source, with one
  // for each unanswered goto.
  for (const LabelEntry& jump : state.gotos) {
    if (waiting.contains(jump.name)) ReportAt(context, Message::NoLabelForGoto, jump);
  }
  state.labels.clear();
  state.gotos.clear();
}

void cm_free_control_state(CompilerContext& context) { context.Reset(context.statements); }

bool cm_return_expr(CompilerContext& context) {
  // Records whether a usable value is on the stack, for cm_return to pick up. A routine without a
  // result reports the value instead of converting it.
  context.statements.returns_value = HasResult(context)
                                         ? ConvertResult(context, cm_last_expr_node(context))
                                         : Report(context, Message::ReturnedValueIgnored);
  return context.statements.returns_value;
}

bool cm_return(CompilerContext& context) {
  // Cleared while it is read, so that a later return without a value is not taken to have one.
  const bool hasValue = std::exchange(context.statements.returns_value, false);
  // Set before the check below, so that a return lacking its value still counts as the routine's
  // return.
  context.declarations.routine_returned = true;
  if (HasResult(context) && !hasValue) return Report(context, Message::MustReturnValue);
  // The operand is 1 when a value is returned and 0 when there is none.
  return cm_gen_pcode(context, Opcode::Return, {hasValue});
}

void cm_return_abandoned(CompilerContext& context) { context.declarations.routine_returned = true; }

// The operand tells the two forms apart: 1 for a plain halt, 0 for halt close.
bool cm_halt(CompilerContext& context) { return cm_gen_pcode(context, Opcode::Halt, {true}); }
bool cm_halt_close(CompilerContext& context) {
  return cm_gen_pcode(context, Opcode::Halt, {false});
}

}  // namespace kxscript
