/*
 * Tracks what the compiled code will leave on the run-time stack and decides which buffer that
 * code goes to. Code that emits instructions pushes and pops nodes here; cm_expr_end moves the top
 * one to last_node, after generating pending attribute calls when the expression is read. Opening
 * a call context while an attribute is pending swaps context.pcode for a scratch buffer, and
 * closing that context swaps it back. Contexts and buffers must therefore be closed in the reverse
 * order of opening.
 */
#include "kxscript/expression/expression_stack.h"

#include <algorithm>
#include <utility>

#include "kernel/saturate.h"
#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/expression/indirect.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

constexpr uint16_t kScratchCodeStep = 50;
constexpr uint16_t kScratchLineStep = 5;

void TraceNode(const CompilerContext& context, std::string_view format, const ExprNode& node) {
  kxcore::Trace(context.debug, TraceLevel::Actions, format, node.type, node.is_lvalue);
}

// Freed buffers are used again before a new one is made. A deque does not move its elements when
// it grows at the end, so the pointers in buffer_stack and free_buffers stay valid; a vector would
// break them.
PcodeBuffer* TakeScratchBuffer(ExpressionState& state) {
  if (state.free_buffers.empty()) {
    std::pmr::memory_resource* memory = state.scratch_buffers.get_allocator().resource();
    return &state.scratch_buffers.emplace_back(
        kxrun::NewCodeBuffer(kScratchCodeStep, kScratchLineStep, memory));
  }
  PcodeBuffer* buffer = state.free_buffers.back();
  state.free_buffers.pop_back();
  return buffer;
}

void Empty(CallContext& call) {
  call.arguments.clear();
  call.lvalue_stack.clear();
  call.subscript_count = 0;
  call.buffer_pushed = false;
}

}  // namespace

void cm_expr_push(CompilerContext& context, const ExprNode& node) {
  TraceNode(context, "Pushing type = %d, Lvalue = %d\n", node);
  auto& stack = context.expressions.expr_stack;
  stack.push_back(node);
  RaiseMaxDepth(context, stack.size());
}

// The mark only rises, and a depth above 65535 is held at 65535 instead of wrapping to a small
// number.
void RaiseMaxDepth(CompilerContext& context, size_t depth) {
  if (!context.pcode) return;
  context.pcode->max_depth = std::max(context.pcode->max_depth, kernel::Saturate<uint16_t>(depth));
}

ExprNode cm_expr_pop(CompilerContext& context) {
  auto& stack = context.expressions.expr_stack;
  if (stack.empty()) return {};
  const ExprNode node = stack.back();
  stack.pop_back();
  TraceNode(context, "Popping type = %d, Lvalue = %d \n", node);
  return node;
}

ExprNode cm_expr_peek(CompilerContext& context, size_t below) {
  const auto& stack = context.expressions.expr_stack;
  if (below >= stack.size()) return {};
  // Counts from the top: with three nodes, `below` = 1 reads index 3 - 1 - 1 = 1. The check above
  // keeps the unsigned subtraction from wrapping.
  const ExprNode& node = stack[stack.size() - 1 - below];
  TraceNode(context, "Getting stack node: type = %d, Lvalue = %d \n", node);
  return node;
}

ExprNode& cm_last_expr_node(CompilerContext& context) { return context.expressions.last_node; }

// Only a class type has a record. For other types it is null, which NodeOf turns back into
// kNoEntry.
TypeRef TypeOf(CompilerContext& context, const ExprNode& node) {
  if (!kxrun::IsClassType(node.type)) return {nullptr, node.type};
  return {context.run_object->Record(node.class_index), node.type};
}

ExprNode NodeOf(TypeRef type) {
  return {.type = type.type, .class_index = type.record ? type.record->index() : kxrun::kNoEntry};
}

std::string_view TypeName(CompilerContext& context, const ExprNode& node) {
  return kxrun::NameOf(*context.run_object, TypeOf(context, node));
}

// This is a flag and not a count, so the end of an inner pair also ends an outer one.
void cm_begin_rvalue(CompilerContext& context) {
  kxcore::Trace(context.debug, TraceLevel::Actions, "cm_begin_rvalue\n");
  context.expressions.rvalue_flag = true;
}

void cm_end_rvalue(CompilerContext& context) {
  kxcore::Trace(context.debug, TraceLevel::Actions, "cm_end_rvalue\n");
  context.expressions.rvalue_flag = false;
}

