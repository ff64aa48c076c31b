/*
 * Prepares the operands of arithmetic operators and comparisons, whose loads have already been
 * emitted when their nodes are popped. A literal can therefore be changed after the fact: its
 * value is read back from its load instruction, and that instruction is replaced in the buffer.
 * Other values get a conversion instruction that names their position on the run-time stack. The
 * same rewriting serves to negate literals, except that doubles and decimals are changed in the
 * constant pool.
 */
#include "kxscript/expression/operands.h"

#include <bit>
#include <string>

#include "kernel/bytes.h"
#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/literals.h"
#include "kxscript/expression/numeric_types.h"

namespace kxscript {
namespace {

/// The load of a literal, if it lies in the current buffer.
std::optional<Instruction> LoadOf(const CompilerContext& context, const ExprNode& node) {
  // An offset at or past the current end is no instruction of this buffer and must not be decoded.
  // cm_convert_operand then falls back on a run-time conversion, while NegateLiteral fails.
  if (!IsLiteral(node) || node.load_offset >= CurrentOffset(context)) return std::nullopt;
  return InstructionAt(*context.pcode, node.load_offset);
}

// The casts restore the sign that the raw operand has lost: 0xFFFF under PushInt is -1. Loads of
// reals, doubles and decimals give nothing.
std::optional<int64_t> IntegerIn(const Instruction& load) {
  switch (load.opcode) {
    case Opcode::PushInt: return static_cast<int16_t>(load.operands[0]);
    case Opcode::PushLong: return static_cast<int32_t>(load.wide_operand());
    case Opcode::PushUint:
    case Opcode::PushUlong: return load.wide_operand();
    default: return std::nullopt;
  }
}

float RealIn(const Instruction& load) { return std::bit_cast<float>(load.wide_operand()); }

// Values from zero up take the unsigned routine so that the upper half of the unsigned range
// survives: 3000000000 as a signed 32-bit number would be -1294967296.
DecimalValue DecimalOf(int64_t value) {
  DecimalValue decimal{};
  if (value < 0) {
    CONVLONGTODECIMAL(&decimal, static_cast<int32_t>(value));
  } else {
    CONVUNSLONGTODECIMAL(&decimal, static_cast<uint32_t>(value));
  }
  return decimal;
}

/// The load of an integer as a value of a numeric type. Nothing after a message.
std::optional<ConstantLoad> IntegerLoad(CompilerContext& context, int64_t value, Type type) {
  switch (type) {
    case Type::Decimal: return DecimalLoad(context, DecimalOf(value));
    case Type::Real: return RealLoad(static_cast<float>(value));
    case Type::Double: return DoubleLoad(context, static_cast<double>(value));
    default:
      // Keeps the low 32 bits, so -1 brought to ULong becomes 4294967295. `type` has to be
      // numeric, or the index runs past the opcodes.
      return ConstantLoad{KXSCRIPT_NUMERIC_OPCODES(Push)[NumericIndex(type)],
                          WideOperand(static_cast<uint32_t>(value))};
  }
}

// An empty replacement means that its constant could not be made; the old load then stays and the
// result is false.
bool Rewrite(CompilerContext& context, const Instruction& load,
             const std::optional<ConstantLoad>& replacement) {
  return replacement && cm_replace_code(context, context.pcode, load.offset, replacement->opcode,
                                        replacement->operands);
}

/// An integer or real literal is loaded as `target` in the first place; any other value is
/// converted at run time.
bool cm_convert_operand(CompilerContext& context, const ExprNode& node, uint16_t position,
                        Type target) {
  const std::optional<Opcode> conversion = NumericConversion(node.type, target);
  // Without a conversion the operand already has the target type, and without code generation
  // there is nothing to change; both count as success.
  if (!conversion || !context.code_gen) return true;
  if (const std::optional<Instruction> load = LoadOf(context, node)) {
    if (const std::optional<int64_t> value = IntegerIn(*load)) {
      return Rewrite(context, *load, IntegerLoad(context, *value, target));
    }
    // `target` is not consulted: under CommonNumericType a real is converted to nothing but
    // Double, the only wider type.
    if (load->opcode == Opcode::PushReal) {
      return Rewrite(context, *load, DoubleLoad(context, RealIn(*load)));
    }
  }
  // Double and decimal literals arrive here too, since their loads only refer to a pooled
  // constant.
  return cm_gen_pcode(context, *conversion, {position});
}

bool ConvertCharToString(CompilerContext& context, const ExprNode& node, uint16_t position) {
  return node.type != Type::Char ||
         cm_gen_pcode(context, node.is_array ? Opcode::CharArrayToString : Opcode::CharToString,
                      {position});
}

// Changes a copy of the constant's bytes and writes it back to the same place, so the load's
// operand stays valid. Whatever is not loaded by PushDouble is read as a decimal.
bool NegatePooled(kxrun::ConstantPool& constants, const Instruction& load) {
  std::string bytes(constants.Bytes(load.wide_operand()));
  if (load.opcode == Opcode::PushDouble) {
    kernel::Store<double>(bytes.data(), -kernel::Load<double>(bytes.data()));
  } else if (std::optional value = kxrun::RecordFrom<DecimalValue>(bytes)) {
    CHANGESIGNDECIMAL(&*value, &*value);
    bytes.replace(0, sizeof *value, kxrun::BytesOf(*value));
  }
  return constants.Overwrite(load.wide_operand(), bytes);
}

}  // namespace

// The right operand was pushed last and so comes off first.
BinaryOperands PopOperands(CompilerContext& context) {
  const ExprNode right = cm_expr_pop(context);
  return {cm_expr_pop(context), right};
}

// The result of two constants is itself constant, but it is not marked rewritable, because no
// single load holds it.
void PushResult(CompilerContext& context, Type type, const BinaryOperands& operands) {
  cm_expr_push(context, {.type = type,
                         .is_constant = operands.left.is_constant && operands.right.is_constant});
}

bool ReportOperands(CompilerContext& context, Message message, const BinaryOperands& operands) {
  return Report(context, message, TypeName(context, operands.left),
                TypeName(context, operands.right));
}

std::optional<Type> cm_numeric_result_type(CompilerContext& context, ResultRule rule,
                                           const BinaryOperands& operands) {
  const auto& [left, right] = operands;
  // Any on either side decides the result. With another dynamic type the other operand's type is
  // returned and no conversion is emitted.
  if (left.type == Type::Any || right.type == Type::Any) return Type::Any;
  if (IsDynamic(right.type)) return left.type;
  if (IsDynamic(left.type)) return right.type;

  // The right one first: a rewritten load can change its size, which moves the code after it.
  const Type type = rule(left.type, right.type);
  // For an Int literal on the left and a Long variable on the right, CommonNumericType gives Long:
  // the right side needs nothing, and the left one's PushInt is rewritten as PushLong.
  if (!cm_convert_operand(context, right, kTopOfStack, type) ||
      !cm_convert_operand(context, left, kBelowTop, type)) {
    return std::nullopt;
  }
  return type;
}

bool ConvertCharsToStrings(CompilerContext& context, const BinaryOperands& operands) {
  return ConvertCharToString(context, operands.right, kTopOfStack) &&
         ConvertCharToString(context, operands.left, kBelowTop);
}

bool NegateLiteral(CompilerContext& context, const ExprNode& literal) {
  if (!context.code_gen) return true;
  const std::optional<Instruction> load = LoadOf(context, literal);
  if (!load) return false;
  // Negating in 64 bits cannot overflow, even for -2147483648. The literal keeps its type, so
  // PushInt 5 becomes PushInt -5.
  if (const std::optional<int64_t> value = IntegerIn(*load)) {
    return Rewrite(context, *load, IntegerLoad(context, -*value, literal.type));
  }
  if (load->opcode == Opcode::PushReal) return Rewrite(context, *load, RealLoad(-RealIn(*load)));
  return NegatePooled(context.class_entry->constants, *load);
}

}  // namespace kxscript
