// The headings and ends of type definitions, and the blocks that add members to a class.

#include <utility>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/types.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

/// The type after `from` or `within`. One that was let pass unchecked counts as none.
Type NamedRelative(const DeclarationState& state) {
  return state.pending_type.type == Type::Untyped ? Type::None : state.pending_type.type;
}

/// Whether `type` descends from an earlier declaration of the type being defined.
bool DescendsFromDefinedType(const CompilerContext& context, Type type) {
  // Without an earlier declaration nothing can descend from the type yet, and the answer is no.
  const auto* earlier = context.class_entry->Definition(context.declarations.defined_name);
  return earlier && kxrun::IsKindOf(*context.run_object, OwnType(context, type),
                                    OwnType(context, earlier->type));
}

}  // namespace

// The name being defined is set from cm_typedef_name until cm_declare_type clears it. Outside that
// span the class being compiled gives its name.
std::string_view cm_current_type_name(const CompilerContext& context) {
  const std::string_view defined = context.declarations.defined_name;
  return defined.empty() ? kxrun::NameOf(*context.run_object, CurrentClass(context)) : defined;
}

bool cm_global_type(CompilerContext& context) {
  context.declarations.type_scope = DeclarationScope::Global;
  return true;
}

bool cm_system_type(CompilerContext& context) {
  context.declarations.type_scope = DeclarationScope::System;
  return true;
}

bool cm_typedef_name(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.defined_name = gr_get_lex_ident(context.parser);
  state.block_access = kxrun::Access::Public;
  // Both relatives are cleared so that a heading without `from` or `within` does not take over
  // those of the type before.
  state.ancestor = state.within = Type::None;
  return true;
}

bool cm_parent_type(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  const std::string_view name = state.pending_type.type_decl;
  state.ancestor = NamedRelative(state);
  if (state.ancestor == Type::None) return true;
  // Either case would close a circle of ancestors. If A is declared early and B descends from A, a
  // later definition of A from B is refused. The comparison of names also catches a type that is
  // its own parent when it has no earlier declaration.
  if (name == state.defined_name || DescendsFromDefinedType(context, state.ancestor)) {
    return Report(context, Message::IllegalParentType, name);
  }
  return !kxrun::IsEnumeration(*context.run_object, OwnType(context, state.ancestor)) ||
         Report(context, Message::EnumeratedParent, name);
}

bool cm_nested_type(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.within = NamedRelative(state);
  if (state.within == Type::None) return true;
  const kxrun::TypeDefinition* outer = context.class_entry->Definition(state.within);
  // The outer type must be defined in the current class entry. It is compared by name because the
  // type being defined need not have been declared yet.
  const bool legal = outer && outer->name != state.defined_name &&
                     outer->kind != kxrun::DefinitionKind::Enumeration;
  return legal || Report(context, Message::IllegalWithinType, state.pending_type.type_decl);
}

// Turns the heading gathered in the state into a definition. The parent and the outer type must
// have been checked by then, since they are passed on as they are.
bool cm_declare_type(CompilerContext& context, kxrun::DefinitionKind kind) {
  DeclarationState& state = context.declarations;
  kxrun::TypeDefinition* definition =
      context.class_entry->DeclareType(state.defined_name, kind, state.ancestor, state.within);
  if (!definition) return ReportOverflow(context);

  // This has to read the scope before the exchange further down sets it back to Ordinary.
  definition->system = state.type_scope == DeclarationScope::System;
  state.defined_type = definition;
  state.defined_name = {};
  // In a block of forward references the class being compiled stays the same, because the types
  // there are only announced.
  if (!state.forward_ref_block) context.class_type = definition->type;
  // A forward reference to a class leaves its members alone, while a full definition starts
  // without any. An enumeration is emptied in both cases.
  if (!state.forward_ref_block || kind == kxrun::DefinitionKind::Enumeration) {
    context.class_entry->ClearMembers(*definition);
  }
  // The exchange makes the scope count for this type alone. A global or system type is published,
  // and the next one is ordinary unless its heading says otherwise.
  if (std::exchange(state.type_scope, DeclarationScope::Ordinary) != DeclarationScope::Ordinary) {
    kxrun::PublishType(*context.run_object, *context.class_entry, *definition);
  }
  return true;
}

bool cm_typedef_decl(CompilerContext& context) {
  return cm_declare_type(context, kxrun::DefinitionKind::Class);
}

bool cm_typedef_process(CompilerContext& context) {
  context.declarations.block_access = kxrun::Access::Public;
  return true;
}

// Directs the members that follow to the current holder instead of a type being defined. A caller
// that wants the forward block must set proto_append_block afterwards, as it is cleared here.
void cm_open_append_block(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.var_append_block = true;
  state.proto_append_block = false;
  state.defined_type = &CurrentHolder(context);
  state.block_access = kxrun::Access::Public;
}

void CloseAppendBlock(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  // Both flags go together, so this ends either kind of block. With them off, CurrentBlock answers
  // TypeDefinition again.
  state.var_append_block = state.proto_append_block = false;
  state.block_access = kxrun::Access::Public;
}

bool cm_begin_var_append_block(CompilerContext& context) {
  cm_open_append_block(context);
  return true;
}

bool cm_end_var_append_block(CompilerContext& context) {
  CloseAppendBlock(context);
  return true;
}

}  // namespace kxscript
