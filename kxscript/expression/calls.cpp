/*
 * Compiles calls, from the start of the argument list to the node of the result. cm_begin_funccall
 * opens a buffer and an expression context, and cm_add_exprfuncarg files each finished argument
 * and opens the next buffer. cm_expr_funccall, cm_expr_dotcall or CallAccessor then gathers the
 * arguments in an ArgumentList, has the function chosen, and emits the object, the arguments, the
 * call and the clean-up in that order. A member that is not found may instead become a pending
 * dynamic attribute. cm_lvalue_pcode ends a call that stands as a statement.
 */
#include "kxscript/expression/calls.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kernel/scope.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/names.h"
#include "kxscript/emit/code_dump.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/array_lists.h"
#include "kxscript/expression/call_resolution.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/indirect.h"
#include "kxscript/expression/members.h"
#include "kxscript/expression/opcode_forms.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/assignment.h"

namespace kxscript {
namespace {

using kxrun::Passing;

/// Takes over the arguments of the innermost call context and closes it, so that code goes to the
/// caller's buffer again.
class ArgumentList {
 public:
  explicit ArgumentList(CompilerContext& context) : context_(context) {
    const auto& arguments = context.expressions.call().arguments;
    values_.assign(arguments.begin(), arguments.end());
    actuals_.reserve(values_.size());
    for (const auto& [node, code] : values_) {
      // A negated variable keeps its is_lvalue mark (see cm_expr_not), yet its value is computed,
      // so it must not count as a variable that can be passed by reference.
      actuals_.push_back(
          {TypeOf(context, node), node.is_array, node.is_lvalue && !node.is_negated});
    }
    // The arguments were copied above because closing the context gives up its list. One buffer is
    // still open besides: for f(a, b) one is opened at the start and one after each argument,
    // which makes three, and only two were taken by arguments.
    cm_free_code_buffer(context, cm_expr_popcontext(context));
    cm_free_code_buffer(context, cm_pop_code_buffer(context));
  }
  // The list owns the code buffers of the arguments, so a copy would free them twice.
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;
  ~ArgumentList() {
    for (const SavedValue& value : values_) cm_free_code_buffer(context_, value.code);
  }

  std::span<const SavedValue> values() const { return values_; }
  // The Call is a view of actuals_ and of the name, so it must not outlive either.
  Call CallOf(std::string_view name) const { return {name, actuals_}; }

