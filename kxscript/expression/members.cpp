/*
 * Compiles the dot operator. The parser first stores the name after the dot in the expression
 * state, and cm_expr_dot then pops the object's node and looks that name up in the object's type,
 * so the name must be stored before the dot is handled. A declared field goes to LoadField, which
 * emits its load or, when the field is indirect, begins an attribute. If there is no such field,
 * the dynamic templates of the type are tried before the name is reported as incompatible.
 */
#include "kxscript/expression/members.h"

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/indirect.h"
#include "kxscript/expression/opcode_forms.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

// Builds the constant that LoadFieldReference refers to. For a field of a system type the name
// keeps its default, so the number alone identifies it. Returns nothing if any constant or the
// class reference cannot be added.
std::optional<kxrun::ConstantRef> AddFieldReference(CompilerContext& context,
                                                    const kxrun::FieldRef& field) {
  kxrun::FieldConstant reference{.number = field.number};
  // The layout of a user's class may change, so its field is also named, and the class noted as
  // one that this object depends on.
  if (kxrun::OriginOf(field.owner.type) != kxrun::TypeOrigin::System) {
    const TypeRef outermost = kxrun::OutermostClass(*context.run_object, field.owner);
    if (!cm_class_reference(context, outermost)) return std::nullopt;
    const std::optional<kxrun::ConstantRef> name = AddTextConstant(context, field.field->name);
    if (!name) return std::nullopt;
    reference.name = *name;
  }
  return cm_add_constant(context, kxrun::ConstantKind::FieldReference, kxrun::BytesOf(reference));
}

// Emits two instructions, the load of the reference and the access, and pushes the node only once
// both are in the code. The last lvalue operation is the plain Field whatever form was emitted: a
// decimal field gives FieldDecimal and an array of decimals gives Field, but both are noted as
// Field.
bool cm_gen_field_load(CompilerContext& context, const kxrun::FieldRef& field) {
  ExprNode node = NodeOf({field.owner.record, field.field->type});
  node.is_array = field.field->descriptor.array;
  node.is_lvalue = true;
  node.bounds = field.field->bounds;

  const std::optional<kxrun::ConstantRef> reference = AddFieldReference(context, field);
  const Opcode access = KXSCRIPT_OPCODE_FORMS(Field).For(node.type, node.is_array);
  if (!reference || !cm_gen_pcode(context, Opcode::LoadFieldReference, WideOperand(*reference)) ||
      !cm_gen_pcode(context, access)) {
    return false;
  }
  cm_expr_push(context, node);
  cm_set_last_lvalue_op(context, Opcode::Field);
  return true;
}

}  // namespace

// Arrays are refused first because an array's node carries the type of its elements, so an array
// of objects would otherwise pass as an object. Type Any is let through here; cm_expr_dot turns it
// down itself.
bool CheckDotOperand(CompilerContext& context, const ExprNode& object) {
  if (object.is_array) return Report(context, Message::IllegalUseOfArray);
  if (object.type == Type::None) return Report(context, Message::DotOnUndeterminedType);
  if (object.type == Type::Untyped || object.type == Type::Any) return true;
  const bool isObject = kxrun::IsClassType(object.type) &&
                        !kxrun::IsEnumeration(*context.run_object, TypeOf(context, object));
  return isObject || Report(context, Message::InvalidDotOperand, TypeName(context, object));
}

bool IsUncheckedObject(const CompilerContext& context, const ExprNode& object) {
  return object.type == Type::Untyped &&
         (!context.full_check || context.block_mode == CM_BLOCKS_DECLARATIONS);
}

bool LoadField(CompilerContext& context, const kxrun::FieldRef& field, std::string_view name) {
  if (!field.field->indirect) return cm_gen_field_load(context, field);
  return BeginAttribute(context,
                        {.owner = field.owner, .templates = field.field->templates, .name = name});
}

bool cm_expr_typefield(CompilerContext& context) {
  context.expressions.field_name = gr_get_lex_ident(context.parser);
  return true;
}

bool cm_expr_dot(CompilerContext& context) {
  const std::string_view name = context.expressions.field_name;
  const ExprNode object = cm_expr_pop(context);
  if (!CheckDotOperand(context, object)) return false;
  if (object.type == Type::Any) return Report(context, Message::DotOnUndeterminedType);
  if (IsUncheckedObject(context, object)) {
    // What a call on such an object returns is no variable, but a field of it is.
    cm_expr_push(context, {.is_lvalue = true});
    // No code is emitted for the field. The pushed node takes the place of the popped object, so
    // that the rest of the expression finds one operand.
    cm_set_last_lvalue_op(context, Opcode::Field);
    return true;
  }

  kxrun::RunObject& run = *context.run_object;
  const TypeRef type = TypeOf(context, object);
  if (const auto field = kxrun::FindField(run, type, name, CurrentClass(context))) {
    // Only a field that is loaded directly needs the object's dynamic attributes settled first,
    // and its load is not emitted if that fails.
    return (field->field->indirect || SettleDynamicAttributes(context, object)) &&
           LoadField(context, *field, name);
  }
  // Reached only when no declared field has the name, so a declared field hides a dynamic
  // attribute of the same name.
  const std::optional<kxrun::DynamicTemplates> dynamic = kxrun::FindDynamicTemplates(run, type);
  if (!dynamic) return Report(context, Message::IncompatibleField, name, TypeName(context, object));
  return BeginAttribute(
      context,
      {.owner = dynamic->owner, .templates = dynamic->templates, .is_dynamic = true, .name = name});
}

}  // namespace kxscript
