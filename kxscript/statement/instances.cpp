// create and destroy.
#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

bool CheckCreatable(CompilerContext& context, TypeRef type, std::string_view name) {
  kxrun::RunObject& run = *context.run_object;
  // Enumerations and structures are class types as well, but create does not apply to them, nor to
  // an unresolved type.
  if (type.type == Type::None || kxrun::IsEnumeration(run, type) || kxrun::IsStructure(run, type)) {
    return Report(context, Message::IllegalCreateType, name);
  }
  const TypeRef within = kxrun::EnclosingClass(run, type);
  // A class without an enclosing class can be created anywhere, one with an enclosing class from
  // that class alone. The current class is resolved first, so that both sides are compared in the
  // same form.
  return within.type == Type::None || within == kxrun::Resolve(run, CurrentClass(context)) ||
         Report(context, Message::CreateOutsideWithinClass, name);
}

// Accepts scalars only: class types other than enumerations, handles, and dynamic types, whose
// actual content is not known while compiling.
bool MayBeInstance(CompilerContext& context, const ExprNode& node) {
  if (node.is_array) return false;
  if (kxrun::IsClassType(node.type)) {
    return !kxrun::IsEnumeration(*context.run_object, TypeOf(context, node));
  }
  return node.type == Type::Handle || kxrun::ClassOf(node.type) == kxrun::TypeClass::Dynamic;
}

}  // namespace

bool cm_create_expr(CompilerContext& context) {
  const kxcore::TraceScope scope(context.debug, TraceLevel::Actions, "cm_create_expr");
  const std::string_view name = gr_get_lex_ident(context.parser);
  const std::optional<Type> type = cm_lookup_class(context, name);
  if (!type || !CheckCreatable(context, OwnType(context, *type), name)) return false;

  // The name must become a constant first, because the create record refers to it by its constant
  // reference.
  const std::optional<kxrun::ConstantRef> nameConstant = AddTextConstant(context, name);
  if (!nameConstant) return false;
  const std::optional<kxrun::ConstantRef> record =
      cm_add_constant(context, kxrun::ConstantKind::Create,
                      kxrun::BytesOf(kxrun::CreateConstant{*nameConstant, *type}));
  // Classes with an external constructor need an instruction of their own, though both
  // instructions take the same record as operand.
  const Opcode create = kxrun::HasExternalConstructor(*context.run_object, OwnType(context, *type))
                            ? Opcode::CreateExternal
                            : Opcode::Create;
  if (!record || !cm_gen_pcode(context, create, WideOperand(*record))) return false;
  // Describes the new instance to the expression that contains the create. The type goes together
  // with the index of the current class, in whose terms it was looked up.
  cm_expr_push(context, {.type = *type, .class_index = context.class_entry->index()});
  return cm_expr_end(context);
}

bool cm_destroy(CompilerContext& context) {
  const kxcore::TraceScope scope(context.debug, TraceLevel::Actions, "cm_destroy");
  const ExprNode& node = cm_last_expr_node(context);
  if (!MayBeInstance(context, node)) {
    return Report(context, Message::IllegalDestroyType, TypeName(context, node));
  }
  // Needs no operand, as the instance is the value that the preceding expression left on the
  // stack.
  return cm_gen_pcode(context, Opcode::Destroy);
}

}  // namespace kxscript
