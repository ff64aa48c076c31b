// Calls. Each argument is compiled into a scratch buffer of its own, because how it is passed is
// known only when all have been read and the function has been chosen.
#pragma once

#include <string_view>

namespace kxscript {

struct CompilerContext;

/// Completes a call, begun with cm_begin_funccall, of a function that the object on top of the
/// expression stack must have, and puts the result's node in the object's place.
bool CallAccessor(CompilerContext& context, std::string_view function);

}  // namespace kxscript
