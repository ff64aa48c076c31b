#pragma once

#include <optional>

#include "kxrun/types.h"

namespace kxscript {

struct CompilerContext;

/// Takes the bounds that have been read for the array being declared. Nothing after a message.
std::optional<kxrun::ArrayDescriptor> cm_arraydef(CompilerContext& context);

}  // namespace kxscript
