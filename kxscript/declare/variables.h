// Declaring variables: locals, shared and global variables, and aliases of globals.
#pragma once

#include <optional>
#include <string_view>

#include "kxscript/declare/declaration_state.h"

namespace kxscript {

struct CompilerContext;

/// A variable in storage of its own, as the class being compiled would hold it.
kxrun::Variable MakeVariable(const CompilerContext& context, std::string_view name,
                             const PendingType& type,
                             std::optional<kxrun::ArrayDescriptor> bounds = {});

/// Declares a variable in the current scope, as the pending keywords say. Nothing after a message.
std::optional<kxrun::MemberIndex> cm_declare_variable(CompilerContext& context,
                                                      std::string_view name,
                                                      const PendingType& type);

/// Declares `variable` in the current scope as an alias of the global of its name. Nothing after a
/// message; a name that the scope already has is reported as a duplicate variable.
std::optional<kxrun::MemberIndex> cm_declare_global_alias(CompilerContext& context,
                                                          kxrun::Variable variable);

/// Declares an undefined name as an untyped variable. Nothing after a message.
std::optional<kxrun::MemberIndex> cm_declare_implicit(CompilerContext& context,
                                                      std::string_view name);

/// Declares the hidden variable of a cursor or a procedure, which among instance variables is a
/// field. `statement` is its declaration.
bool cm_declare_sql_variable(CompilerContext& context, std::string_view name, Type type,
                             kxrun::ConstantRef statement);

/// The variable that was declared last; null when that declared none. Valid until the next one.
kxrun::Variable* cm_last_var(CompilerContext& context);

}  // namespace kxscript
