// Events: declaring them, opening their scripts and calling the script of an ancestor.

#include <utility>

#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/names.h"
#include "kxscript/declare/routines.h"
#include "kxscript/emit/emitter.h"
#include "kxscript/parse/actions.h"
#include "kxsysfn/built_ins.h"

namespace kxscript {
namespace {

/// The number under which an event is called that the qualifier's class does not have.
constexpr kxrun::MemberIndex kUnknownEvent = 0xFFFF;

// Clearing the token keeps the one of an earlier event from sticking to this name. For the same
// reason cm_event_token has to run after the name action; an event without a token clause is
// declared with none.
bool BeginEventDeclaration(CompilerContext& context, std::string_view name) {
  context.declarations.event_name = name;
  context.declarations.event_token.reset();
  return true;
}

}  // namespace

bool cm_event_name(CompilerContext& context) {
  return BeginEventDeclaration(context, gr_get_lex_ident(context.parser));
}

bool cm_event_open(CompilerContext& context) { return BeginEventDeclaration(context, "open"); }
bool cm_event_close(CompilerContext& context) { return BeginEventDeclaration(context, "close"); }

bool cm_event_token(CompilerContext& context) {
  const std::string_view name = gr_get_lex_ident(context.parser);
  context.declarations.event_token = kxsysfn::FindEventToken(name);
  return context.declarations.event_token || Report(context, Message::UnknownSystemEvent, name);
}

// An event that a type declares twice is reported as a duplicate routine, the nearest message
// that names it.
bool cm_event_def(CompilerContext& context) {
  const DeclarationState& state = context.declarations;
  if (state.defined_type->events.Find(state.event_name)) {
    return Report(context, Message::DuplicateSubroutine, state.event_name);
  }
  return kxrun::DeclareEvent(*context.run_object, *context.class_entry, *state.defined_type,
                             {std::string(state.event_name), state.event_token}) ||
         ReportOverflow(context);
}

bool cm_onclass(CompilerContext& context) {
  const std::string_view name = gr_get_lex_ident(context.parser);
  const Type type = kxrun::FindOwnClass(*context.run_object, *context.class_entry, name);
  context.declarations.on_class_type = type;
  return type != Type::None || Report(context, Message::IllegalOnType, name);
}

bool cm_decl_onrout(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  // The class named for this script is used up here, so it can't apply to the next one. When none
  // was named, class_type stays as it is. The change has to come before the lookups below, since
  // CurrentClass and CurrentHolder both read class_type.
  const Type named = std::exchange(state.on_class_type, Type::None);
  if (named != Type::None) context.class_type = named;
  state.var_block_kind = VariableBlock::None;

  const std::string_view name = cm_pop_name(context).name;
  // The event must be known to the class before a routine is opened for it; on a miss the action
  // ends with OpenRoutine not yet called.
  if (!kxrun::FindEvent(*context.run_object, CurrentClass(context), name)) {
    state.routine_name = name;  // For the message's suffix.
    return Report(context, Message::IllegalEvent, name);
  }
  OpenRoutine(context, name, Type::Untyped);
  // The index counts within the event scripts of the holder, not within its functions. An empty
  // one means that there was no room.
  state.routine_index = context.run_object->PlaceAsEventScript(CurrentHolder(context));
  return state.routine_index || ReportOverflow(context);
}

bool cm_eventcall(CompilerContext& context) {
  const auto [name, qualifier] = cm_pop_name(context);
  // An event can be called this way only with a class before "::"; a bare name is a syntax error.
  if (!qualifier) return Report(context, Message::SyntaxError);
  if (!CheckQualifier(context, *qualifier, Message::EventQualifierNotAncestor)) return false;
  // The qualifier is checked even when no code is wanted, so its messages still appear. Only the
  // constants and the instruction are left out.
  if (!context.code_gen) return true;

  // An event that isn't found does not stop the compile: the constant then carries 0xFFFF beside
  // the name. Otherwise it carries the number found in the qualifier's class.
  const auto number =
      kxrun::FindEvent(*context.run_object, OwnType(context, qualifier->type), name);
  const auto reference =
      AddRoutineReference(context, name, number.value_or(kUnknownEvent), qualifier->type);
  return reference && cm_gen_pcode(context, Opcode::CallEvent, WideOperand(*reference));
}

}  // namespace kxscript
