/*
 * Compiles assignments, compound assignments, increments and the initial values of declarations
 * into stack instructions. A plain assignment takes two calls: cm_assign_lvalue emits the target's
 * address and keeps its node in the statement state, and once the right side is compiled,
 * cm_assign checks the types, emits a conversion or a copy, and stores. Compound operators use the
 * same saved target but finish in cm_gen_assign, which updates in place or falls back on the
 * binary operator followed by cm_assign. Initial values are compiled into a scratch buffer and
 * evaluated during compilation.
 */
#include "kxscript/statement/assignment.h"

#include <algorithm>
#include <utility>

#include "kernel/scope.h"
#include "kxrun/evaluator.h"
#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/types.h"
#include "kxscript/declare/variables.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/emit/peephole.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/indirect.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/expression/operands.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using enum Opcode;
using MaybeOpcode = std::optional<Opcode>;

/// The instructions that move values of one built-in type.
struct TypeOpcodes {
  Type type;
  MaybeOpcode store;
  MaybeOpcode fromAny = {};
  // Empty when a variable's value can be used as it lies on the stack, without a copy.
  MaybeOpcode copyVariable = {};
  MaybeOpcode copyLiteral = {};
};

// Types may share a store but still differ in conversion: Boolean and Char go through StoreInt,
// Handle through StoreLong, and Date, Time and DateTime through StoreDateTime. An opcode left out
// of a row means that no instruction is emitted for that step.
constexpr TypeOpcodes kTypeOpcodes[] = {
    {Type::Int, StoreInt, AnyToInt},
    {Type::Long, StoreLong, AnyToLong},
    {Type::Real, StoreReal, AnyToReal},
    {Type::Double, StoreDouble, AnyToDouble, CopyDouble, CopyDoubleConstant},
    {Type::Decimal, StoreDecimal, AnyToDecimal, CopyDecimal, CopyDecimalConstant},
    {Type::String, StoreString, AnyToString, CopyString, CopyStringConstant},
    {Type::Boolean, StoreInt, AnyToBoolean},
    {Type::Any, StoreAny},
    {Type::UInt, StoreUint, AnyToUint},
    {Type::ULong, StoreUlong, AnyToUlong},
    {Type::Blob, StoreBlob, AnyToBlob, CopyBlob},
    {Type::Date, StoreDateTime, AnyToDate, CopyDate, CopyDateConstant},
    {Type::Time, StoreDateTime, AnyToTime, CopyTime, CopyTimeConstant},
    {Type::DateTime, StoreDateTime, AnyToDateTime, CopyDateTime, CopyDateTimeConstant},
    {Type::Char, StoreInt, AnyToChar},
    {Type::Handle, StoreLong, AnyToHandle},
};

// A type without a row yields a static entry whose opcodes are all empty, so callers need no check
// of their own and simply emit nothing.
const TypeOpcodes& OpcodesOf(Type type) {
  static constexpr TypeOpcodes kNone = {};
  const auto found = std::ranges::find(kTypeOpcodes, type, &TypeOpcodes::type);
  return found == std::end(kTypeOpcodes) ? kNone : *found;
}

// An empty opcode counts as success, which lets callers chain optional steps with &&.
bool EmitIfAny(CompilerContext& context, MaybeOpcode opcode, uint16_t position = kTopOfStack) {
  return !opcode || cm_gen_pcode(context, *opcode, {position});
}

// Picks the copy for a value that is held by reference. The array test comes before the tests of
// the type, because an array's node carries the type of its elements.
MaybeOpcode CopyOpcode(CompilerContext& context, const ExprNode& node, bool copyNumbers) {
  // Results of calls and operators are neither variables nor literals and need no copy. Literals
  // leave here too, so copyNumbers has no influence on them: a double literal gets
  // CopyDoubleConstant either way.
  if (!node.is_lvalue) return IsLiteral(node) ? OpcodesOf(node.type).copyLiteral : std::nullopt;
  if (node.is_array) return CopyArray;
  if (kxrun::IsClassType(node.type) &&
      kxrun::IsStructure(*context.run_object, TypeOf(context, node))) {
    return CopyStructure;
  }
  if (IsNumeric(node.type) && !copyNumbers) return std::nullopt;
  return OpcodesOf(node.type).copyVariable;
}

