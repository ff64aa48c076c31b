// Prototypes: of script functions whose bodies follow, of functions in libraries and on servers,
// and of the functions that are built into system classes.

#include "kernel/ascii.h"
#include "kxrun/calls.h"
#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/bounds.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/names.h"
#include "kxscript/declare/routines.h"
#include "kxscript/declare/types.h"
#include "kxscript/parse/actions.h"
#include "kxsysfn/built_ins.h"

namespace kxscript {
namespace {

using kxrun::FunctionKind;
using kxrun::PrototypeBlock;

// Two flags give three answers. With var_append_block off the other flag is not looked at and the
// answer is TypeDefinition; with it on, proto_append_block decides between Forward and Appended.
PrototypeBlock CurrentBlock(const DeclarationState& state) {
  if (!state.var_append_block) return PrototypeBlock::TypeDefinition;
  return state.proto_append_block ? PrototypeBlock::Forward : PrototypeBlock::Appended;
}

// A class without a definition counts as not being a system class.
bool InSystemClass(const CompilerContext& context) {
  const kxrun::TypeDefinition* definition =
      kxrun::DefinitionOf(*context.run_object, CurrentClass(context));
  return definition && definition->system;
}

/// Says where the code of `function` lies. False for a script function outside its proper block.
bool ChooseKind(const CompilerContext& context, kxrun::Function& function) {
  // The clauses are tested in a fixed order, so a prototype that has several takes the first that
  // matches: external, then system library, then remote. The class it stands in matters only when
  // there is none of them.
  const PrototypeClauses& clauses = context.declarations.prototype;
  if (clauses.external) {
    function.kind = FunctionKind::External;
    // Without an alias clause the name is used as the script spells it. The function's own name
    // has been put into lower case by then, so it could not serve here.
    function.alias = clauses.alias.value_or(clauses.name);
  } else if (clauses.system_library) {
    function.kind = FunctionKind::SystemExternal;
  } else if (clauses.remote) {
    function.kind = FunctionKind::Remote;
  } else if (!InSystemClass(context)) {
    // A plain script function keeps the default kind and is accepted only in the block that
    // cm_fwd_proto opens.
    return context.declarations.proto_append_block;
  } else if (const auto builtIn = kxsysfn::FindFunction(function.name)) {
    function.kind = FunctionKind::BuiltIn;
    function.builtInIndex = builtIn->index;
  }
  return true;
}

// Builds the function from what the clause actions left in the state, then chooses its kind,
// checks it against inherited functions, enters it in the holder's table and publishes it. Each
// step runs only if the one before succeeded, so a refused prototype is never published.
bool DeclarePrototype(CompilerContext& context) {
  const DeclarationState& state = context.declarations;
  const std::string name = kernel::ToLower(state.prototype.name);
  // Taking the formals empties the argument stack, so the arguments are gone from the state even
  // if a later check refuses the prototype.
  kxrun::Function function{.name = name,
                           .returnType = state.proto_return_type,
                           .formals = TakeFormalArguments(context),
                           .access = cm_member_access(context),
                           .prototype = CurrentBlock(state),
                           .obsolete = state.prototype.obsolete,
                           .library = std::string(state.prototype.library),
                           .alias = std::string(state.prototype.alias.value_or("")),
                           .awaitedResult = std::string(state.prototype.awaited_result),
                           .awaitedFormals = std::vector<std::string>(state.awaited_formals.begin(),
                                                                      state.awaited_formals.end())};
  if (!ChooseKind(context, function)) return Report(context, Message::SyntaxError);

  // This comes before the entry into the table, so that a function in conflict with an inherited
  // one does not get there.
  switch (kxrun::CheckOverride(*context.run_object, CurrentClass(context), function)) {
    case kxrun::OverrideConflict::Passing:
      return Report(context, Message::DiffersOnlyByPassing, name);
    case kxrun::OverrideConflict::ReturnType:
      return Report(context, Message::DiffersOnlyByReturnType, name);
    case kxrun::OverrideConflict::None: break;
  }

  // The function is moved away here. Later messages and the publishing use the separate `name`.
  const kxrun::Declared declared = CurrentHolder(context).functions.DeclarePrototype(
      std::move(function), context.class_entry->limits());
  // A duplicate needs its own message, so it is sorted out first. Any other failure is reported
  // below as an overflow.
  if (declared.status == kxrun::Declared::Status::Duplicate) {
    return Report(context, Message::DuplicateSubroutine, name);
  }
  return declared ? PublishFunction(context, name) : ReportOverflow(context);
}

/// Whether the type named last is a class that has been let pass without being known.
bool IsAwaited(const PendingType& pending) {
  return pending.type_given && pending.type == Type::Untyped;
}

// Only awaited classes are noted in awaited_formals, so its positions do not match those of the
// arguments. One known type followed by two awaited ones gives three formals but two entries.
bool AddFormal(CompilerContext& context, std::string_view name,
               std::optional<kxrun::ArrayDescriptor> bounds) {
  DeclarationState& state = context.declarations;
  if (IsAwaited(state.pending_type)) state.awaited_formals.push_back(state.pending_type.type_decl);
  return cm_add_routine_arg(context, name, state.pending_type.type, state.passing, bounds);
}

}  // namespace

bool cm_intrinsic_func(CompilerContext&) { return true; }

bool cm_declproto(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.prototype.name = cm_pop_name(context).name;
  state.proto_return_type = TakeReturnType(context);
  // The text of the return type must be saved now, because the types of the arguments are read
  // into the same pending_type.
  if (IsAwaited(state.pending_type)) state.prototype.awaited_result = state.pending_type.type_decl;
  state.proto_decl = true;
  return true;
}

bool cm_proto_val_arg(CompilerContext& context) { return cm_val_arg(context); }
bool cm_proto_ref_arg(CompilerContext& context) { return cm_ref_arg(context); }
bool cm_proto_readonly_arg(CompilerContext& context) { return cm_readonly_arg(context); }

bool cm_add_protoarg_var(CompilerContext& context) {
  return AddFormal(context, gr_get_lex_ident(context.parser), std::nullopt);
}

// The bounds are read first, and without them no argument is added. The name comes from
// variable_name and not from the lexer's latest token.
bool cm_add_protoarg_array(CompilerContext& context) {
  const std::optional<kxrun::ArrayDescriptor> bounds = cm_arraydef(context);
  return bounds && AddFormal(context, context.declarations.variable_name, bounds);
}

bool cm_proto_ellipsis(CompilerContext& context) {
  // The ellipsis becomes a formal argument like the others, named "..." and without a type. It
  // therefore counts among the formals, and the passing mode is what marks it.
  return cm_add_routine_arg(context, "...", Type::None, kxrun::Passing::Variadic);
}

bool cm_proto_dll(CompilerContext& context) {
  context.declarations.prototype.external = true;
  context.declarations.prototype.library = gr_get_lex_string(context.parser);
  return true;
}

bool cm_proto_syslib_dll(CompilerContext& context) {
  context.declarations.prototype.system_library = true;
  context.declarations.prototype.library = gr_get_lex_string(context.parser);
  return true;
}

bool cm_proto_alias_for_func(CompilerContext& context) {
  // ChooseKind falls back on the function's name only if no alias was stored here and the
  // prototype is external.
  context.declarations.prototype.alias = gr_get_lex_string(context.parser);
  return true;
}

bool cm_proto_rpcfunc(CompilerContext& context) {
  context.declarations.prototype.remote = true;
  return true;
}

bool cm_proto_obsolete_func(CompilerContext& context) {
  context.declarations.prototype.obsolete = true;
  return true;
}

bool cm_proto_process(CompilerContext& context) {
  // Publishing reads routine_scope, so the prototype has to be declared before the scope is reset
  // below. The result is kept, so that the state is tidied after a failure too.
  const bool declared = DeclarePrototype(context);
  DeclarationState& state = context.declarations;
  state.proto_decl = false;
  // A block of external functions is global as a whole; elsewhere the keyword is this prototype's.
  if (CurrentBlock(state) != PrototypeBlock::Appended) {
    state.routine_scope = DeclarationScope::Ordinary;
  }
  return declared;
}

// The Global scope set here lasts until the block ends, so PublishFunction enters each prototype
// of the block without a keyword of its own.
bool cm_begin_proto_append_block(CompilerContext& context) {
  cm_open_append_block(context);
  context.declarations.routine_scope = DeclarationScope::Global;
  return true;
}

bool cm_fwd_proto(CompilerContext& context) {
  cm_open_append_block(context);
  // The flag must be set after the block is opened, since cm_open_append_block clears it.
  context.declarations.proto_append_block = true;
  return true;
}

bool cm_end_proto_append_block(CompilerContext& context) {
  CloseAppendBlock(context);
  context.declarations.routine_scope = DeclarationScope::Ordinary;
  return true;
}

}  // namespace kxscript
