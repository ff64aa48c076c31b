/*
 * Turns uses of indirect attributes into calls of accessor functions, emitted once it is clear how
 * the attribute is used. BeginAttribute lists an attribute in the current call context;
 * SubscriptAttribute and cm_gen_indirect_assign then change its role and attach code saved in
 * scratch buffers. cm_gen_pending_attributes empties the list and emits the calls in order,
 * copying the saved code in among their arguments. Another role selects another template, so the
 * template is checked again after every change of role.
 */
#include "kxscript/expression/indirect.h"

#include <algorithm>
#include <vector>

#include "kernel/scope.h"
#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/expression/array_lists.h"
#include "kxscript/expression/calls.h"
#include "kxscript/expression/expression_stack.h"
#include "kxscript/expression/literals.h"
#include "kxscript/expression/symbols.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::TemplateArgument;
using kxrun::TemplateArgumentKind;
using kxrun::TemplateRole;

/// A template may name other attributes as arguments, and so in the end itself.
constexpr int kMaxAccessorDepth = 8;

/// Whether a use in that role has something to pass for an argument of that kind.
bool CanSupply(TemplateRole role, TemplateArgumentKind kind) {
  // Subscripts exist for IndexedGet, IndexedSet and Call, and a value only for the two set roles.
  // A Get template that asks for Value is thus refused before any call is generated.
  switch (kind) {
    case TemplateArgumentKind::Variable:
    case TemplateArgumentKind::AttributeName: return true;
    case TemplateArgumentKind::Subscripts:
    case TemplateArgumentKind::SubscriptCount:
      return role != TemplateRole::Get && role != TemplateRole::Set;
    case TemplateArgumentKind::Value:
      return role == TemplateRole::Set || role == TemplateRole::IndexedSet;
  }
  return false;
}

/// Whether the attribute may be used in its present role; reports if not.
bool CheckTemplate(CompilerContext& context, const PendingAttribute& attribute) {
  const kxrun::AccessorTemplate* accessor = TemplateOf(attribute);
  const auto supplied = [&](const TemplateArgument& argument) {
    return CanSupply(attribute.role, argument.kind);
  };
  // The null test must come first, as the template is dereferenced after it. A template without
  // arguments passes.
  const bool usable =
      accessor &&
      std::ranges::all_of(kxrun::ArgumentsOf(*accessor, attribute.owner.record->data), supplied);
  return usable || Report(context, Message::InvalidIndirectAttribute);
}

// Leaves the saved buffer intact, so a template may list the same argument twice.
// GenerateAccessorCall frees it after the last argument.
bool LoadSaved(CompilerContext& context, const SavedValue& value) {
  return cm_append_code(context, context.pcode, value.code, value.node, LineEntries::Merge);
}

bool LoadNamed(CompilerContext& context, std::string_view name) {
  if (name == "this") return cm_expr_this(context);
  if (name == "parent") return cm_expr_parent(context);
  return LoadName(context, name);
}

bool LoadArgument(CompilerContext& context, const PendingAttribute& attribute,
                  const TemplateArgument& argument) {
  switch (argument.kind) {
    case TemplateArgumentKind::Variable:
      return LoadNamed(context, attribute.owner.record->data.Text(argument.name));
    case TemplateArgumentKind::AttributeName: return cm_push_string_const(context, attribute.name);
    case TemplateArgumentKind::Subscripts: return LoadSaved(context, attribute.subscripts);
    case TemplateArgumentKind::SubscriptCount:
      return cm_push_uint_const(context, attribute.subscript_count);
    case TemplateArgumentKind::Value: return LoadSaved(context, attribute.value);
  }
  return false;
}

bool GenerateAccessorCall(CompilerContext& context, const PendingAttribute& attribute) {
  const kxrun::DataArea& data = attribute.owner.record->data;
  const kxrun::AccessorTemplate& accessor = *TemplateOf(attribute);
  // Taken before the arguments push nodes of their own; its class is needed again after the call.
  const ExprNode object = cm_expr_peek(context);
  cm_begin_funccall(context);
  for (const TemplateArgument& argument : kxrun::ArgumentsOf(accessor, data)) {
    // cm_expr_end moves the argument's node to last_node. If the argument is itself a pending
    // attribute, it generates that call first, and this is how accessor calls come to be nested.
    const bool added = LoadArgument(context, attribute, argument) && cm_expr_end(context) &&
                       cm_add_exprfuncarg(context);
    if (!added) return false;
  }
  if (!CallAccessor(context, data.Text(accessor.function))) return false;
  // Both are null when the role has no subscripts or value, and freeing null does nothing.
  cm_free_code_buffer(context, attribute.subscripts.code);
  cm_free_code_buffer(context, attribute.value.code);

  // The next attribute of a chain is reached through the same class.
  cm_expr_pop(context);
  cm_expr_push(context, {.type = object.type, .class_index = object.class_index});
  return true;
}

}  // namespace