// Arrays are stored as a whole whatever their elements are, so isArray decides before the type
// does. Among class types, whatever is neither an enumeration nor a structure is stored as an
// object.
MaybeOpcode StoreOpcode(CompilerContext& context, TypeRef target, bool isArray) {
  if (isArray) return StoreArray;
  if (!kxrun::IsClassType(target.type)) return OpcodesOf(target.type).store;
  if (kxrun::IsEnumeration(*context.run_object, target)) return StoreEnum;
  return kxrun::IsStructure(*context.run_object, target) ? StoreStructure : StoreObject;
}

// Must pass before an opcode is chosen, since StoreOpcode and cm_conversion_opcode pick one
// without asking whether the assignment is allowed.
bool cm_check_assign_types(CompilerContext& context, TypeRef target, bool targetIsArray,
                           const ExprNode& value) {
  kxrun::RunObject& run = *context.run_object;
  const auto mismatch = [&](Message message) {
    return Report(context, message, kxrun::NameOf(run, target), TypeName(context, value));
  };
  using enum kxrun::Assignability;
  switch (
      kxrun::CheckAssignment(run, target, targetIsArray, TypeOf(context, value), value.is_array)) {
    case IncompatibleArrays: return mismatch(Message::IncompatibleArrayAssignment);
    case Incompatible: return mismatch(Message::IncompatibleAssignment);
    case ArrayWithScalar: return Report(context, Message::MixedArrayAssignment);
    case Compatible: break;
  }
  return true;
}

bool Store(CompilerContext& context, const ExprNode& targetNode, const ExprNode& value) {
  const TypeRef target = TypeOf(context, targetNode);
  if (!cm_check_assign_types(context, target, targetNode.is_array, value)) return false;
  const MaybeOpcode store = StoreOpcode(context, target, targetNode.is_array);
  MaybeOpcode preparation = cm_conversion_opcode(context, target, targetNode.is_array, value);
  // A conversion already produces a new value, so a copy is considered only without one. An Any
  // assigned to a string gives AnyToString and StoreString, while a string variable assigned to a
  // string gives CopyString and StoreString.
  if (!preparation) {
    // A structure target forces the copy even where the value is not a variable. Numeric variables
    // pass false and are stored without a copy.
    preparation = store == StoreStructure ? CopyStructure : CopyOpcode(context, value, false);
  }
  return EmitIfAny(context, preparation) && EmitIfAny(context, store);
}

struct CompoundOperator {
  bool (*apply)(CompilerContext&);
  // Indexed by NumericIndex of the target. Without it, the operator goes through UpdateThroughCopy
  // for all types.
  std::optional<NumericOpcodes> inPlace = {};
  bool concatenates = false;
};

/// `a op= b` as `a = a op b`, with the address of `a` computed once.
bool UpdateThroughCopy(CompilerContext& context, const CompoundOperator& op,
                       const BinaryOperands& operands) {
  // The operands go back on the expression stack so that the binary operator finds them as if the
  // source had spelled out `a op b`.
  cm_expr_push(context, operands.left);
  cm_expr_push(context, operands.right);
  // The target's address lies just below the value. Duplicating it leaves one for the operator to
  // read the old value through and one for cm_assign to store to.
  return cm_gen_pcode(context, DuplicateTarget, {kBelowTop}) && op.apply(context) &&
         cm_expr_end(context) && cm_assign(context);
}

