// The actions of + - * / ^ and of the minus sign.
#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/expression/operands.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/assignment.h"

namespace kxscript {
namespace {

/// Arithmetic is never done in 16 bits.
constexpr Type Widened(Type type) {
  if (type == Type::Int) return Type::Long;
  return type == Type::UInt ? Type::ULong : type;
}

constexpr Type ArithmeticType(Type left, Type right) {
  // Both sides are widened before the common type is chosen, so Int with Int is settled as Long
  // with Long.
  return CommonNumericType(Widened(left), Widened(right));
}

constexpr Type QuotientType(Type left, Type right) {
  // Int by Int comes out as Long here and turns into Double, so 7 / 2 can give 3.5 and not 3.
  // Types other than Long and ULong pass through.
  const Type type = ArithmeticType(left, right);
  return type == Type::Long || type == Type::ULong ? Type::Double : type;
}

struct Operator {
  NumericOpcodes typed;
  Opcode untyped;
  ResultRule rule = ArithmeticType;

  // The table is indexed just for numeric types; a result of another type, such as Any, takes the
  // untyped opcode.
  Opcode For(Type type) const { return IsNumeric(type) ? typed[NumericIndex(type)] : untyped; }
};

constexpr Operator kAdd = {KXSCRIPT_NUMERIC_OPCODES(Add), Opcode::AddAny};
constexpr Operator kSubtract = {KXSCRIPT_NUMERIC_OPCODES(Subtract), Opcode::SubtractAny};
constexpr Operator kMultiply = {KXSCRIPT_NUMERIC_OPCODES(Multiply), Opcode::MultiplyAny};
constexpr Operator kDivide = {KXSCRIPT_NUMERIC_OPCODES(Divide), Opcode::DivideAny, QuotientType};
constexpr Operator kPower = {KXSCRIPT_NUMERIC_OPCODES(Power), Opcode::PowerAny};
// cm_expr_negate uses just the opcodes, so the default rule plays no part here and a negated Int
// stays Int.
constexpr Operator kNegate = {KXSCRIPT_NUMERIC_OPCODES(Negate), Opcode::NegateAny};

// Expects both operands to be popped already, and a failed check returns before a result node is
// pushed. With code_gen off the result is still typed and pushed, so checking goes on as usual.
bool cm_gen_arith_op(CompilerContext& context, const Operator& op, const BinaryOperands& operands) {
  if (operands.HasArray()) return Report(context, Message::IllegalUseOfArray);
  if (!MayBeNumeric(operands.left.type) || !MayBeNumeric(operands.right.type)) {
    return ReportOperands(context, Message::IncompatibleOperands, operands);
  }
  const std::optional<Type> type = cm_numeric_result_type(context, op.rule, operands);
  if (!type) return false;
  PushResult(context, *type, operands);
  return cm_gen_pcode(context, op.For(*type));
}

bool Apply(CompilerContext& context, const Operator& op) {
  return cm_gen_arith_op(context, op, PopOperands(context));
}

/// An array takes part in `+` only as the characters of a text.
bool IsAddable(const ExprNode& node, const ExprNode& other) {
  return !node.is_array || (node.type == Type::Char && IsText(other.type));
}

// Char is not among them. ConcatenationType turns it into String before asking, whereas
// cm_expr_add asks about the bare type, so a Char beside an any value goes on to cm_gen_arith_op.
bool IsConcatenable(Type type) { return type == Type::String || type == Type::Blob; }

/// The copy for `typed` names the stack position of the any value beside it.
bool ConcatenateWithAny(CompilerContext& context, const ExprNode& typed, uint16_t anyPosition) {
  // Whether this adds or joins is settled at run time, so the result is Any and the opcode is the
  // one kAdd has for untyped operands.
  if (!cm_gen_convert(context, typed, anyPosition)) return false;
  cm_expr_push(context, {.type = Type::Any});
  return cm_gen_pcode(context, Opcode::AddAny);
}

bool Concatenate(CompilerContext& context, Type type, const BinaryOperands& operands) {
  // By whether the left operand is a temporary, then by whether the right one is.
  constexpr Opcode kEndings[2][2] = {{Opcode::EndConcat, Opcode::EndConcatFreeRight},
                                     {Opcode::EndConcatFreeLeft, Opcode::EndConcatFreeBoth}};
  // A value held in a variable must outlive the concatenation, so an lvalue is not freed. An
  // lvalue with a temporary on its right picks kEndings[0][1], EndConcatFreeRight.
  const auto isTemporary = [](const ExprNode& node) {
    return !node.is_lvalue && !node.is_rewritable;
  };
  if (!ConvertCharsToStrings(context, operands)) return false;
  PushResult(context, type, operands);
  return cm_gen_pcode(context, type == Type::Blob ? Opcode::ConcatBlob : Opcode::ConcatString) &&
         cm_gen_pcode(context, kEndings[isTemporary(operands.left)][isTemporary(operands.right)]);
}

/// The type of the concatenation of two values, neither of type any, if they can be joined.
std::optional<Type> ConcatenationType(Type left, Type right) {
  const auto joined = [](Type type) { return IsText(type) ? Type::String : type; };
  // A dynamic side takes the type of the other, so dynamic with Blob gives Blob. Char with String
  // gives String, while Blob with String or String with Long gives nothing, and cm_expr_add falls
  // back on arithmetic.
  const Type type = joined(IsDynamic(left) ? right : left);
  if (!IsConcatenable(type) || !(IsDynamic(right) || joined(right) == type)) return std::nullopt;
  return type;
}

}  // namespace

bool cm_expr_add(CompilerContext& context) {
  const BinaryOperands operands = PopOperands(context);
  const auto& [left, right] = operands;
  if (!IsAddable(left, right) || !IsAddable(right, left)) {
    return Report(context, Message::IllegalUseOfArray);
  }
  // Any is dealt with before ConcatenationType, which expects neither side to be Any. The right
  // operand is pushed last, so an any value on the right is at kTopOfStack and one on the left at
  // kBelowTop. Any with Any falls through to arithmetic.
  if (right.type == Type::Any) {
    if (IsConcatenable(left.type)) return ConcatenateWithAny(context, left, kTopOfStack);
  } else if (left.type == Type::Any) {
    if (IsConcatenable(right.type)) return ConcatenateWithAny(context, right, kBelowTop);
  } else if (const std::optional<Type> type = ConcatenationType(left.type, right.type)) {
    return Concatenate(context, *type, operands);
  }
  return cm_gen_arith_op(context, kAdd, operands);
}

bool cm_expr_sub(CompilerContext& context) { return Apply(context, kSubtract); }
bool cm_expr_mult(CompilerContext& context) { return Apply(context, kMultiply); }
bool cm_expr_div(CompilerContext& context) { return Apply(context, kDivide); }
bool cm_expr_power(CompilerContext& context) { return Apply(context, kPower); }

bool cm_expr_negate(CompilerContext& context) {
  ExprNode node = cm_expr_pop(context);
  if (node.is_array) return Report(context, Message::IllegalUseOfArray);
  if (!MayBeNumeric(node.type)) {
    return Report(context, Message::IncompatibleOperand, TypeName(context, node));
  }
  node.is_negated = true;
  cm_expr_push(context, node);
  // A literal is left to NegateLiteral, which runs after the push; the Negate instruction is for
  // values computed at run time.
  return IsLiteral(node) ? NegateLiteral(context, node)
                         : cm_gen_pcode(context, kNegate.For(node.type));
}

}  // namespace kxscript
