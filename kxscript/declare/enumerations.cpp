/*
 * Turns the enumerators of an enumeration into entries of the type being defined. The heading
 * clears the style, the first enumerator sets it, and later ones must match it; the closing action
 * then finishes the definition. The actions share defined_type, field_name and last_simple_integer
 * in the declaration state.
 */
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/types.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

bool AddEnumerator(CompilerContext& context, std::optional<int16_t> value) {
  DeclarationState& state = context.declarations;
  const EnumeratorStyle style = value ? EnumeratorStyle::Valued : EnumeratorStyle::Plain;
  // None means that no enumerator came before, so either style is accepted. After a plain name,
  // one with a value is reported, and the other way round.
  if (state.enum_state != EnumeratorStyle::None && state.enum_state != style) {
    return Report(context, Message::MixedEnumerators);
  }
  state.enum_state = style;
  return kxrun::AddEnumerator(*context.class_entry, *state.defined_type, state.field_name, value) ||
         ReportOverflow(context);
}

}  // namespace

bool cm_enum_decl(CompilerContext& context) {
  context.declarations.enum_state = EnumeratorStyle::None;
  return cm_declare_type(context, kxrun::DefinitionKind::Enumeration);
}

bool cm_enum_name_field(CompilerContext& context) { return AddEnumerator(context, std::nullopt); }

bool cm_enum_value_field(CompilerContext& context) {
  return AddEnumerator(context, static_cast<int16_t>(context.declarations.last_simple_integer));
}

bool cm_enum_process(CompilerContext& context) {
  kxrun::FinishEnumeration(*context.class_entry, *context.declarations.defined_type);
  return true;
}

}  // namespace kxscript