 private:
  CompilerContext& context_;
  std::vector<SavedValue> values_;
  std::vector<kxrun::ActualArgument> actuals_;
};

/// Arguments beyond the formal ones are passed like the last. Nothing: as they are.
std::optional<Passing> PassingOf(std::span<const kxrun::FormalArgument> formals, size_t position) {
  if (formals.empty()) return std::nullopt;
  // With two formals and five arguments, positions 2 to 4 all give min(position, 1) = 1, the last
  // formal.
  return formals[std::min(position, formals.size() - 1)].passing();
}

/// Makes code that reads array elements refer to them instead.
void ReferToElements(CompilerContext& context, PcodeBuffer& code) {
  constexpr std::pair<Opcode, Opcode> kTargetForms[] = {
      {Opcode::ElementValue, Opcode::Element},
      {Opcode::ElementValueDouble, Opcode::ElementDouble},
      {Opcode::ElementValueDecimal, Opcode::ElementDecimal}};
  // Each instruction is overwritten at its own offset with its own operands while the buffer is
  // being walked, so both opcodes of a pair must take the same operands.
  ForEachInstruction(code, [&](const Instruction& instruction) {
    for (const auto& [value, target] : kTargetForms) {
      if (instruction.opcode == value) {
        cm_overwrite_code(context, &code, instruction.offset, target, instruction.operands);
      }
    }
  });
}

/// What gives a read-only argument a place that the function can refer to.
std::optional<Opcode> ReadOnlyOpcode(const ExprNode& node) {
  // Tested before is_lvalue because even a char variable has to become a string here. Other
  // variables and arrays already have a place and need no instruction.
  if (node.type == Type::Char) {
    return node.is_array ? Opcode::CharArrayToString : Opcode::CharToString;
  }
  if (node.is_lvalue || node.is_array) return std::nullopt;
  if (node.type == Type::Double) return Opcode::HoldDouble;
  if (node.type == Type::Decimal) return Opcode::HoldDecimal;
  return std::nullopt;
}

/// Whether a read-only argument is a computed value that the caller frees after the call.
bool IsTemporary(const ExprNode& node) {
  constexpr Type kHeldByReference[] = {Type::String, Type::Blob, Type::Date, Type::Time,
                                       Type::DateTime};
  // ReadOnlyOpcode turns each char argument into a new string, so it has to be freed even if it
  // came from a variable. For the other types a variable s is left alone, while a computed s + t
  // is freed.
  if (node.type == Type::Char) return true;
  const bool computed = !node.is_lvalue && !(node.is_constant && node.is_rewritable);
  return computed && std::ranges::count(kHeldByReference, node.type) > 0;
}

/// Ends the code of an argument with what its way of passing asks for.
bool FinishArgument(CompilerContext& context, const SavedValue& argument, Passing passing) {
  // Sends what is generated below to the end of the argument's own buffer. The caller's buffer is
  // current again on return, before PassArgument appends the finished code to it.
  const kernel::ScopedValue buffer(context.pcode, argument.code);
  if (passing == Passing::ByReference) {
    // Must come before TakeAddress, which would otherwise be applied to an element's value and not
    // to the element itself.
    ReferToElements(context, *argument.code);
    return cm_gen_pcode(context, Opcode::TakeAddress);
  }
  if (passing != Passing::ReadOnly) return cm_gen_convert(context, argument.node, kTopOfStack);
  const std::optional<Opcode> holding = ReadOnlyOpcode(argument.node);
  return !holding || cm_gen_pcode(context, *holding, {kTopOfStack});
}

bool PassArgument(CompilerContext& context, const SavedValue& argument,
                  std::optional<Passing> passing) {
  if (passing && !FinishArgument(context, argument, *passing)) return false;
  if (!cm_append_code(context, context.pcode, argument.code, argument.node, LineEntries::Merge))
    return false;
  // Balances the node that is handed over with the appended code; from here on the argument exists
  // only on the run-time stack.
  cm_expr_pop(context);
  return true;
}

bool cm_gen_call_args(CompilerContext& context, std::span<const kxrun::FormalArgument> formals,
                      std::span<const SavedValue> arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!PassArgument(context, arguments[i], PassingOf(formals, i))) return false;
  }
  return true;
}

/// Puts the object of a call on the run-time stack; takes it off `arguments` if it is the first.
bool PassObject(CompilerContext& context, CallKind kind, std::span<const SavedValue>& arguments) {
  switch (kind) {
    case CallKind::This: return cm_gen_pcode(context, Opcode::LoadThis);
    case CallKind::Parent: return cm_gen_pcode(context, Opcode::LoadParent);
    case CallKind::Outermost: return cm_gen_pcode(context, Opcode::LoadOwner);
    case CallKind::FirstArgument:
      // Shrinks the caller's span, so that the remaining arguments line up with the formals and
      // the count leaves the object out. For f(w, 3), w becomes the object and one argument
      // remains. The empty passing leaves the code of w as it is.
      return PassArgument(context, std::exchange(arguments, arguments.subspan(1)).front(), {});
    // For CallKind::Object the object was compiled before the arguments and is already on the
    // stack; system, external and global functions have none.
    default: return true;
  }
}

OpcodeForms CallForms(CallKind kind) {
  switch (kind) {
    case CallKind::System: return KXSCRIPT_OPCODE_FORMS(CallSystem);
    case CallKind::External: return KXSCRIPT_OPCODE_FORMS(CallExternal);
    case CallKind::Global: return KXSCRIPT_OPCODE_FORMS(CallGlobal);
    default: return KXSCRIPT_OPCODE_FORMS(CallMethod);
  }
}

