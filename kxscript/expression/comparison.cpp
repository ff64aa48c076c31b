// The actions of = <> > < >= <= and of `and`, `or` and `not`.
#include <array>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/expression/operands.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/assignment.h"

namespace kxscript {
namespace {

// The values index the opcode arrays, so their order must be that of EQUALITY and ORDER below:
// kLess is 3 and picks the fourth opcode, Less.
enum Relation { kEqual, kNotEqual, kGreater, kLess, kGreaterEqual, kLessEqual, kRelationCount };

// Rows filled by EQUALITY alone still have six elements, the last four value-initialised. They are
// no real choice of opcode, so an order relation must be turned away before the lookup.
struct ComparisonOpcodes {
  Type type;
  std::array<Opcode, kRelationCount> opcodes;  ///< Types without an order have only two.
};

#define EQUALITY(suffix) Opcode::Equal##suffix, Opcode::NotEqual##suffix
#define ORDER(suffix)                                                                            \
  EQUALITY(suffix), Opcode::Greater##suffix, Opcode::Less##suffix, Opcode::GreaterEqual##suffix, \
      Opcode::LessEqual##suffix

constexpr ComparisonOpcodes kComparisons[] = {
    {Type::Int, {ORDER(Int)}},
    {Type::UInt, {ORDER(Uint)}},
    {Type::Long, {ORDER(Long)}},
    {Type::ULong, {ORDER(Ulong)}},
    {Type::Decimal, {ORDER(Decimal)}},
    {Type::Real, {ORDER(Real)}},
    {Type::Double, {ORDER(Double)}},
    {Type::String, {ORDER(String)}},
    {Type::Char, {ORDER(Char)}},
    {Type::Date, {ORDER(Date)}},
    {Type::Time, {ORDER(Time)}},
    {Type::DateTime, {ORDER(DateTime)}},
    {Type::Boolean, {EQUALITY(Boolean)}},
    {Type::Blob, {EQUALITY(Blob)}},
    {Type::Handle, {EQUALITY(Long)}},
};
constexpr std::array kUntypedComparisons = {ORDER(Any)};
// Holds two elements, so only kEqual and kNotEqual may index it; AreComparable has to refuse the
// order relations for objects first.
constexpr std::array kObjectComparisons = {EQUALITY(Object)};
constexpr std::array kObjectWithUntypedComparisons = {EQUALITY(ObjectUntyped)};

#undef ORDER
#undef EQUALITY

constexpr bool IsEquality(Relation relation) { return relation == kEqual || relation == kNotEqual; }

constexpr bool HasNoOrder(Type type) {
  return kxrun::ClassOf(type) == kxrun::TypeClass::EqualityOnly;
}

bool AreObjects(const BinaryOperands& operands) {
  return kxrun::IsClassType(operands.left.type) && kxrun::IsClassType(operands.right.type);
}

bool AreAlike(CompilerContext& context, const BinaryOperands& operands) {
  if (!AreObjects(operands)) return operands.left.type == operands.right.type;
  // Two objects need not have the same class, only related ones; other operands must match in type
  // exactly.
  return kxrun::AreRelated(*context.run_object, TypeOf(context, operands.right),
                           TypeOf(context, operands.left));
}

bool AreComparable(CompilerContext& context, Relation relation, const BinaryOperands& operands) {
  const Type left = operands.left.type;
  const Type right = operands.right.type;
  // Comes before the order test, so an any value on the right is accepted for each relation,
  // whatever the left type. An any value on the left does not get this: the right type must still
  // have an order for <, >, <= and >=.
  if (right == Type::Any) return true;
  if (!IsEquality(relation) && (HasNoOrder(left) || HasNoOrder(right))) return false;
  return IsDynamic(left) || IsDynamic(right) || (IsNumeric(left) && IsNumeric(right)) ||
         (IsText(left) && IsText(right)) || AreAlike(context, operands);
}

/// Brings two comparable operands to one type. Nothing after a message.
std::optional<Type> Unify(CompilerContext& context, const BinaryOperands& operands) {
  const auto& [left, right] = operands;
  const auto once = [](bool emitted, Type type) {
    return emitted ? std::optional(type) : std::nullopt;
  };
  // The copy for a typed operand names the stack position of the any value beside it.
  if (right.type == Type::Any) return once(cm_gen_convert(context, left, kTopOfStack), Type::Any);
  // Only right operands of the class Ordered are turned into any here; the rest go on to the tests
  // below.
  if (left.type == Type::Any && kxrun::ClassOf(right.type) == kxrun::TypeClass::Ordered) {
    return once(cm_gen_convert(context, right, kBelowTop), Type::Any);
  }
  // Two chars skip this and are compared as Char by the last return; a char beside a string is
  // compared as String.
  if (IsText(left.type) && IsText(right.type) && left.type != right.type) {
    return once(ConvertCharsToStrings(context, operands), Type::String);
  }
  // AreComparable has already made sure that a number on the right has a numeric or dynamic value
  // on its left, so a common numeric type can be asked for.
  if (IsNumeric(right.type) || IsDynamic(left.type) || IsDynamic(right.type)) {
    return cm_numeric_result_type(context, CommonNumericType, operands);
  }
  // What is left are operands that are alike, so one type speaks for both. For two related classes
  // it does not matter which is returned, because ComparisonOpcode asks only whether it is a
  // class.
  return right.type;
}

Opcode ComparisonOpcode(Relation relation, Type type, const BinaryOperands& operands) {
  if (kxrun::IsClassType(type)) {
    return (AreObjects(operands) ? kObjectComparisons : kObjectWithUntypedComparisons)[relation];
  }
  const auto found = std::ranges::find(kComparisons, type, &ComparisonOpcodes::type);
  // A type without a row, such as Any, falls back to the untyped comparison, which has all six
  // relations.
  return (found == std::end(kComparisons) ? kUntypedComparisons : found->opcodes)[relation];
}

bool CompareArrays(CompilerContext& context, Relation relation, const BinaryOperands& operands) {
  if (!IsEquality(relation) || operands.left.is_array != operands.right.is_array) {
    return Report(context, Message::IllegalUseOfArray);
  }
  // Arrays are not converted, so an int array cannot be compared with a long array, although an
  // int can be compared with a long.
  if (!AreAlike(context, operands)) {
    return ReportOperands(context, Message::IncompatibleOperands, operands);
  }
  PushResult(context, Type::Boolean, operands);
  // There is one instruction for arrays, which tests for equality; <> is that result inverted by
  // Not.
  return cm_gen_pcode(context, Opcode::EqualArray) &&
         (relation == kEqual || cm_gen_pcode(context, Opcode::Not));
}

/// Whether an operand of a string comparison is a string made just for it.
bool IsTemporaryString(const ExprNode& node) {
  // A char counts because Unify makes a string of it when the other side is a string. For s = t +
  // u, with variables throughout, the right side is temporary and the left is not, so the
  // instruction gets the operands 1 and 0, right side first.
  return node.type == Type::Char || (!node.is_constant && !node.is_lvalue);
}

bool cm_gen_compare(CompilerContext& context, Relation relation) {
  const BinaryOperands operands = PopOperands(context);
  // Arrays branch off first because the checks below look only at the element type and would take
  // an int array for an int.
  if (operands.HasArray()) return CompareArrays(context, relation, operands);
  if (!AreComparable(context, relation, operands)) {
    return ReportOperands(context, Message::IncompatibleOperands, operands);
  }
  const std::optional<Type> type = Unify(context, operands);
  if (!type) return false;
  PushResult(context, Type::Boolean, operands);
  // Only the equality of strings takes the two operands.
  return cm_gen_pcode(context, ComparisonOpcode(relation, *type, operands),
                      {IsTemporaryString(operands.right), IsTemporaryString(operands.left)});
}

bool cm_gen_logical_op(CompilerContext& context, Opcode opcode) {
  const BinaryOperands operands = PopOperands(context);
  if (operands.HasArray()) return Report(context, Message::IllegalUseOfArray);
  if (!MayBeBoolean(operands.left.type) || !MayBeBoolean(operands.right.type)) {
    return ReportOperands(context, Message::IncompatibleBooleanOperands, operands);
  }
  PushResult(context, Type::Boolean, operands);
  // Both operands have been compiled by now and one instruction combines them; this action adds no
  // jump around the right one.
  return cm_gen_pcode(context, opcode);
}

}  // namespace

bool cm_expr_eq(CompilerContext& context) { return cm_gen_compare(context, kEqual); }
bool cm_expr_neq(CompilerContext& context) { return cm_gen_compare(context, kNotEqual); }
bool cm_expr_gt(CompilerContext& context) { return cm_gen_compare(context, kGreater); }
bool cm_expr_lt(CompilerContext& context) { return cm_gen_compare(context, kLess); }
bool cm_expr_ge(CompilerContext& context) { return cm_gen_compare(context, kGreaterEqual); }
bool cm_expr_le(CompilerContext& context) { return cm_gen_compare(context, kLessEqual); }

bool cm_expr_and(CompilerContext& context) { return cm_gen_logical_op(context, Opcode::And); }
bool cm_expr_or(CompilerContext& context) { return cm_gen_logical_op(context, Opcode::Or); }

bool cm_expr_not(CompilerContext& context) {
  ExprNode node = cm_expr_pop(context);
  if (node.is_array) return Report(context, Message::IllegalUseOfArray);
  if (!MayBeBoolean(node.type)) {
    return Report(context, Message::IncompatibleNotOperand, TypeName(context, node));
  }
  // The node keeps its type and its is_lvalue mark, so this flag is what tells ArgumentList that
  // the value is no longer the variable itself.
  node.is_negated = true;
  cm_expr_push(context, node);
  return cm_gen_pcode(context, Opcode::Not);
}

}  // namespace kxscript