bool cm_gen_assign(CompilerContext& context, const CompoundOperator& op) {
  // Ends the value on each way out, including the error returns below.
  const kernel::ScopeExit endValue([&] { cm_end_rvalue(context); });
  // Reads and clears the flag at once, so that a refused indirect target does not affect the
  // cm_assign of a later statement.
  if (std::exchange(context.statements.target_is_indirect, false)) {
    return Report(context, Message::IllegalAssignmentTarget);
  }
  const BinaryOperands operands = {context.statements.target, cm_last_expr_node(context)};
  if (operands.HasArray()) return Report(context, Message::IllegalUseOfArray);

  const Type target = operands.left.type;
  const Type value = operands.right.type;
  // Joining needs the same type on both sides, string with string or blob with blob. Other pairs
  // have to pass the numeric test below.
  const bool joins =
      op.concatenates && target == value && (target == Type::String || target == Type::Blob);
  if (!joins && !(MayBeNumeric(target) && MayBeNumeric(value))) {
    return ReportOperands(context, Message::IncompatibleAssignment, operands);
  }
  // The in-place instruction works in the target's type, so it is used only if the value's type
  // ranks no higher. A value of index 1 is converted for a target of index 3 and added in place;
  // the reverse pair goes through the binary operator, and cm_assign converts the result back.
  // Types that merely may be numeric also take that path.
  const bool widens =
      IsNumeric(target) && IsNumeric(value) && NumericIndex(value) <= NumericIndex(target);
  if (!op.inPlace || !widens) return UpdateThroughCopy(context, op, operands);
  return EmitIfAny(context, NumericConversion(value, target)) &&
         cm_gen_pcode(context, (*op.inPlace)[NumericIndex(target)]);
}

// Shared by ++ and --. Any is refused outright here, which is why a for loop steps such a counter
// with cm_addassign instead.
bool Step(CompilerContext& context, const NumericOpcodes& opcodes, Message illegalType) {
  const ExprNode& node = cm_last_expr_node(context);
  if (node.is_array) return Report(context, Message::IllegalUseOfArray);
  if (node.type == Type::Any || !MayBeNumeric(node.type)) {
    return Report(context, illegalType, TypeName(context, node));
  }
  if (!node.is_lvalue) return Report(context, Message::IllegalAssignmentTarget);
  if (!IsNumeric(node.type)) return true;  // An undeclared variable of a checking compile.
  return cm_gen_pcode(context, TakeAddress) &&
         cm_gen_pcode(context, opcodes[NumericIndex(node.type)]);
}

/// Computes the value whose code is in the current scratch buffer.
bool Initialize(CompilerContext& context, kxrun::Variable& variable) {
  if (variable.type == Type::Blob) return Report(context, Message::BlobInitialValue);
  const TypeRef target = {context.class_entry, variable.type};
  const bool isArray = variable.descriptor.array;
  const ExprNode& node = cm_last_expr_node(context);
  if (!cm_check_assign_types(context, target, isArray, node)) return false;
  // A compile that generates no code, or handles declarations alone, has nothing to evaluate, so
  // the type check is all it does.
  if (!context.code_gen || context.block_mode == CM_BLOCKS_DECLARATIONS) return true;

  if (!EmitIfAny(context, cm_conversion_opcode(context, target, isArray, node)) ||
      !cm_gen_convert(context, node, kTopOfStack, false)) {
    return false;
  }
  std::optional<kxrun::StaticValue> value;
  if (cm_xform_pcodes(context, *context.pcode, CodeUnit::Fragment)) {
    value = kxrun::Evaluate(*context.class_entry, *context.pcode);
  }
  // One message covers three failures: the fragment could not be finished, its evaluation gave no
  // value, or the variable did not accept it.
  return (value && kxrun::SetInitialValue(variable, std::move(*value))) ||
         Report(context, Message::InvalidInitialValue);
}

/// `variable` is null when the declaration was a duplicate that is not an error.
bool cm_gen_init_value(CompilerContext& context, kxrun::Variable* variable) {
  // Initialize works on the current buffer, so it has to run before the pop. The buffer is popped
  // and freed even for a null variable or a failed value; otherwise later code would go on landing
  // in it.
  const bool initialized = !variable || Initialize(context, *variable);
  cm_free_code_buffer(context, cm_pop_code_buffer(context));
  return initialized;
}

}  // namespace