bool IsValueWanted(const CompilerContext& context) {
  return context.expressions.rvalue_flag || context.expressions.call_context_depth > 0;
}

void cm_set_last_lvalue_op(CompilerContext& context, Opcode opcode) {
  kxcore::Trace(context.debug, TraceLevel::Actions, "cm_set_last_lvalue_op: %d\n", opcode);
  context.expressions.last_lvalue_op = opcode;
}

Opcode cm_get_last_lvalue_op(CompilerContext& context) {
  const Opcode opcode = context.expressions.last_lvalue_op;
  kxcore::Trace(context.debug, TraceLevel::Actions, "cm_get_last_lvalue_op: %d\n", opcode);
  return opcode;
}

bool cm_assignlhs_expr(CompilerContext& context) {
  kxcore::Trace(context.debug, TraceLevel::Actions, "cm_assignlhs_expr\n");
  context.expressions.lhs_flag = true;
  return true;
}

bool cm_expr_end(CompilerContext& context) {
  const kxcore::TraceScope trace(context.debug, TraceLevel::Actions, "cm_expr_end");
  ExpressionState& state = context.expressions;
  // Read and cleared in one step, so that the mark set by cm_assignlhs_expr covers one expression
  // and not the value after it.
  const bool isTarget = std::exchange(state.lhs_flag, false);
  // A target that is still pending keeps its node and its place in lvalue_stack: its set call
  // needs the value that follows, and cm_gen_indirect_assign completes it.
  if (!HasPendingAttribute(context)) {
    state.last_node = cm_expr_pop(context);
  } else if (!isTarget) {
    if (!cm_gen_pending_attributes(context)) return false;
    state.last_node = cm_expr_pop(context);
    // GenerateAccessorCall leaves a node of the object's class, which does not describe the value
    // read.
    state.last_node.type = Type::Any;
  }
  return true;
}

bool cm_expr_pushcontext(CompilerContext& context) {
  ExpressionState& state = context.expressions;
  // Asked before the depth rises, because HasPendingAttribute looks at the current context.
  const bool forAttribute = HasPendingAttribute(context);
  // With only the statement's context, the size is 1 and the depth goes from 0 to 1, so a second
  // context is added. Later lists at that depth reuse it.
  if (++state.call_context_depth == state.call_context_stack.size()) {
    state.call_context_stack.emplace_back(state.call_context_stack.get_allocator().resource());
  }
  // A reused context still holds its last list. call() is looked up afresh, since growth may have
  // moved the contexts.
  Empty(state.call());
  state.call().buffer_pushed = forAttribute;
  if (forAttribute) cm_push_code_buffer(context);
  return true;
}

PcodeBuffer* cm_expr_popcontext(CompilerContext& context) {
  ExpressionState& state = context.expressions;
  // Depth 0 is the statement's own context, which is never closed.
  if (state.call_context_depth == 0) return nullptr;
  const bool bufferPushed = state.call().buffer_pushed;
  --state.call_context_depth;
  return bufferPushed ? cm_pop_code_buffer(context) : nullptr;
}

void cm_push_code_buffer(CompilerContext& context) {
  context.expressions.buffer_stack.push_back(context.pcode);
  context.pcode = TakeScratchBuffer(context.expressions);
}

PcodeBuffer* cm_pop_code_buffer(CompilerContext& context) {
  auto& stack = context.expressions.buffer_stack;
  if (stack.empty()) return nullptr;
  PcodeBuffer* scratch = std::exchange(context.pcode, stack.back());
  stack.pop_back();
  return scratch;
}

// A buffer may be freed once for each time it is taken; listed twice, it would be handed to two
// users at once. Its greatest depth returns to 0, or the next code would inherit it.
void cm_free_code_buffer(CompilerContext& context, PcodeBuffer* buffer) {
  if (!buffer) return;
  buffer->code.clear();
  buffer->lines.clear();
  buffer->code_capacity = buffer->code_step;
  buffer->line_capacity = buffer->line_step;
  buffer->max_depth = 0;
  context.expressions.free_buffers.push_back(buffer);
}

void UnwindExpressions(CompilerContext& context) {
  ExpressionState& state = context.expressions;
  while (!state.buffer_stack.empty()) cm_free_code_buffer(context, cm_pop_code_buffer(context));
  state.expr_stack.clear();
  // The depth is reset first, so that call() is the statement's context when it is emptied.
  state.call_context_depth = 0;
  Empty(state.call());
  state.lhs_flag = false;
  context.declarations.DropUnfinished();
}

}  // namespace kxscript
