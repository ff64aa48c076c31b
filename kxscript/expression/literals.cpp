/*
 * Compiles literals, with Push as the common end of those in expressions: it emits one instruction
 * and pushes a constant node. Values of up to 32 bits travel inside the instruction, while
 * doubles, decimals, dates, times and text go to the constant pool and the instruction carries a
 * reference. Array bounds and enumerator values only set last_simple_integer, and the step of a
 * for loop only sets step_literal; neither emits code or pushes a node. The lexer's value is taken
 * from context.parser by the action for its token.
 */
#include "kxscript/expression/literals.h"

#include <bit>
#include <limits>

#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::BytesOf;
using kxrun::ConstantKind;

/// A decimal as the constant pool holds it.
struct DecimalBlock {
  DecimalValue value;
  // Named and zeroed, so that all 16 bytes that BytesOf takes have a definite value; padding left
  // to the compiler would not.
  uint16_t padding = 0;
};
static_assert(sizeof(DecimalBlock) == 16);

std::optional<ConstantLoad> PooledLoad(CompilerContext& context, Opcode opcode, ConstantKind kind,
                                       std::string_view bytes) {
  // Without code generation the pool is left alone and the operands stay empty, but the caller
  // still gets an opcode, so Push goes on to give the node its type.
  if (!context.code_gen) return ConstantLoad{opcode, {}};
  // Text has its own way into the pool; the other kinds are stored as the raw bytes of their
  // value.
  const std::optional<kxrun::ConstantRef> constant = kind == ConstantKind::Text
                                                         ? AddTextConstant(context, bytes)
                                                         : cm_add_constant(context, kind, bytes);
  if (!constant) return std::nullopt;
  return ConstantLoad{opcode, WideOperand(*constant)};
}

// An empty load means that the constant could not be added, and nothing is emitted. The node is
// pushed only once the instruction is in the buffer, so a failure leaves no node without code.
bool Push(CompilerContext& context, Type type, const std::optional<ConstantLoad>& load,
          kxrun::EntryIndex classIndex = kxrun::kNoEntry) {
  if (!load) return false;
  const std::optional<CodeOffset> offset =
      cm_emit_pcode(context, context.pcode, load->opcode, load->operands);
  if (!offset) return false;
  // The node may be marked rewritable because exactly one instruction loads the value, and
  // load_offset says where it starts.
  cm_expr_push(context, {.type = type,
                         .class_index = classIndex,
                         .is_constant = true,
                         .is_rewritable = true,
                         .load_offset = *offset});
  return true;
}

bool PushWords(CompilerContext& context, Type type, Opcode opcode, uint32_t value) {
  return Push(context, type, ConstantLoad{opcode, WideOperand(value)});
}

bool cm_gen_bool_const(CompilerContext& context, bool value) {
  return PushWords(context, Type::Boolean, Opcode::PushBoolean, value);
}

// Times and dates share one pool kind and store a whole DateTimeValue. Only the opcode and the
// node's type tell them apart.
bool cm_push_time_const(CompilerContext& context, const DateTimeValue& value) {
  return Push(context, Type::Time,
              PooledLoad(context, Opcode::PushTime, ConstantKind::DateTime, BytesOf(value)));
}

bool cm_push_date_const(CompilerContext& context, const DateTimeValue& value) {
  return Push(context, Type::Date,
              PooledLoad(context, Opcode::PushDate, ConstantKind::DateTime, BytesOf(value)));
}

bool cm_push_enum_const(CompilerContext& context, uint16_t value, Type type) {
  // The operands are the value and then the code of its type. The node also gets the current
  // class's index, because the type is given in that class's numbering.
  const ConstantLoad load = {Opcode::PushEnum, {value, kxrun::CodeOf(type)}};
  return Push(context, type, load, context.class_entry->index());
}

enum class Sign { Plus, Minus };