bool cm_gen_named_call(CompilerContext& context, std::string_view name, const ResolvedCall& call,
                       uint16_t count, Opcode opcode) {
  const auto reference = AddRoutineReference(context, name, call.index, call.qualifier);
  return reference && cm_gen_pcode(context, opcode, WideOperand(*reference, count));
}

bool EmitCallInstruction(CompilerContext& context, std::string_view name, const ResolvedCall& call,
                         uint16_t count) {
  const Opcode opcode = CallForms(call.kind).For(call.return_type);
  return call.kind == CallKind::System ? cm_gen_pcode(context, opcode, {call.index, count})
                                       : cm_gen_named_call(context, name, call, count, opcode);
}

bool EmitCleanUp(CompilerContext& context, const ResolvedCall& call,
                 std::span<const SavedValue> arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (PassingOf(call.formals, i) != Passing::ReadOnly || !IsTemporary(arguments[i].node)) {
      continue;
    }
    // Counts from the top of the stack, where the last argument lies: of three arguments, the
    // first is at 3 and the last at 1. These positions hold for the whole loop because the
    // arguments are removed only by DropArguments below.
    const auto position = static_cast<uint16_t>(arguments.size() - i);
    if (!cm_gen_pcode(context, Opcode::FreeTemporary, {position})) return false;
  }
  // The object of a method call lies under the arguments and is dropped with them: w.f(a, b) drops
  // 3 values. A global f() has put nothing there and gets EndCall.
  const bool hasObject = CallForms(call.kind).plain == Opcode::CallMethod;
  const auto values = static_cast<uint16_t>(arguments.size() + (hasObject ? 1 : 0));
  return cm_gen_pcode(context, values == 0 ? Opcode::EndCall : Opcode::DropArguments, {values});
}

void PushResult(CompilerContext& context, Type type) {
  cm_expr_push(context, NodeOf(OwnType(context, type)));
  // Serves as the mark of a call of whatever kind, not as the opcode that was emitted;
  // cm_lvalue_pcode looks for it.
  cm_set_last_lvalue_op(context, Opcode::CallGlobal);
}

bool EmitCall(CompilerContext& context, std::string_view name, const ResolvedCall& call,
              std::span<const SavedValue> arguments) {
  // Checked before code_gen, so that a pass which emits nothing still gives this message.
  if (call.return_type == Type::Untyped && IsValueWanted(context)) {
    return Report(context, Message::NoReturnValue);
  }
  if (context.code_gen) {
    // The order of the operands of && matters: PassObject may take the first argument off the
    // span, and the three steps after it rely on the shortened one.
    const bool emitted =
        PassObject(context, call.kind, arguments) &&
        cm_gen_call_args(context, call.formals, arguments) &&
        EmitCallInstruction(context, name, call, static_cast<uint16_t>(arguments.size())) &&
        EmitCleanUp(context, call, arguments);
    if (!emitted) return false;
  }
  PushResult(context, call.return_type);
  return true;
}

/// Turns a call of a name that the class lacks into a pending use of its call template.
bool cm_gen_dynamic_call(CompilerContext& context, PendingAttribute attribute,
                         std::span<const SavedValue> arguments) {
  // The arguments are built into one array in a buffer of their own, which then becomes the
  // subscript code of the pending attribute, so none of it reaches the caller's buffer here.
  cm_push_code_buffer(context);
  for (const SavedValue& argument : arguments) {
    ReferToElements(context, *argument.code);
    if (!PassArgument(context, argument, Passing::ByValue)) return false;
  }
  attribute.subscript_count = static_cast<uint16_t>(arguments.size());
  if (!cm_gen_array_value(context, Type::Any, attribute.subscript_count)) return false;
  attribute.subscripts = {cm_expr_pop(context), cm_pop_code_buffer(context)};
  return BeginAttribute(context, attribute);
}

std::optional<PendingAttribute> FindCallTemplate(CompilerContext& context, TypeRef object,
                                                 std::string_view name) {
  const auto dynamic = kxrun::FindDynamicTemplates(*context.run_object, object);
  if (!dynamic) return std::nullopt;
  const PendingAttribute attribute{.owner = dynamic->owner,
                                   .templates = dynamic->templates,
                                   .is_dynamic = true,
                                   .role = kxrun::TemplateRole::Call,
                                   .name = name};
  return TemplateOf(attribute) ? std::optional(attribute) : std::nullopt;
}

