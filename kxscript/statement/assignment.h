// Assignments, and the conversions and copies that other actions share with them.
#pragma once

#include <cstdint>
#include <optional>

#include "kxrun/opcodes.h"

namespace kxscript {

struct CompilerContext;
struct ExprNode;

/// Makes the value at a stack position a copy of its own when it is held by reference, as `node`
/// tells. Double and decimal variables are copied only when `copyNumbers` is set.
bool cm_gen_convert(CompilerContext& context, const ExprNode& node, uint16_t position,
                    bool copyNumbers = true);

/// The instruction that cm_gen_convert emits, if any.
std::optional<kxrun::Opcode> CopyOpcode(CompilerContext& context, const ExprNode& node,
                                        bool copyNumbers = true);

}  // namespace kxscript