int32_t TakeInteger(CompilerContext& context, Sign sign) {
  const uint32_t magnitude = gr_get_lex_long(context.parser);
  // The subtraction is unsigned because negating the lowest value as a signed number would
  // overflow. A magnitude of 5 gives 0xFFFFFFFB, which is -5, and 2147483648 gives -2147483648.
  return static_cast<int32_t>(sign == Sign::Minus ? 0 - magnitude : magnitude);
}

// The sign is kept beside the value, so a step written with a minus can be told by its spelling,
// even when its value is zero.
bool SetStep(CompilerContext& context, Sign sign, const RunValue& value) {
  context.statements.step_literal = {value, sign == Sign::Minus};
  return true;
}

bool SetIntegerStep(CompilerContext& context, Sign sign) {
  return SetStep(context, sign,
                 {kRunValueHoldsLong, kRunTypeLong, {.longValue = TakeInteger(context, sign)}});
}

bool SetRealStep(CompilerContext& context, Sign sign) {
  const float value = gr_get_lex_float(context.parser);
  return SetStep(
      context, sign,
      {kRunValueHoldsReal, kRunTypeReal, {.realValue = sign == Sign::Minus ? -value : value}});
}

bool SetDoubleStep(CompilerContext& context, Sign sign) {
  const double value = gr_get_lex_double(context.parser);
  // A RunValue holds a double or a decimal only by pointer, so the number is placed in temp_pool
  // and must live there as long as the step is in use. Integers and reals are held in the value
  // itself.
  double* block = context.temp_pool.New(sign == Sign::Minus ? -value : value);
  return SetStep(context, sign, {kRunValueHoldsPointer, kRunTypeDouble, {.pointer = block}});
}

bool SetDecimalStep(CompilerContext& context, Sign sign) {
  DecimalValue* block = context.temp_pool.New(gr_get_lex_decimal(context.parser));
  // Changes the sign in place; the block is both source and result.
  if (sign == Sign::Minus) CHANGESIGNDECIMAL(block, block);
  return SetStep(context, sign, {kRunValueHoldsPointer, kRunTypeDecimal, {.pointer = block}});
}

}  // namespace

// Keeps the bit pattern and does not convert the number: 1.0 travels as 0x3F800000. No pool is
// involved, so unlike DoubleLoad and DecimalLoad this cannot fail.
ConstantLoad RealLoad(float value) {
  return {Opcode::PushReal, WideOperand(std::bit_cast<uint32_t>(value))};
}

std::optional<ConstantLoad> DoubleLoad(CompilerContext& context, double value) {
  return PooledLoad(context, Opcode::PushDouble, ConstantKind::Double, BytesOf(value));
}

// The value is wrapped in a DecimalBlock, so the pool receives 16 bytes and not the bare decimal.
std::optional<ConstantLoad> DecimalLoad(CompilerContext& context, const DecimalValue& value) {
  return PooledLoad(context, Opcode::PushDecimal, ConstantKind::Decimal,
                    BytesOf(DecimalBlock{value}));
}

bool cm_push_int_const(CompilerContext& context, int16_t value) {
  // The cast to 16 bits keeps the sign from spreading into the upper half of the operand: -1
  // becomes 0x0000FFFF and not 0xFFFFFFFF.
  return PushWords(context, Type::Int, Opcode::PushInt, static_cast<uint16_t>(value));
}

bool cm_push_uint_const(CompilerContext& context, uint16_t value) {
  return PushWords(context, Type::UInt, Opcode::PushUint, value);
}

bool cm_push_long_const(CompilerContext& context, int32_t value) {
  // All 32 bits are used here, so -1 travels as 0xFFFFFFFF.
  return PushWords(context, Type::Long, Opcode::PushLong, static_cast<uint32_t>(value));
}

bool cm_push_ulong_const(CompilerContext& context, uint32_t value) {
  return PushWords(context, Type::ULong, Opcode::PushUlong, value);
}

bool cm_push_real_const(CompilerContext& context, float value) {
  return Push(context, Type::Real, RealLoad(value));
}

