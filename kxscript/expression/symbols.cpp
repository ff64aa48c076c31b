/*
 * Loads what a name, `this` or `parent` stands for, and pushes a node that describes the value.
 * LoadName tries variables first, then fields of nearby objects, and last treats the name as
 * undefined. Variables, `this` and `parent` take one instruction, emitted through Load, which
 * notes its offset in the node; a nearby field takes the load of its holder and then goes through
 * LoadField.
 */
#include "kxscript/expression/symbols.h"

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/variables.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/members.h"
#include "kxscript/expression/opcode_forms.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::StorageKind;

// In object scope only Own storage is told apart from the rest. In other scopes an alias of a
// global and a reference argument have their own instructions, and all other storage loads as a
// plain local.
OpcodeForms LoadForms(VariableScope scope, StorageKind storage) {
  if (scope == VariableScope::Object) {
    return storage == StorageKind::Own ? KXSCRIPT_OPCODE_FORMS(LoadShared)
                                       : KXSCRIPT_OPCODE_FORMS(LoadSharedAlias);
  }
  switch (storage) {
    case StorageKind::GlobalAlias: return KXSCRIPT_OPCODE_FORMS(LoadLocalAlias);
    case StorageKind::Reference: return KXSCRIPT_OPCODE_FORMS(LoadArgument);
    default: return KXSCRIPT_OPCODE_FORMS(LoadLocal);
  }
}

/// Emits the one instruction that loads what `node` describes, and pushes the node.
bool Load(CompilerContext& context, ExprNode node, Opcode opcode, uint16_t operand = 0) {
  // The offset is kept so that the load can be replaced later. The last lvalue operation is the
  // exact form emitted, such as LoadLocalDouble.
  const std::optional<CodeOffset> offset = cm_emit_pcode(context, context.pcode, opcode, {operand});
  if (!offset) return false;
  node.is_rewritable = true;
  node.load_offset = *offset;
  cm_expr_push(context, node);
  context.expressions.last_lvalue_op = opcode;
  return true;
}

// While var_append_block is set, a field held by `this` is reached through LoadOwner instead of
// LoadThis.
Opcode HolderLoad(const CompilerContext& context, FieldHolder holder) {
  if (holder == FieldHolder::Parent) return Opcode::LoadParent;
  const bool throughThis = holder == FieldHolder::This && !context.declarations.var_append_block;
  return throughThis ? Opcode::LoadThis : Opcode::LoadOwner;
}

// Under full checking an undefined name is an error. Otherwise the variable is declared implicitly
// and loaded after a warning, which relies on Report giving true for warnings.
bool cm_undefined_variable(CompilerContext& context, std::string_view name) {
  if (context.full_check) return Report(context, Message::UndefinedVariable, name);
  const std::optional<kxrun::MemberIndex> index = cm_declare_implicit(context, name);
  return index && Report(context, Message::UndefinedVariableWarning, name) &&
         cm_gen_push_var(context, {CurrentScope(context), *index});
}

bool IsTopLevel(Type systemClass) {
  return systemClass == Type::Window || systemClass == Type::Menu ||
         systemClass == Type::Application;
}

}  // namespace

bool cm_gen_push_var(CompilerContext& context, VariableSlot slot) {
  kxrun::Variable& variable = VariablesOf(context, slot.scope)[slot.index];
  const kxrun::Descriptor descriptor = variable.descriptor;
  ExprNode node = NodeOf(OwnType(context, variable.type));
  node.is_array = descriptor.array;
  node.is_lvalue = true;
  node.scope = descriptor.storage;
  // The bounds are taken from the variable at the end of the alias chain, not from the alias
  // itself.
  if (node.is_array) {
    node.bounds =
        kxrun::FollowAlias(*context.run_object, {context.class_entry, &variable}).variable->bounds;
  }
  // An array loads in the plain form: a local array of doubles uses LoadLocal, a single double
  // LoadLocalDouble.
  const Opcode opcode = LoadForms(slot.scope, descriptor.storage).For(node.type, node.is_array);
  return Load(context, node, opcode, slot.index);
}

bool LoadName(CompilerContext& context, std::string_view name) {
  // While only declarations are compiled, names may refer to what does not exist yet.
  if (context.block_mode == CM_BLOCKS_DECLARATIONS) {
    // Stands in for the real load, with operand 0 and a node that says only that it is an lvalue.
    return Load(context, {.is_lvalue = true}, Opcode::LoadShared);
  }

  std::optional<VariableSlot> slot;
  // False means that the lookup itself failed. A name that is merely not found leaves `slot`
  // empty, and the search goes on with fields, so a variable hides a field of the same name.
  if (!cm_lookup_object(context, name, slot)) return false;
  if (slot) return cm_gen_push_var(context, *slot);

  const std::optional<NearbyField> nearby = FindNearbyField(context, name);
  if (!nearby) return cm_undefined_variable(context, name);
  // The holder is loaded without pushing a node, which is the state that LoadField expects.
  return cm_gen_pcode(context, HolderLoad(context, nearby->holder)) &&
         LoadField(context, nearby->field, name);
}

bool cm_expr_var(CompilerContext& context) {
  return LoadName(context, context.declarations.variable_name);
}

bool cm_expr_this(CompilerContext& context) {
  return Load(context, NodeOf(CurrentClass(context)), Opcode::LoadThis);
}

// The parent's type is the one that the current definition is declared within. Without one, a
// class based on a window, menu or application has no parent and is reported, and any other class
// gets Container.
bool cm_expr_parent(CompilerContext& context) {
  const kxrun::TypeDefinition* definition = CurrentDefinition(context);
  Type parent = definition ? definition->within : Type::None;
  if (parent == Type::None) {
    if (IsTopLevel(kxrun::NearestSystemClass(*context.run_object, CurrentClass(context)))) {
      return Report(context, Message::NoParent);
    }
    parent = Type::Container;
  }
  return Load(context, NodeOf(OwnType(context, parent)), Opcode::LoadParent);
}

}  // namespace kxscript
