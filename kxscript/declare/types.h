// What other actions need of type references and type definitions.
#pragma once

#include <optional>
#include <string_view>

#include "kxscript/declare/declaration_state.h"

namespace kxscript {

struct CompilerContext;

/// The name of the type whose heading is being read, else that of the class being compiled.
std::string_view cm_current_type_name(const CompilerContext& context);

/// The result type that a routine header names; warns of a decimal's precision.
Type TakeReturnType(CompilerContext& context);

/// The element type of an array being declared; warns of a blob's fixed length and drops it.
PendingType TakeElementType(CompilerContext& context);

/// Between these two, declarations add members to the class being compiled.
void cm_open_append_block(CompilerContext& context);
void CloseAppendBlock(CompilerContext& context);

/// Declares the type whose heading has been read and makes it the one being defined.
bool cm_declare_type(CompilerContext& context, kxrun::DefinitionKind kind);

/// The access of the member being declared: that of its own keyword, else that of the block.
kxrun::Access cm_member_access(CompilerContext& context);

/// Adds a field to the type being defined. A duplicate is only warned of.
bool cm_add_type_field(CompilerContext& context, kxrun::Variable field);

/// The field that was declared last; null when that declared none. Valid until the next one.
kxrun::Variable* cm_last_field(CompilerContext& context);

}  // namespace kxscript
