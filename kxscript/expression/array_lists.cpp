// Lists of values in braces. While one is read, a single node stands for all its elements so far.

#include "kxscript/expression/array_lists.h"

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/parse/actions.h"
#include "kxscript/statement/assignment.h"

namespace kxscript {
namespace {

/// The type of a list of `earlier` elements and the `newest` one; nothing when they do not mix.
std::optional<TypeRef> CommonElementType(kxrun::RunObject& run, TypeRef earlier, TypeRef newest) {
  // When either side is dynamic the newest type wins: an Int after an any element makes the list
  // Int so far, and an any element after an Int makes it Any.
  if (IsDynamic(earlier.type) || IsDynamic(newest.type)) return newest;
  if (IsNumeric(earlier.type) && IsNumeric(newest.type)) {
    // Unlike in arithmetic, 16-bit types are not widened first.
    return TypeRef{nullptr, CommonNumericType(earlier.type, newest.type)};
  }
  if (!kxrun::IsClassType(earlier.type)) {
    return earlier.type == newest.type ? std::optional(earlier) : std::nullopt;
  }
  // Just the earlier type is known to be a class here, so None also has to cover a newest type
  // that shares no ancestor with it.
  const TypeRef common = kxrun::CommonAncestor(run, earlier, newest);
  return common.type == Type::None ? std::nullopt : std::optional(common);
}

}  // namespace

bool cm_gen_array_value(CompilerContext& context, Type elementType, uint16_t count) {
  const kxrun::Descriptor descriptor{.typeArgument = cm_type_storage_code(context, elementType),
                                     .category = cm_type_category(context, elementType)};
  const kxrun::ArrayListConstant list{descriptor.Word(), elementType};
  const auto constant =
      cm_add_constant(context, kxrun::ConstantKind::ArrayList, kxrun::BytesOf(list));
  if (!constant || !cm_gen_pcode(context, Opcode::BuildArray, WideOperand(*constant, count))) {
    return false;
  }
  ExprNode array = NodeOf(OwnType(context, elementType));
  array.is_array = true;
  // The bound equals the count, so a list of three elements has the value 3.
  array.bounds = {.kind = kxrun::BoundsKind::UpperBound, .value = count};
  cm_expr_push(context, array);
  return true;
}

// Opens the expression context that cm_expr_arraylist closes once the list is built.
bool cm_init_arraylist(CompilerContext& context) { return cm_expr_pushcontext(context); }

bool cm_add_exprarg(CompilerContext& context) {
  ++context.expressions.call().subscript_count;
  return true;
}

bool cm_arraylist_arg(CompilerContext& context) {
  const ExprNode element = cm_last_expr_node(context);
  if (!cm_gen_convert(context, element, kTopOfStack)) return false;
  // Hands on just the type and class, so the node for the list does not pass for an lvalue or an
  // array as its element might.
  cm_expr_push(context, {.type = element.type, .class_index = element.class_index});
  return !element.is_array || Report(context, Message::NestedArrayList);
}

bool cm_arraylist_arg_process(CompilerContext& context) {
  // The newest node is on top. Swapping the two pops would change the result for dynamic types and
  // the order of the names in the message.
  const ExprNode newest = cm_expr_pop(context);
  const ExprNode earlier = cm_expr_pop(context);
  const std::optional<TypeRef> common =
      CommonElementType(*context.run_object, TypeOf(context, earlier), TypeOf(context, newest));
  if (!common) {
    return Report(context, Message::IncompatibleArrayList, TypeName(context, earlier),
                  TypeName(context, newest));
  }
  cm_expr_push(context, NodeOf(*common));
  return true;
}

bool cm_expr_arraylist(CompilerContext& context) {
  const kxcore::TraceScope trace(context.debug, TraceLevel::Actions, "cm_expr_arraylist");
  const uint16_t count = context.expressions.call().subscript_count;
  // One node stands for all elements, but BuildArray needs them on the run-time stack together, so
  // their number is added: one node and three elements ask for a depth of 4.
  RaiseMaxDepth(context, context.expressions.expr_stack.size() + count);
  const std::optional<Type> type =
      cm_class_reference(context, TypeOf(context, cm_expr_pop(context)));
  const bool built = type && cm_gen_array_value(context, *type, count);
  // Runs after a failure too, so that the context opened by cm_init_arraylist is closed and its
  // code buffer freed.
  cm_free_code_buffer(context, cm_expr_popcontext(context));
  return built;
}

}  // namespace kxscript