bool CallMember(CompilerContext& context, std::string_view name, bool mayBeDynamic) {
  // Must come before the object is popped: closing the call's context brings back the expression
  // stack on which the object's node lies.
  const ArgumentList arguments(context);
  const ExprNode object = cm_expr_pop(context);
  if (!CheckDotOperand(context, object)) return false;
  // Without a known class there is nothing to search, so the call is accepted with an untyped
  // result, and no call is emitted for it.
  if (IsUncheckedObject(context, object)) {
    PushResult(context, Type::Untyped);
    return true;
  }
  if (object.type == Type::Untyped) {
    return Report(context, Message::InvalidDotOperand, TypeName(context, object));
  }

  const TypeRef type = TypeOf(context, object);
  const kxrun::CallMatch match = cm_resolve_object_call(context, arguments.CallOf(name), type);
  if (match) {
    const std::optional<ResolvedCall> call = AcceptMatch(context, match, CallKind::Object);
    // The object's own pending attributes have to be settled first, because EmitCall places the
    // arguments above the object on the stack.
    return call && SettleDynamicAttributes(context, object) &&
           EmitCall(context, name, *call, arguments.values());
  }
  // A declared function takes precedence over a template. If there is no template either, the
  // message gives the reason from the search above.
  const auto dynamic = mayBeDynamic ? FindCallTemplate(context, type, name) : std::nullopt;
  return dynamic ? cm_gen_dynamic_call(context, *dynamic, arguments.values())
                 : cm_report_call_error(context, name, match.status);
}

void TraceLines(const CompilerContext& context, std::string_view action) {
  if (!kxcore::IsTracing(context.debug) || !context.pcode) return;
  kxcore::Trace(context.debug, TraceLevel::CallLines,
                "\n\nLine number blocks after processing %s.\n", action);
  dbg_line_no(context.debug, TraceLevel::CallLines, *context.pcode);
}

}  // namespace

bool cm_begin_funccall(CompilerContext& context) {
  cm_push_code_buffer(context);
  return cm_expr_pushcontext(context);
}

bool cm_add_exprfuncarg(CompilerContext& context) {
  // The node is only read here; it goes away with the whole context in ArgumentList. The fresh
  // buffer opened next is needed even after the last argument, since ArgumentList expects one to
  // close.
  context.expressions.call().arguments.push_back(
      {cm_last_expr_node(context), cm_pop_code_buffer(context)});
  cm_push_code_buffer(context);
  return true;
}

bool cm_expr_funccall(CompilerContext& context) {
  const auto [name, qualifier] = cm_pop_name(context);
  const ArgumentList arguments(context);
  const std::optional<ResolvedCall> call =
      qualifier ? cm_resolve_qualified_call(context, arguments.CallOf(name), *qualifier)
                : cm_resolve_call(context, arguments.CallOf(name));
  const bool compiled = call && EmitCall(context, name, *call, arguments.values());
  TraceLines(context, "cm_expr_funccall");
  return compiled;
}

bool cm_expr_dotcall(CompilerContext& context) {
  const bool compiled = CallMember(context, cm_pop_name(context).name, /*mayBeDynamic=*/true);
  TraceLines(context, "cm_expr_dotcall");
  return compiled;
}

bool CallAccessor(CompilerContext& context, std::string_view function) {
  const bool compiled = CallMember(context, function, /*mayBeDynamic=*/false);
  TraceLines(context, "cm_expr_dotcall");
  return compiled;
}

bool cm_lvalue_pcode(CompilerContext& context) {
  // PushResult leaves this mark after each call, so an expression that does not end in a call is
  // refused as a statement. The result that the call left behind is then discarded.
  if (cm_get_last_lvalue_op(context) != Opcode::CallGlobal) {
    return Report(context, Message::InvalidStatement);
  }
  return cm_gen_pcode(context, Opcode::DiscardResult);
}

}  // namespace kxscript
