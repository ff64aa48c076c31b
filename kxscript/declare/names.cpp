/*
 * Keeps the names of routines and events on a stack while their headers are parsed. Parser actions
 * push a name, taken from the lexer or given as a fixed word, and cm_pop_name hands back the
 * newest one. A qualifier has to be read before its name: it waits in routine_token until the next
 * push attaches it. CheckQualifier compares such a qualifier with the class being compiled.
 */
#include "kxscript/declare/names.h"

#include <utility>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

bool cm_push_name(CompilerContext& context, std::string_view name) {
  DeclarationState& state = context.declarations;
  // The exchange empties routine_token as it reads it, so a qualifier belongs to one name and the
  // next name starts without one.
  state.names.push_back({name, std::exchange(state.routine_token, std::nullopt)});
  return true;
}

}  // namespace

QualifiedName cm_pop_name(CompilerContext& context) {
  auto& names = context.declarations.names;
  // An empty stack gives an empty name without a qualifier, and the stack is left as it is.
  if (names.empty()) return {};
  const QualifiedName last = names.back();
  names.pop_back();
  return last;
}

bool CheckQualifier(CompilerContext& context, const Qualifier& qualifier, Message notAncestor) {
  if (!kxrun::IsClassType(qualifier.type)) {
    return Report(context, Message::IllegalDataType, qualifier.name);
  }
  // The report is made only when the ancestry test fails, and its result then becomes the answer.
  return kxrun::IsKindOf(*context.run_object, CurrentClass(context),
                         OwnType(context, qualifier.type)) ||
         Report(context, notAncestor, qualifier.name);
}

bool cm_routname(CompilerContext& context) {
  return cm_push_name(context, gr_get_lex_ident(context.parser));
}

bool cm_proto_routname(CompilerContext& context) {
  return cm_push_name(context, gr_get_lex_string(context.parser));
}

// Reserved words that may name a routine or an event.
bool cm_oncreate(CompilerContext& context) { return cm_push_name(context, "create"); }
bool cm_ondestroy(CompilerContext& context) { return cm_push_name(context, "destroy"); }
bool cm_stack_close(CompilerContext& context) { return cm_push_name(context, "close"); }
bool cm_stack_open(CompilerContext& context) { return cm_push_name(context, "open"); }
bool cm_stack_update(CompilerContext& context) { return cm_push_name(context, "update"); }
bool cm_stack_describe(CompilerContext& context) { return cm_push_name(context, "describe"); }
bool cm_stack_create(CompilerContext& context) { return cm_push_name(context, "create"); }

bool cm_turn_reswrd_srch_off(CompilerContext& context) {
  context.reserved_search = false;
  return true;
}

bool cm_class_qualifier(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.routine_token = {state.pending_type.type_decl, state.pending_type.type};
  return true;
}

bool cm_super_qualifier(CompilerContext& context) {
  const kxrun::TypeDefinition* definition = CurrentDefinition(context);
  if (!definition || definition->kind != kxrun::DefinitionKind::Class ||
      definition->ancestor == Type::None) {
    return Report(context, Message::SuperWithoutAncestor);
  }
  const Type ancestor = definition->ancestor;
  const std::string_view name = kxrun::NameOf(*context.run_object, OwnType(context, ancestor));
  // The token gets the temp pool's copy of the name, so it does not lean on the text held by the
  // type tables.
  context.declarations.routine_token = {context.temp_pool.Copy(name), ancestor};
  return true;
}

}  // namespace kxscript
