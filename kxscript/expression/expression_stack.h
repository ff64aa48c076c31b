// The compile-time mirror of the run-time stack, and the stacks of call contexts and code buffers.
// The actions cm_expr_end and cm_expr_pushcontext may be called like any function here.
#pragma once

#include <cstddef>
#include <string_view>

#include "kxscript/expression/expression_state.h"

namespace kxscript {

struct CompilerContext;

/// Pushes a node and raises the current buffer's greatest depth.
void cm_expr_push(CompilerContext& context, const ExprNode& node);
/// Notes that the current buffer's code needs a run-time stack of that depth.
void RaiseMaxDepth(CompilerContext& context, size_t depth);
/// An empty stack gives an untyped node, here and in cm_expr_peek.
ExprNode cm_expr_pop(CompilerContext& context);
/// The node `below` places under the top.
ExprNode cm_expr_peek(CompilerContext& context, size_t below = 0);
/// The node of the expression that ended last.
ExprNode& cm_last_expr_node(CompilerContext& context);

/// A node's type with the class record in whose numbering it is given.
TypeRef TypeOf(CompilerContext& context, const ExprNode& node);
/// The node of a computed value of that type.
ExprNode NodeOf(TypeRef type);
/// The name of a node's type, for messages.
std::string_view TypeName(CompilerContext& context, const ExprNode& node);

/// Between these two, what is compiled is a value and not a target.
void cm_begin_rvalue(CompilerContext& context);
void cm_end_rvalue(CompilerContext& context);
/// Whether what is being compiled is a value: in an rvalue, or in a list of an outer expression.
bool IsValueWanted(const CompilerContext& context);

/// Notes what the reference being compiled ends with: `Field`, `Element`, or `CallGlobal` for a
/// call of any kind. Only a call makes a statement.
void cm_set_last_lvalue_op(CompilerContext& context, Opcode opcode);
Opcode cm_get_last_lvalue_op(CompilerContext& context);

/// Closes the innermost call context. Returns the scratch buffer that it had started for a pending
/// attribute, which is now the caller's to free; else null.
PcodeBuffer* cm_expr_popcontext(CompilerContext& context);

/// Saves the current code buffer and makes an empty scratch buffer current.
void cm_push_code_buffer(CompilerContext& context);
/// Makes the saved buffer current again. Returns the scratch buffer, which is the caller's to free,
/// or null when no buffer is saved.
PcodeBuffer* cm_pop_code_buffer(CompilerContext& context);
/// Lets a scratch buffer be used again; null is ignored. One that is never freed lasts until the
/// parse ends.
void cm_free_code_buffer(CompilerContext& context, PcodeBuffer* buffer);

/// Drops all that a failed statement has left: scratch buffers, call contexts, nodes, pending
/// attributes, names of unfinished calls and keywords of an unfinished declaration.
void UnwindExpressions(CompilerContext& context);

}  // namespace kxscript
