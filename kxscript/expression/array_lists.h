#pragma once

#include <cstdint>

#include "kxrun/types.h"

namespace kxscript {

struct CompilerContext;

/// Gathers the `count` values on top of the run-time stack into a new array and pushes its node.
/// The element type is in the numbering of the class being compiled.
bool cm_gen_array_value(CompilerContext& context, kxrun::Type elementType, uint16_t count);

}  // namespace kxscript
