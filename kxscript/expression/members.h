// The dot operator.
#pragma once

#include <string_view>

#include "kxrun/lookups.h"
#include "kxscript/expression/expression_state.h"

namespace kxscript {

struct CompilerContext;

/// Whether a dot may follow `object`; reports why not.
bool CheckDotOperand(CompilerContext& context, const ExprNode& object);

/// Whether anything may follow a dot after `object`, because this compile does not check names.
bool IsUncheckedObject(const CompilerContext& context, const ExprNode& object);

/// Reaches a field of the object on top of the run-time stack, whose node has been popped, and
/// pushes the field's node. An indirect field becomes a pending attribute.
bool LoadField(CompilerContext& context, const kxrun::FieldRef& field, std::string_view name);

}  // namespace kxscript
