// Pushing constants. Each function emits one instruction and pushes the node of its value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxnumber/decimal.h"
#include "kxscript/emit/code_buffer.h"

namespace kxscript {

struct CompilerContext;

bool cm_push_int_const(CompilerContext& context, int16_t value);
bool cm_push_uint_const(CompilerContext& context, uint16_t value);
bool cm_push_long_const(CompilerContext& context, int32_t value);
bool cm_push_ulong_const(CompilerContext& context, uint32_t value);
bool cm_push_real_const(CompilerContext& context, float value);
bool cm_push_double_const(CompilerContext& context, double value);
bool cm_push_decimal_const(CompilerContext& context, const DecimalValue& value);
bool cm_push_string_const(CompilerContext& context, std::string_view text);

/// The instruction that pushes a constant.
struct ConstantLoad {
  Opcode opcode;
  Operands operands;
};

ConstantLoad RealLoad(float value);

// These add the value to the constant pool. Nothing after a message.
std::optional<ConstantLoad> DoubleLoad(CompilerContext& context, double value);
std::optional<ConstantLoad> DecimalLoad(CompilerContext& context, const DecimalValue& value);

}  // namespace kxscript