bool cm_gen_convert(CompilerContext& context, const ExprNode& node, uint16_t position,
                    bool copyNumbers) {
  return EmitIfAny(context, CopyOpcode(context, node, copyNumbers), position);
}

// Does not test whether the types fit, so cm_check_assign_types or an equal check must come first.
// An empty result means that the value can be stored as it is, apart from a possible copy.
MaybeOpcode cm_conversion_opcode(CompilerContext& context, TypeRef target, bool targetIsArray,
                                 const ExprNode& value) {
  if (value.type == Type::Any) {
    if (!kxrun::IsClassType(target.type)) return OpcodesOf(target.type).fromAny;
    return kxrun::IsEnumeration(*context.run_object, target) ? AnyToEnum : AnyToObject;
  }
  if (target.type == Type::Char && value.type == Type::String) {
    return targetIsArray ? StringToCharArray : StringToChar;
  }
  // Past this point an array target takes its value without a conversion, so the numeric rule
  // below applies to scalars only.
  if (targetIsArray) return std::nullopt;
  if (target.type == Type::String && value.type == Type::Char) {
    return value.is_array ? CharArrayToString : CharToString;
  }
  return NumericConversion(value.type, target.type);
}

bool cm_assign_lvalue(CompilerContext& context) {
  StatementState& state = context.statements;
  // A target that ends in a pending attribute has no address to take. Its context is pushed
  // instead, and the flag tells cm_assign which way to finish.
  state.target_is_indirect = HasPendingAttribute(context);
  if (state.target_is_indirect) return cm_expr_pushcontext(context);

  if (!cm_gen_pcode(context, TakeAddress)) return false;
  // Compiling the right side replaces the last node, so the target's node has to be saved now.
  state.target = cm_last_expr_node(context);
  cm_begin_rvalue(context);
  return state.target.is_lvalue || Report(context, Message::IllegalAssignmentTarget);
}

bool cm_assign(CompilerContext& context) {
  StatementState& state = context.statements;
  if (std::exchange(state.target_is_indirect, false)) return cm_gen_indirect_assign(context);
  // The outcome is held back until the value has been ended, so a failed store ends it as well.
  const bool stored = Store(context, state.target, cm_last_expr_node(context));
  cm_end_rvalue(context);
  return stored;
}

bool cm_addassign(CompilerContext& context) {
  return cm_gen_assign(context, {cm_expr_add, KXSCRIPT_NUMERIC_OPCODES(AddAssign), true});
}

bool cm_subassign(CompilerContext& context) {
  return cm_gen_assign(context, {cm_expr_sub, KXSCRIPT_NUMERIC_OPCODES(SubtractAssign)});
}

bool cm_multassign(CompilerContext& context) {
  return cm_gen_assign(context, {cm_expr_mult, KXSCRIPT_NUMERIC_OPCODES(MultiplyAssign)});
}

// Division and power have no in-place instructions, so `a /= b` is compiled as `a = a / b` for all
// types.
bool cm_divassign(CompilerContext& context) { return cm_gen_assign(context, {cm_expr_div}); }
bool cm_powassign(CompilerContext& context) { return cm_gen_assign(context, {cm_expr_power}); }

bool cm_increment(CompilerContext& context) {
  return Step(context, KXSCRIPT_NUMERIC_OPCODES(Increment), Message::IllegalIncrementType);
}

bool cm_decrement(CompilerContext& context) {
  return Step(context, KXSCRIPT_NUMERIC_OPCODES(Decrement), Message::IllegalDecrementType);
}

bool cm_init_vardecl_assign(CompilerContext& context) {
  // Keeps the initial value's code out of the surrounding code. One of the two actions below must
  // follow to pop and free this buffer.
  cm_push_code_buffer(context);
  return true;
}

bool cm_vardecl_assign(CompilerContext& context) {
  return cm_gen_init_value(context, cm_last_var(context));
}

bool cm_typevardecl_assign(CompilerContext& context) {
  return cm_gen_init_value(context, cm_last_field(context));
}

}  // namespace kxscript
