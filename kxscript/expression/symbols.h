// Loading what a name in an expression stands for.
#pragma once

#include <string_view>

#include "kxscript/declare/lookups.h"

namespace kxscript {

struct CompilerContext;

/// Emits the load of a declared variable and pushes its node.
bool cm_gen_push_var(CompilerContext& context, VariableSlot slot);

/// Loads the variable or field `name` and pushes its node. The name must outlive the statement.
bool LoadName(CompilerContext& context, std::string_view name);

}  // namespace kxscript
