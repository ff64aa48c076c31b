// The do and for statements, with exit and continue.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <type_traits>
#include <utility>

#include "kxrun/evaluator.h"
#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/literals.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/blocks.h"

namespace kxscript {
namespace {

// Searches from the innermost block outwards and passes over if and choose blocks, which have no
// loop_start. The test is for presence, not for zero, so a loop that starts at offset 0 is found.
ControlBlock* cm_find_enclosing_loop(CompilerContext& context) {
  auto& blocks = context.statements.blocks;
  const auto loop = std::find_if(blocks.rbegin(), blocks.rend(),
                                 [](const ControlBlock& block) { return block.loop_start; });
  return loop == blocks.rend() ? nullptr : &*loop;
}

/// Ends the innermost block with a jump to its start.
bool CloseLoop(CompilerContext& context, Opcode jump) {
  ControlBlock& loop = InnermostBlock(context);
  // Continue jumps land on the closing jump, so they go on to the loop's start. After a trailing
  // condition the list is already empty, because cm_condcode has landed them.
  LandContinueJumps(context, loop);
  if (!EmitJump(context, jump, loop.loop_start.value_or(0))) return false;
  // Popped after the closing jump is emitted, so that exit jumps land behind it and leave the
  // loop.
  cm_pop_control_block(context);
  return true;
}

/// The code of a routine with errors is never run, so a broken loop is only taken off the stack.
bool AbandonLoop(CompilerContext& context) {
  cm_recover(context);
  cm_pop_control_block(context);
  return true;
}

/// Takes the value that has just been compiled into a scratch buffer.
SavedValue TakeSavedValue(CompilerContext& context) {
  // Braces evaluate from left to right, so the node is read before the buffer is popped.
  return {cm_last_expr_node(context), cm_pop_code_buffer(context)};
}

// Appends the saved code and leaves the buffer intact, so one value can be loaded several times,
// as the for counter is. The buffer's owner frees it.
bool Load(CompilerContext& context, const SavedValue& value) {
  return cm_append_code(context, context.pcode, value.code, value.node, LineEntries::Merge);
}

bool CheckNumeric(CompilerContext& context, const ExprNode& node, Message message) {
  return MayBeNumeric(node.type) || Report(context, message, TypeName(context, node));
}

// Only an int or long against a uint or ulong counts as mixed; a pair with any other type does
// not.
bool MixesSigns(Type first, Type second) {
  const auto isSigned = [](Type type) { return type == Type::Int || type == Type::Long; };
  const auto isUnsigned = [](Type type) { return type == Type::UInt || type == Type::ULong; };
  return (isSigned(first) && isUnsigned(second)) || (isUnsigned(first) && isSigned(second));
}

/// A real or a double counts as zero when, its sign apart, all of its high word is.
template <typename Number>
bool IsZeroStep(Number step) {
  if constexpr (std::is_floating_point_v<Number>) {
    // The last 16-bit word is the high one on a little-endian machine. A double of 1e-310 has a
    // zero high word and counts as zero, though it is not 0, while 1e-300 passes.
    return std::bit_cast<std::array<uint16_t, sizeof step / 2>>(std::abs(step)).back() == 0;
  }
  return step == 0;
}

template <typename Number>
bool PushUnlessZero(CompilerContext& context, bool (*push)(CompilerContext&, Number), Number step) {
  return IsZeroStep(step) ? Report(context, Message::IllegalForStep) : push(context, step);
}

/// Pushes the step as a constant of `type`, in which it must not be zero.
bool PushStep(CompilerContext& context, const RunValue& step, Type type) {
  switch (type) {
    case Type::Int: return PushUnlessZero(context, cm_push_int_const, kxrun::ToInt(step));
    case Type::UInt: return PushUnlessZero(context, cm_push_uint_const, kxrun::ToUInt(step));
    case Type::Long: return PushUnlessZero(context, cm_push_long_const, kxrun::ToLong(step));
    case Type::ULong: return PushUnlessZero(context, cm_push_ulong_const, kxrun::ToULong(step));
    case Type::Real: return PushUnlessZero(context, cm_push_real_const, kxrun::ToReal(step));
    case Type::Double: return PushUnlessZero(context, cm_push_double_const, kxrun::ToDouble(step));
    default: {
      const DecimalValue decimal = kxrun::ToDecimal(step);
      return TESTSIGNDECIMAL(&decimal) == 0 ? Report(context, Message::IllegalForStep)
                                            : cm_push_decimal_const(context, decimal);
    }
  }
}

bool EmitIncrement(CompilerContext& context, const ForLoopState& loop) {
  if (!Load(context, loop.counter) || !cm_expr_end(context)) return false;
  const Type counter = loop.counter.node.type;
  // Without a step, a numeric counter gets the short increment instruction. A counter that merely
  // may be numeric cannot use it and has a long 1 added instead.
  if (!loop.step && IsNumeric(counter)) return cm_increment(context);

  constexpr RunValue kOne = {kRunValueHoldsLong, kRunTypeLong, {.longValue = 1}};
  const RunValue step = loop.step ? loop.step->value : kOne;
  return cm_assign_lvalue(context) &&
         PushStep(context, step, IsNumeric(counter) ? counter : Type{step.type}) &&
         cm_expr_end(context) && cm_addassign(context);
}

bool EmitTest(CompilerContext& context, const ForLoopState& loop) {
  const bool countsDown = loop.step && loop.step->negative;
  // The terminator is loaded first and so is the left operand. Counting up to 3, the test 3 >= 4
  // fails and leaves the loop; counting down, the comparison is reversed. The terminator's code
  // sits inside the loop, so it is evaluated again on each pass.
  return Load(context, loop.terminator) && Load(context, loop.counter) &&
         (countsDown ? cm_expr_le(context) : cm_expr_ge(context)) && cm_expr_end(context) &&
         EmitExitJump(context, InnermostBlock(context), Opcode::JumpIfFalse);
}

}  // namespace

// do

bool cm_beginloop(CompilerContext& context) {
  cm_push_control_block(context).loop_start = CurrentOffset(context);
  return true;
}

bool cm_doloop_begin(CompilerContext& context) {
  cm_begin_rvalue(context);
  return true;
}

bool cm_whilecond(CompilerContext& context) {
  // One field serves all loops, so it has to be read by cm_loopatbegin or cm_loopatend before
  // another loop's condition sets it.
  context.statements.loops_while_true = true;
  return true;
}

bool cm_untilcond(CompilerContext& context) {
  context.statements.loops_while_true = false;
  return true;
}

bool cm_loopatbegin(CompilerContext& context) {
  // Leaving is the opposite of repeating: a while condition leaves when false, an until condition
  // when true. cm_loopatend uses the same flag the other way round.
  const Opcode leave =
      context.statements.loops_while_true ? Opcode::JumpIfFalse : Opcode::JumpIfTrue;
  return CheckCondition(context, Message::LoopConditionNotBoolean) &&
         EmitExitJump(context, InnermostBlock(context), leave);
}

bool cm_condcode(CompilerContext& context) {
  cm_begin_rvalue(context);
  // In a loop tested at its end, continue has to reach the condition, so its jumps land here,
  // before the condition's code.
  LandContinueJumps(context, InnermostBlock(context));
  return true;
}

bool cm_loopatend(CompilerContext& context) {
  const Opcode repeat =
      context.statements.loops_while_true ? Opcode::JumpIfTrue : Opcode::JumpIfFalse;
  return CheckCondition(context, Message::LoopConditionNotBoolean) && CloseLoop(context, repeat);
}

bool cm_endloop(CompilerContext& context) { return CloseLoop(context, Opcode::Jump); }
bool cm_loopatend_error(CompilerContext& context) { return AbandonLoop(context); }
bool cm_endloop_error(CompilerContext& context) { return AbandonLoop(context); }

// exit and continue

bool cm_exit(CompilerContext& context) {
  ControlBlock* loop = cm_find_enclosing_loop(context);
  if (!loop) return Report(context, Message::ExitOutsideLoop);
  // Recorded in the loop's block, not the innermost one, which may belong to an if around the exit
  // and end sooner.
  return EmitExitJump(context, *loop, Opcode::Jump);
}

bool cm_continue(CompilerContext& context) {
  ControlBlock* loop = cm_find_enclosing_loop(context);
  if (!loop) return Report(context, Message::ContinueOutsideLoop);
  // Aimed at the loop's start for now and moved when LandContinueJumps runs. The dereference holds
  // because the search returns only blocks with a loop_start.
  const std::optional<CodeOffset> jump = EmitJump(context, Opcode::Jump, *loop->loop_start);
  if (jump) loop->continue_jumps.push_back(*jump);
  return jump.has_value();
}

// for, which becomes:
//
//          counter = start
//          jump test
//   start: counter += step
//   test:  unless terminator >= counter, jump end
//          body
//          jump start
//   end:

bool cm_for_init(CompilerContext& context) {
  cm_begin_rvalue(context);
  // The counter is compiled aside because its code is needed three times: to assign the start, to
  // add the step and to test the end.
  cm_push_code_buffer(context);
  return cm_ctrlinit(context);
}

bool cm_for_lvalue(CompilerContext& context) {
  ForLoopState& loop = context.statements.for_loop;
  // Replacing the whole state also drops the step of an earlier loop, so a loop without one finds
  // it empty.
  loop = {.counter = TakeSavedValue(context)};
  if (loop.counter.node.is_array) return Report(context, Message::ArrayAsForCounter);
  return CheckNumeric(context, loop.counter.node, Message::IllegalForCounter) &&
         Load(context, loop.counter) && cm_expr_end(context) && cm_assign_lvalue(context);
}

bool cm_for_assign(CompilerContext& context) {
  if (!CheckNumeric(context, cm_last_expr_node(context), Message::IllegalForStart) ||
      !cm_assign(context)) {
    return false;
  }
  const std::optional<CodeOffset> jump = EmitJump(context, Opcode::Jump);
  if (!jump) return false;
  ControlBlock& block = cm_push_control_block(context);
  block.pending_jump = jump;
  // Taken after the jump has been emitted, so it is the offset of the increment. The closing jump
  // returns there, while the pending jump skips it on the first pass.
  block.loop_start = CurrentOffset(context);
  cm_begin_rvalue(context);
  cm_push_code_buffer(context);
  return true;
}

bool cm_for_terminator(CompilerContext& context) {
  ForLoopState& loop = context.statements.for_loop;
  loop.terminator = TakeSavedValue(context);
  const ExprNode& terminator = loop.terminator.node;
  if (!CheckNumeric(context, terminator, Message::IllegalForTerminator)) return false;
  if (!terminator.is_constant && MixesSigns(terminator.type, loop.counter.node.type)) {
    // The result is ignored on purpose of the flow: after this message the loop goes on compiling
    // and the action succeeds.
    Report(context, Message::MixedSignsInFor);
  }
  return true;
}

bool cm_for_step(CompilerContext& context) {
  context.statements.for_loop.step = context.statements.step_literal;
  return true;
}

bool cm_for_startcode(CompilerContext& context) {
  // Moved out before the body is compiled, so that a for loop inside the body can use the same
  // state.
  const ForLoopState loop = std::exchange(context.statements.for_loop, {});
  if (!EmitIncrement(context, loop)) return false;
  // Landed between the increment and the test, so the first pass tests the start value unchanged.
  // For 1 to 3 the body runs with 1, 2 and 3, and the counter ends at 4.
  LandPendingJump(context, InnermostBlock(context));
  if (!EmitTest(context, loop)) return false;
  // Both buffers can go once the increment and the test have copied their code.
  cm_free_code_buffer(context, loop.counter.code);
  cm_free_code_buffer(context, loop.terminator.code);
  cm_end_rvalue(context);
  return true;
}

bool cm_for_endcode(CompilerContext& context) { return CloseLoop(context, Opcode::Jump); }
bool cm_for_endcode_error(CompilerContext& context) { return AbandonLoop(context); }

}  // namespace kxscript