bool cm_push_double_const(CompilerContext& context, double value) {
  return Push(context, Type::Double, DoubleLoad(context, value));
}

bool cm_push_decimal_const(CompilerContext& context, const DecimalValue& value) {
  return Push(context, Type::Decimal, DecimalLoad(context, value));
}

bool cm_push_string_const(CompilerContext& context, std::string_view text) {
  return Push(context, Type::String,
              PooledLoad(context, Opcode::PushString, ConstantKind::Text, text));
}

// Literals in expressions

bool cm_expr_long(CompilerContext& context) {
  const uint32_t value = gr_get_lex_long(context.parser);
  // The size of the number decides its type: 2147483647 is still a Long, and 2147483648 becomes a
  // ULong. The cast to a signed number is reached only when the value fits.
  return value > std::numeric_limits<int32_t>::max()
             ? cm_push_ulong_const(context, value)
             : cm_push_long_const(context, static_cast<int32_t>(value));
}

bool cm_expr_float(CompilerContext& context) {
  return cm_push_real_const(context, gr_get_lex_float(context.parser));
}

bool cm_expr_double(CompilerContext& context) {
  return cm_push_double_const(context, gr_get_lex_double(context.parser));
}

bool cm_expr_decimal(CompilerContext& context) {
  return cm_push_decimal_const(context, gr_get_lex_decimal(context.parser));
}

bool cm_expr_string(CompilerContext& context) {
  return cm_push_string_const(context, gr_get_lex_string(context.parser));
}

bool cm_expr_true(CompilerContext& context) { return cm_gen_bool_const(context, true); }

bool cm_expr_false(CompilerContext& context) { return cm_gen_bool_const(context, false); }

bool cm_expr_time(CompilerContext& context) {
  return cm_push_time_const(context, gr_get_lex_time(context.parser));
}

bool cm_expr_date(CompilerContext& context) {
  return cm_push_date_const(context, gr_get_lex_date(context.parser));
}

bool cm_expr_enum(CompilerContext& context) {
  const std::string_view name = gr_get_lex_ident(context.parser);
  // The name is looked up from the current class, the same one whose index cm_push_enum_const puts
  // in the node. An unknown name is reported and pushes nothing.
  const auto found = kxrun::FindEnumerator(*context.run_object, *context.class_entry, name);
  if (!found) return Report(context, Message::IllegalEnumeratedConstant, name);
  const auto [type, value] = found.value;
  return cm_push_enum_const(context, static_cast<uint16_t>(value), type);
}

// Array bounds and the values of enumerators

bool cm_simple_positive_int(CompilerContext& context) {
  // Each such integer overwrites the last, so it must be read before the next one is parsed.
  context.declarations.last_simple_integer = TakeInteger(context, Sign::Plus);
  return true;
}

bool cm_simple_negative_int(CompilerContext& context) {
  context.declarations.last_simple_integer = TakeInteger(context, Sign::Minus);
  return true;
}

// The step of a for loop

bool cm_positive_int(CompilerContext& context) { return SetIntegerStep(context, Sign::Plus); }
// The minus is applied here, while the step is stored, and no instruction for it is emitted. Thus
// -2 gives the value -2 with the minus mark set.
bool cm_negative_int(CompilerContext& context) { return SetIntegerStep(context, Sign::Minus); }
bool cm_positive_float(CompilerContext& context) { return SetRealStep(context, Sign::Plus); }
bool cm_negative_float(CompilerContext& context) { return SetRealStep(context, Sign::Minus); }
bool cm_positive_double(CompilerContext& context) { return SetDoubleStep(context, Sign::Plus); }
bool cm_negative_double(CompilerContext& context) { return SetDoubleStep(context, Sign::Minus); }
bool cm_positive_decimal(CompilerContext& context) { return SetDecimalStep(context, Sign::Plus); }
bool cm_negative_decimal(CompilerContext& context) { return SetDecimalStep(context, Sign::Minus); }

}  // namespace kxscript
