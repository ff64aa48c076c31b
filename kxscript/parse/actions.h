// The semantic actions that the script grammar calls.
#pragma once

#include <string_view>

namespace kxscript {

struct CompilerContext;

/// An action takes the values of its tokens from the parser's queue, oldest first. It returns true
/// to go on, or false, after reporting why, to send the parser into error recovery.
#define KXSCRIPT_ACTION(name) bool name(CompilerContext& context);
#include "kxscript/grammar/script_actions.inc"
#undef KXSCRIPT_ACTION

/// Runs the action that has this number in the grammar's tables.
bool cm_dispatch_action(CompilerContext& context, int action);

std::string_view cm_action_name(int action);

}  // namespace kxscript
