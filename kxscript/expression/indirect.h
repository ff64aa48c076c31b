// Indirect attributes: fields, and unknown names of dynamic classes, whose uses become calls.
#pragma once

#include "kxscript/expression/expression_state.h"

namespace kxscript {

struct CompilerContext;

/// Whether the reference being compiled ends in an attribute whose call is still to come.
bool HasPendingAttribute(CompilerContext& context);

/// The template for the present role of `attribute`; null when it names no function.
const kxrun::AccessorTemplate* TemplateOf(const PendingAttribute& attribute);

/// Makes `attribute` pending and pushes a node for the object whose function it will call. The
/// object is on the run-time stack and its own node has been popped.
bool BeginAttribute(CompilerContext& context, const PendingAttribute& attribute);

/// Gives the pending attribute the subscripts of the innermost call context, and closes that.
bool SubscriptAttribute(CompilerContext& context);

/// Generates the calls of all pending attributes. The top node is then that of their result.
bool cm_gen_pending_attributes(CompilerContext& context);

/// Before a declared member of `object`, whose node has been popped, is used: if the object is the
/// value of a dynamic attribute, generates the calls that yield it.
bool SettleDynamicAttributes(CompilerContext& context, const ExprNode& object);

/// Completes an assignment to the pending attribute. cm_expr_pushcontext was called before the
/// value, which has just ended; this closes that context, calls the set function and ends the
/// expression.
bool cm_gen_indirect_assign(CompilerContext& context);

}  // namespace kxscript
