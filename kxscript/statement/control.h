// What the actions that open and close a routine need of the control statements.
#pragma once

namespace kxscript {

struct CompilerContext;

/// Aims the routine's gotos at their labels. Reports unused labels and gotos without one.
void cm_resolve_gotos(CompilerContext& context);

/// Forgets the blocks, labels and gotos that an earlier routine left open.
void cm_free_control_state(CompilerContext& context);

/// A return statement that an error cut short still counts as the routine's return: the routine
/// has one, and its end must not say that it lacks one.
void cm_return_abandoned(CompilerContext& context);

}  // namespace kxscript
