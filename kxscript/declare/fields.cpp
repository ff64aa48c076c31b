// The fields of a class, attributes and instance variables alike, and the access to its members.

#include <utility>

#include "kxscript/context.h"
#include "kxscript/declare/bounds.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/types.h"
#include "kxscript/declare/variables.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::Access;

// Block access holds for the members that follow until another keyword replaces it, whereas the
// member access set below serves one member and is then gone.
bool SetBlockAccess(CompilerContext& context, Access access) {
  context.declarations.block_access = access;
  return true;
}

bool SetMemberAccess(CompilerContext& context, Access access) {
  context.declarations.member_access = access;
  return true;
}

// A clash between two attributes has one message. For an instance variable it depends on what
// already bears the name: another instance variable makes it a duplicate, anything else counts as
// hiding an attribute.
Message DuplicateMessage(bool isInstanceVariable, const kxrun::DeclaredField& declared) {
  if (!isInstanceVariable) return Message::DuplicateAttribute;
  return declared.clashesWithInstanceVariable ? Message::DuplicateInstanceVariable
                                              : Message::InstanceVariableHidesAttribute;
}

}  // namespace

bool cm_public_access(CompilerContext& context) { return SetBlockAccess(context, Access::Public); }
bool cm_private_access(CompilerContext& context) {
  return SetBlockAccess(context, Access::Private);
}
bool cm_protected_access(CompilerContext& context) {
  return SetBlockAccess(context, Access::Protected);
}

bool cm_public_member(CompilerContext& context) { return SetMemberAccess(context, Access::Public); }
bool cm_private_member(CompilerContext& context) {
  return SetMemberAccess(context, Access::Private);
}
bool cm_protected_member(CompilerContext& context) {
  return SetMemberAccess(context, Access::Protected);
}

Access cm_member_access(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  // Reading the access consumes the member's own keyword, so this must be called once for each
  // member. In a private block, a member marked public gets Public and the next unmarked one falls
  // back to Private.
  return std::exchange(state.member_access, std::nullopt).value_or(state.block_access);
}

bool cm_readonly_field(CompilerContext& context) {
  context.declarations.field_line.readonly = true;
  return true;
}

bool cm_indirect_field(CompilerContext& context) {
  context.declarations.field_line.indirect = true;
  return true;
}

bool cm_type_fieldname(CompilerContext& context) {
  context.declarations.field_name = gr_get_lex_ident(context.parser);
  return true;
}

// Fills in what the line and the block say about a field, then declares it in defined_type. The
// line's keywords are read but not cleared, so several fields on one line share them;
// cm_process_field clears them at the end.
bool cm_add_type_field(CompilerContext& context, kxrun::Variable field) {
  DeclarationState& state = context.declarations;
  field.readonly = state.field_line.readonly;
  field.indirect = state.field_line.indirect;
  // This replaces the category that the field's type gave it, so an indirect field is Computed
  // whatever its type.
  if (field.indirect) field.descriptor.category = kxrun::ValueCategory::Computed;
  field.descriptor.access = cm_member_access(context);
  field.descriptor.objectLevel = state.var_append_block;

  // The field is moved into the declaration below, so the name is copied first for a possible
  // message.
  const std::string name = field.name;
  const kxrun::DeclaredField declared = kxrun::DeclareField(
      *context.run_object, *context.class_entry, *state.defined_type, std::move(field));
  // A failed declaration empties last_field, so cm_last_field gives null instead of the field
  // before.
  state.last_field = declared ? std::optional(declared.index) : std::nullopt;
  if (declared.status == kxrun::Declared::Status::Full) return ReportOverflow(context);
  return declared || Report(context, DuplicateMessage(state.var_append_block, declared), name);
}

kxrun::Variable* cm_last_field(CompilerContext& context) {
  const DeclarationState& state = context.declarations;
  // The index counts within defined_type, so it is meaningful only while that is still the type
  // that took the field.
  return state.last_field ? &state.defined_type->fields[*state.last_field] : nullptr;
}

bool cm_type_fielddecl(CompilerContext& context) {
  const DeclarationState& state = context.declarations;
  return cm_add_type_field(context, MakeVariable(context, state.field_name, state.pending_type));
}

bool cm_type_arraydecl(CompilerContext& context) {
  const PendingType element = TakeElementType(context);
  // When the bounds can't be described, a message is already recorded and the field is not
  // declared.
  const std::optional<kxrun::ArrayDescriptor> bounds = cm_arraydef(context);
  return bounds && cm_add_type_field(context, MakeVariable(context, context.declarations.field_name,
                                                           element, bounds));
}

bool cm_process_field(CompilerContext& context) {
  // The exchange gives the next line a fresh start even if this one is reported. An indirect line
  // needs templates; a line without the keyword passes either way.
  const FieldLine line = std::exchange(context.declarations.field_line, {});
  return !line.indirect || line.has_templates || Report(context, Message::InvalidIndirectAttribute);
}

}  // namespace kxscript
