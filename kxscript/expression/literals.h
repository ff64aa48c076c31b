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

/// Adds a decimal to the constant pool, in the block size that the engine reads. Nothing after a
/// message.
std::optional<uint32_t> AddDecimalConstant(CompilerContext& context, const DecimalValue& value);

}  // namespace kxscript