bool HasPendingAttribute(CompilerContext& context) {
  return !context.expressions.call().lvalue_stack.empty();
}

// The first template of the role decides, and one without a function counts as absent. The result
// points into the attribute's own span and must not outlive what that refers to.
const kxrun::AccessorTemplate* TemplateOf(const PendingAttribute& attribute) {
  const auto found =
      std::ranges::find(attribute.templates, attribute.role, &kxrun::AccessorTemplate::role);
  const bool usable = found != attribute.templates.end() && found->function != kxrun::kNoReference;
  return usable ? &*found : nullptr;
}

bool BeginAttribute(CompilerContext& context, const PendingAttribute& attribute) {
  if (!TemplateOf(attribute)) {
    return Report(context, Message::IncompatibleField, attribute.name,
                  kxrun::NameOf(*context.run_object, attribute.owner));
  }
  // A function that exists but asks for something this role lacks gets a different message from a
  // missing one. The attribute is listed only after both checks.
  if (!CheckTemplate(context, attribute)) return false;
  context.expressions.call().lvalue_stack.push_back(attribute);
  ExprNode object = NodeOf(attribute.owner);
  object.is_lvalue = true;
  cm_expr_push(context, object);
  return true;
}

bool SubscriptAttribute(CompilerContext& context) {
  // Read while the subscript list is still the innermost context; cm_expr_popcontext below makes
  // the outer one current, and that one holds the attribute.
  const uint16_t count = context.expressions.call().subscript_count;
  if (!cm_gen_array_value(context, Type::Long, count)) return false;
  // The list was opened while the attribute was pending, so the array's code lies in a scratch
  // buffer, which now passes to the attribute.
  const SavedValue subscripts{cm_expr_pop(context), cm_expr_popcontext(context)};

  PendingAttribute& attribute = context.expressions.call().lvalue_stack.back();
  // Only a plain Get can take subscripts. A second list after the first finds IndexedGet and is
  // refused, as is one after a Call.
  if (attribute.role != TemplateRole::Get) return Report(context, Message::NotAnArray);
  attribute.role = TemplateRole::IndexedGet;
  attribute.subscripts = subscripts;
  attribute.subscript_count = count;
  return CheckTemplate(context, attribute);
}

bool cm_gen_pending_attributes(CompilerContext& context) {
  ExpressionState& state = context.expressions;
  const kernel::ScopedValue depth(state.accessor_depth, state.accessor_depth + 1);
  // The count already includes this call, so eight may nest and the ninth is reported. Without the
  // limit, a template that leads back to itself would recurse without end.
  if (state.accessor_depth > kMaxAccessorDepth) {
    return Report(context, Message::InvalidIndirectAttribute);
  }

  // Works on a copy and clears the list first. Otherwise a context opened for an argument would
  // still see pending attributes and send its code to a scratch buffer.
  const std::vector<PendingAttribute> chain(state.call().lvalue_stack.begin(),
                                            state.call().lvalue_stack.end());
  state.call().lvalue_stack.clear();
  // Stops at the first failure. With two attributes pending, the second function is called on the
  // result of the first.
  return std::ranges::all_of(chain, [&](const PendingAttribute& attribute) {
    return GenerateAccessorCall(context, attribute);
  });
}

bool SettleDynamicAttributes(CompilerContext& context, const ExprNode& object) {
  if (!HasPendingAttribute(context) || !context.expressions.call().lvalue_stack.back().is_dynamic) {
    return true;
  }
  // The generator looks for the object's node on top, so it is put back for the calls. The
  // result's node is popped afterwards, which leaves the node stack as the caller had it.
  cm_expr_push(context, object);
  if (!cm_gen_pending_attributes(context)) return false;
  cm_expr_pop(context);
  return true;
}

bool cm_gen_indirect_assign(CompilerContext& context) {
  // The value has already ended, so its node is in last_node and no longer on the stack. Closing
  // the context hands over its code and uncovers the attribute.
  const SavedValue value{cm_last_expr_node(context), cm_expr_popcontext(context)};
  PendingAttribute& attribute = context.expressions.call().lvalue_stack.back();
  if (attribute.role == TemplateRole::Call) {
    return Report(context, Message::IllegalAssignmentTarget);
  }
  // Get becomes Set, and IndexedGet becomes IndexedSet with its subscripts kept. Call was refused
  // above.
  attribute.role =
      attribute.role == TemplateRole::Get ? TemplateRole::Set : TemplateRole::IndexedSet;
  attribute.value = value;
  // An assignment leaves no value for the statement, so the accessor's result is discarded before
  // the expression ends.
  return CheckTemplate(context, attribute) && cm_gen_pending_attributes(context) &&
         cm_gen_pcode(context, Opcode::DiscardResult) && cm_expr_end(context);
}

}  // namespace kxscript
