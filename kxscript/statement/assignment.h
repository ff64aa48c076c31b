// The conversions and copies of assignments, which other actions need too.
#pragma once

#include <cstdint>
#include <optional>

#include "kxrun/opcodes.h"
#include "kxrun/types.h"

namespace kxscript {

struct CompilerContext;
struct ExprNode;

/// Makes the value at a stack position a copy of its own when it is held by reference, as `node`
/// tells. Double and decimal variables are copied only when `copyNumbers` is set.
bool cm_gen_convert(CompilerContext& context, const ExprNode& node, uint16_t position,
                    bool copyNumbers = true);

/// The instruction that makes `value`, which is assignable to it, a value of `target`, if any.
std::optional<kxrun::Opcode> cm_conversion_opcode(CompilerContext& context, kxrun::TypeRef target,
                                                  bool targetIsArray, const ExprNode& value);

}  // namespace kxscript
