/*
 * Keeps a stack of control blocks, one for each open control statement, and aims forward jumps
 * once their targets are known. A jump is emitted with a provisional target and remembered in its
 * block as the pending jump, an exit jump or a continue jump, then patched when code reaches the
 * right offset. A statement clears owns_block when it starts and pushes its block later, and
 * popping relies on that flag to leave an outer block alone.
 */
#include "kxscript/statement/blocks.h"

#include <utility>

#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/numeric_types.h"

namespace kxscript {
namespace {

void cm_resolve_jumps(CompilerContext& context, std::pmr::vector<CodeOffset>& jumps) {
  for (const CodeOffset jump : jumps) PatchJump(context, jump, CurrentOffset(context));
  // Emptied so that a second call cannot move jumps that have already landed.
  jumps.clear();
}

}  // namespace

ControlBlock& cm_push_control_block(CompilerContext& context) {
  context.statements.owns_block = true;
  return context.statements.blocks.emplace_back(&context.perm_pool);
}

ControlBlock& InnermostBlock(CompilerContext& context) {
  auto& blocks = context.statements.blocks;
  return blocks.empty() ? cm_push_control_block(context) : blocks.back();
}

void cm_pop_control_block(CompilerContext& context) {
  StatementState& state = context.statements;
  // A false flag means that the statement failed before its push, so the top block belongs to an
  // outer statement and stays. Setting the flag back to true lets that outer statement pop its own
  // block later.
  if (!std::exchange(state.owns_block, true) || state.blocks.empty()) return;
  LandPendingJump(context, state.blocks.back());
  cm_resolve_jumps(context, state.blocks.back().exit_jumps);
  state.blocks.pop_back();
}

std::optional<CodeOffset> EmitJump(CompilerContext& context, Opcode jump, CodeOffset target) {
  return cm_emit_pcode(context, context.pcode, jump, {target});
}

bool EmitExitJump(CompilerContext& context, ControlBlock& block, Opcode jump) {
  const std::optional<CodeOffset> offset = EmitJump(context, jump);
  if (offset) block.exit_jumps.push_back(*offset);
  return offset.has_value();
}

void PatchJump(CompilerContext& context, CodeOffset jump, CodeOffset target) {
  if (!context.code_gen || !context.pcode) return;
  const kxcore::TraceScope scope(context.debug, TraceLevel::Pcode, "cm_fix_pcode_op");
  cm_fix_pcode_op(*context.pcode, jump, 1, target);
}

void LandPendingJump(CompilerContext& context, ControlBlock& block) {
  if (block.pending_jump) PatchJump(context, *block.pending_jump, CurrentOffset(context));
  block.pending_jump.reset();
}

void LandContinueJumps(CompilerContext& context, ControlBlock& loop) {
  cm_resolve_jumps(context, loop.continue_jumps);
}

bool CheckCondition(CompilerContext& context, Message message) {
  cm_end_rvalue(context);
  const ExprNode& condition = cm_last_expr_node(context);
  return (!condition.is_array && MayBeBoolean(condition.type)) || Report(context, message);
}

// Overwrites the block's pending jump, so an earlier branch must have gone through EndBranch
// first.
bool BeginBranch(CompilerContext& context, Message notBoolean) {
  if (!CheckCondition(context, notBoolean)) return false;
  const std::optional<CodeOffset> jump = EmitJump(context, Opcode::JumpIfFalse);
  InnermostBlock(context).pending_jump = jump;
  return jump.has_value();
}

bool EndBranch(CompilerContext& context) {
  ControlBlock& block = InnermostBlock(context);
  // The exit jump has to come before the landing. In the other order, a failed condition would run
  // into it and skip the next branch.
  if (!EmitExitJump(context, block, Opcode::Jump)) return false;
  LandPendingJump(context, block);
  return true;
}

}  // namespace kxscript
