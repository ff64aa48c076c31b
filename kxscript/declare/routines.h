// What the headers of functions, prototypes and event scripts have in common.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kxscript/declare/declaration_state.h"

namespace kxscript {

struct CompilerContext;

/// Opens an empty body, into which code and variables go from now on.
void OpenRoutine(CompilerContext& context, std::string_view name, Type returnType);

/// Adds a formal argument to the header being read.
bool cm_add_routine_arg(CompilerContext& context, std::string_view name, Type type,
                        kxrun::Passing passing, std::optional<kxrun::ArrayDescriptor> bounds = {});

/// The formal arguments of the header that has just ended.
std::vector<kxrun::FormalArgument> TakeFormalArguments(CompilerContext& context);

/// Lets other objects call the function `name`, if its header says `global` or `system`.
bool PublishFunction(CompilerContext& context, std::string_view name);

}  // namespace kxscript
