// The names of routines and events, which wait on a stack until their header or call is complete.
#pragma once

#include <optional>

#include "kxscript/declare/declaration_state.h"
#include "kxscript/messages.h"

namespace kxscript {

struct CompilerContext;

/// Takes the name that was read last.
QualifiedName cm_pop_name(CompilerContext& context);

/// Whether the class being compiled is of the qualifier's class. If not, reports that the qualifier
/// is no class, or `notAncestor`.
bool CheckQualifier(CompilerContext& context, const Qualifier& qualifier, Message notAncestor);

}  // namespace kxscript
