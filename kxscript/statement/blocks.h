// What the control statements share: their blocks, and jumps whose targets come later.
#pragma once

#include <optional>

#include "kxscript/emit/code_buffer.h"
#include "kxscript/resources.h"
#include "kxscript/statement/statement_state.h"

namespace kxscript {

struct CompilerContext;

/// Opens the block of the statement being compiled.
ControlBlock& cm_push_control_block(CompilerContext& context);

/// The block of the statement being compiled, which the grammar has had opened by then.
ControlBlock& InnermostBlock(CompilerContext& context);

/// Ends the statement being compiled: its pending jump and its exit jumps go to the current
/// offset. Does nothing if the statement failed before it had a block.
void cm_pop_control_block(CompilerContext& context);

std::optional<CodeOffset> EmitJump(CompilerContext& context, Opcode jump, CodeOffset target = 0);

/// Emits a jump to the end of the statement that `block` belongs to.
bool EmitExitJump(CompilerContext& context, ControlBlock& block, Opcode jump);

void PatchJump(CompilerContext& context, CodeOffset jump, CodeOffset target);

/// Aims the block's pending jump, if it has one, at the current offset.
void LandPendingJump(CompilerContext& context, ControlBlock& block);

/// Aims the `continue` statements of a loop at the current offset.
void LandContinueJumps(CompilerContext& context, ControlBlock& loop);

/// Ends the value of a condition, and reports `message` unless it may be a boolean.
bool CheckCondition(CompilerContext& context, Message message);

/// Makes a branch of the innermost block depend on the condition that has just ended.
bool BeginBranch(CompilerContext& context, Message notBoolean);

/// Ends a branch of the innermost block, and has the failed condition before it go on here.
bool EndBranch(CompilerContext& context);

}  // namespace kxscript
