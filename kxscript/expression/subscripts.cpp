// Subscripts, and the elements of arrays that they select.

#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/indirect.h"
#include "kxscript/expression/numeric_types.h"
#include "kxscript/expression/opcode_forms.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

// The subscript count must equal the number of dimensions. The pushed node is not marked as an
// array, so subscripting the element again is refused, but it keeps the class index, so a dot may
// follow an element that is an object.
bool SelectElement(CompilerContext& context, const ExprNode& array, uint16_t subscripts) {
  if (subscripts != array.bounds.dimensions) {
    return Report(context, Message::WrongSubscriptCount, array.bounds.dimensions, subscripts);
  }
  const OpcodeForms forms =
      IsValueWanted(context) ? KXSCRIPT_OPCODE_FORMS(ElementValue) : KXSCRIPT_OPCODE_FORMS(Element);
  if (!cm_gen_pcode(context, forms.For(array.type), {0, subscripts})) return false;
  cm_expr_push(context, {.type = array.type,
                         .class_index = array.class_index,
                         .is_lvalue = true,
                         .scope = array.scope});
  return true;
}

}  // namespace

// Runs once for each subscript and counts it for cm_expr_index. An Int gets IntToLong at the top
// of the stack; a Long, or a type known only at run time, passes without a conversion.
bool cm_subscript_check(CompilerContext& context) {
  ++context.expressions.call().subscript_count;
  const ExprNode subscript = cm_expr_peek(context);
  if (subscript.is_array || !MayBeNumeric(subscript.type)) {
    return Report(context, Message::SubscriptNotInteger);
  }
  const std::optional<Opcode> conversion = NumericConversion(subscript.type, Type::Long);
  return !conversion || cm_gen_pcode(context, *conversion, {kTopOfStack});
}

bool cm_expr_index(CompilerContext& context) {
  const kxcore::TraceScope trace(context.debug, TraceLevel::Actions, "cm_expr_index");
  if (context.expressions.call().buffer_pushed) return SubscriptAttribute(context);

  // The count has to be read before the context is popped, because it belongs to the call that is
  // dropped there.
  const uint16_t subscripts = context.expressions.call().subscript_count;
  cm_expr_popcontext(context);
  const ExprNode array = cm_expr_pop(context);
  if (!array.is_array) return Report(context, Message::NotAnArray);
  // Empty brackets stand for the whole array, whose node goes back unchanged.
  if (subscripts == 0) {
    cm_expr_push(context, array);
  } else if (!SelectElement(context, array, subscripts)) {
    return false;
  }
  cm_set_last_lvalue_op(context, Opcode::Element);
  return true;
}

}  // namespace kxscript
