// Functions and subroutines: their headers, their arguments and their ends.

#include "kxscript/declare/routines.h"

#include "kernel/format.h"
#include "kxscript/context.h"
#include "kxscript/declare/bounds.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/names.h"
#include "kxscript/declare/types.h"
#include "kxscript/declare/variables.h"
#include "kxscript/emit/peephole.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/control.h"

namespace kxscript {
namespace {

using kxrun::Passing;

/// A routine whose code buffer has grown to this many bytes is refused.
constexpr uint16_t kRoutineCapacityLimit = 0x7FFF;

bool SetPassing(CompilerContext& context, Passing passing) {
  context.declarations.passing = passing;
  return true;
}

/// Declares an argument as a variable of the body and adds it to the header.
bool DeclareArgument(CompilerContext& context, std::string_view name,
                     std::optional<kxrun::ArrayDescriptor> bounds) {
  const DeclarationState& state = context.declarations;
  // The variable takes its type from pending_type, so this must run before the next type is read.
  kxrun::Variable variable = MakeVariable(context, name, state.pending_type, bounds);
  // Every mode but by value, read-only included, makes the variable a pointer to the caller's
  // data. Bounds decide whether it refers to an array or to a single value.
  if (state.passing != Passing::ByValue) {
    variable.descriptor.storage =
        bounds ? kxrun::StorageKind::ArrayReference : kxrun::StorageKind::Reference;
    variable.descriptor.category = kxrun::ValueCategory::Pointer;
  }
  // Two arguments may have one name. The body sees the first; the second still takes its place
  // among the variables, under a name that no script can spell.
  kxrun::VariableTable& variables = VariablesOf(context, VariableScope::Routine);
  // With three variables in the table, a second `n` is stored as `n 3`. The header below still
  // gets the plain name.
  if (variables.Find(name)) variable.name = kernel::Format("%s %d", name, variables.size());
  if (!variables.Declare(std::move(variable), context.class_entry->limits())) {
    return ReportOverflow(context);
  }
  return cm_add_routine_arg(context, name, state.pending_type.type, state.passing, bounds);
}

// Ends the body while it is still open. Jumps are resolved first, then a missing return is
// reported, and only when code is being generated is the code transformed and measured.
bool FinishRoutine(CompilerContext& context) {
  const DeclarationState& state = context.declarations;
  cm_resolve_gotos(context);
  // A return type of Untyped asks for no return statement. Any other type needs routine_returned
  // to have been set since cm_func_init.
  if (state.routine_return_type != Type::Untyped && !state.routine_returned) {
    return Report(context, Message::MustReturnValue);
  }
  if (!context.code_gen) return true;
  PcodeBuffer& code = context.run_object->openRoutine()->code;
  const bool finished = cm_xform_pcodes(context, code, CodeUnit::Routine);
  // The test looks at the capacity of the buffer after the transformation, not at the bytes in
  // use: 32766 passes and 32767 is refused. This message takes precedence over the result of the
  // transformation.
  if (code.code_capacity >= kRoutineCapacityLimit) return Report(context, Message::ScriptTooLarge);
  return finished;
}

}  // namespace

void OpenRoutine(CompilerContext& context, std::string_view name, Type returnType) {
  DeclarationState& state = context.declarations;
  // The pointer leads into the routine that the run object holds open, so it is good only until
  // cm_closerout closes that routine and clears it.
  context.pcode = &context.run_object->OpenRoutine(name).code;
  state.no_routine_flag = false;
  state.routine_name = name;
  // The routine has no place among the functions yet. cm_funcarg_process sets the index once the
  // arguments are known.
  state.routine_index.reset();
  state.routine_return_type = returnType;
  cm_free_control_state(context);
}

bool cm_add_routine_arg(CompilerContext& context, std::string_view name, Type type, Passing passing,
                        std::optional<kxrun::ArrayDescriptor> bounds) {
  // The passing mode is the starting value of the flags and the array flag is added to it with OR,
  // so the values of Passing must leave that bit free.
  kxrun::FormalArgument argument{.flags = static_cast<uint16_t>(passing), .type = type};
  if (bounds) {
    const std::optional<kxrun::DataOffset> offset = AddData(context, kxrun::BytesOf(*bounds));
    if (!offset) return false;
    argument.flags |= kxrun::FormalArgument::kArrayFlag;
    argument.bounds = *offset;
  }
  // The argument is pushed only after its bounds and name have been stored, so a failure leaves
  // the stack as it was.
  const std::optional<kxrun::DataOffset> nameOffset = AddDataText(context, name);
  if (!nameOffset) return false;
  argument.name = *nameOffset;
  context.declarations.arg_stack.push_back(argument);
  return true;
}

std::vector<kxrun::FormalArgument> TakeFormalArguments(CompilerContext& context) {
  auto& stack = context.declarations.arg_stack;
  std::vector<kxrun::FormalArgument> arguments(stack.begin(), stack.end());
  // The stack is emptied so that the next header does not inherit these arguments.
  stack.clear();
  return arguments;
}

// An ordinary function needs no entry and succeeds at once. For the others the name leads to the
// type of the current holder. A function published by its prototype and again by its body has one
// entry, because the second call overwrites the first.
bool PublishFunction(CompilerContext& context, std::string_view name) {
  if (context.declarations.routine_scope == DeclarationScope::Ordinary) return true;
  kxrun::ClassRecord& record = *context.class_entry;
  if (record.globalFunctions.size() >= record.limits().tableEntries) return ReportOverflow(context);
  record.globalFunctions.insert_or_assign(std::string(name), CurrentHolder(context).type);
  return true;
}

bool cm_global_func(CompilerContext& context) {
  context.declarations.routine_scope = DeclarationScope::Global;
  return true;
}

bool cm_system_func(CompilerContext& context) {
  context.declarations.routine_scope = DeclarationScope::System;
  return true;
}

// Clears what an earlier header may have left behind, even one that broke off halfway. The scope
// is not touched, because a block of external functions sets it once for all its prototypes.
bool cm_func_init(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.var_block_kind = VariableBlock::None;
  state.pending_type.type_given = false;
  state.prototype = {};
  state.routine_returned = false;
  state.arg_stack.clear();
  state.awaited_formals.clear();
  return true;
}

bool cm_declrout(CompilerContext& context) {
  // The return type is passed to OpenRoutine by value, and the body is opened before the name is
  // published.
  const Type returnType = TakeReturnType(context);
  const std::string_view name = cm_pop_name(context).name;
  OpenRoutine(context, name, returnType);
  return PublishFunction(context, name);
}

bool cm_val_arg(CompilerContext& context) { return SetPassing(context, Passing::ByValue); }
bool cm_ref_arg(CompilerContext& context) { return SetPassing(context, Passing::ByReference); }
bool cm_readonly_arg(CompilerContext& context) { return SetPassing(context, Passing::ReadOnly); }

bool cm_arg_vardecl(CompilerContext& context) {
  return DeclareArgument(context, gr_get_lex_ident(context.parser), std::nullopt);
}

bool cm_arg_arraydecl(CompilerContext& context) {
  // cm_arraydef must succeed before the argument is declared. If it gives no bounds, neither the
  // variable nor the formal argument is made.
  const std::optional<kxrun::ArrayDescriptor> bounds = cm_arraydef(context);
  return bounds && DeclareArgument(context, context.declarations.variable_name, bounds);
}

// Only now can the body be told from the other functions of its name and given to its prototype.
bool cm_funcarg_process(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.routine_index = context.run_object->PlaceAsFunction(
      CurrentHolder(context), {.name = std::string(state.routine_name),
                               .returnType = state.routine_return_type,
                               .formals = TakeFormalArguments(context),
                               .access = cm_member_access(context)});
  // The test asks whether there is an index, not whether it is zero, so a function in the first
  // place counts as placed.
  return state.routine_index || ReportOverflow(context);
}

bool cm_closerout(CompilerContext& context) {
  // FinishRoutine works on the code of the open routine, so it must run before CloseRoutine. Its
  // result is held back while the state is reset, which happens after an error as well.
  const bool finished = FinishRoutine(context);
  DeclarationState& state = context.declarations;
  context.run_object->CloseRoutine();
  context.pcode = nullptr;
  state.no_routine_flag = true;
  state.routine_name = {};
  state.routine_scope = DeclarationScope::Ordinary;
  return finished;
}

}  // namespace kxscript
