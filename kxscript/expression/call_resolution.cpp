/*
 * Chooses the function that a call names and hands back its index, return type and formal
 * arguments, emitting no instructions itself. An unqualified call goes through CallSearch, which
 * tries one place after another and keeps the latest match, its kind and a merged failure status
 * between steps; a qualified call searches a single class. A match goes to AcceptMatch, which
 * renumbers the return type for the class being compiled. A failure not yet reported goes to
 * cm_resolve_builtin, which still accepts a built-in whose first argument is untyped and otherwise
 * reports the error.
 */
#include "kxscript/expression/call_resolution.h"

#include <algorithm>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/names.h"
#include "kxsysfn/built_ins.h"

namespace kxscript {
namespace {

using kxrun::Caller;
using kxrun::CallMatch;
using kxrun::CallStatus;

constexpr std::string_view kOpenFunctions[] = {"open", "opensheet", "openwithparm",
                                               "opensheetwithparm"};

/// The last resort for a call that no search could match, whose `status` says why.
std::optional<ResolvedCall> cm_resolve_builtin(CompilerContext& context, const Call& call,
                                               CallStatus status) {
  if (const auto builtIn = kxsysfn::FindFunction(call.name)) {
    // An unchecked first argument may well be an object that has this function.
    if (!call.arguments.empty() && call.arguments.front().type.type == Type::Untyped) {
      // Kind keeps its default, System, so the index goes straight into the call instruction. With
      // formals left empty, the arguments are passed as they were compiled and none is freed as a
      // temporary afterwards.
      return ResolvedCall{.index = builtIn->index, .return_type = builtIn->returnType};
    }
    // A built-in of this name exists, so calling the name unknown would mislead. Other statuses
    // already say more and are kept.
    if (status == CallStatus::UnknownName) status = CallStatus::WrongArgumentTypes;
  }
  cm_report_call_error(context, call.name, status);
  return std::nullopt;
}

/// The entry through which the class being compiled calls a function that lies elsewhere.
std::optional<kxrun::MemberIndex> cm_declare_routine_entry(CompilerContext& context,
                                                           std::string_view name) {
  const auto entry =
      CurrentHolder(context).functions.Reference(name, context.class_entry->limits());
  if (!entry) ReportOverflow(context);
  return entry;
}

/// The search for an unqualified call. Each step looks in one place and is true when it has found
/// the function.
class CallSearch {
 public:
  CallSearch(CompilerContext& context, const Call& call)
      : context_(context),
        run_(*context.run_object),
        call_(call),
        definition_(CurrentDefinition(context)) {}

  // The || chain sets the precedence, and the first step to succeed ends the search. If this class
  // has f(a, b) and there is a system function f(a), the call f(1) fails in InThis, leaves its
  // reason in status_ and can still be found by InSystem.
  std::optional<ResolvedCall> Run() {
    const bool hasObject =
        !definition_ || definition_->kind != kxrun::DefinitionKind::VariableBlock;
    const bool found = InApplication() || AmongGlobals() ||
                       (hasObject && (InThis() || InParents() || InFirstArgument())) || InSystem();
    if (found) return Accept();
    if (status_ == CallStatus::AlreadyReported) return std::nullopt;
    return cm_resolve_builtin(context_, call_, status_);
  }

 private:
  // Overwrites match_ and kind_ even on failure, so they count only straight after a step that
  // succeeded, while status_ gathers the reasons of the failed ones. Run stops at the first
  // success, which leaves Accept the right pair.
  bool Take(const CallMatch& match, CallKind kind) {
    status_ = kxrun::MergeStatus(status_, match.status);
    match_ = match;
    kind_ = kind;
    return bool(match);
  }

  bool Search(TypeRef owner, Caller caller, CallKind kind) {
    return Take(kxrun::FindFunction(run_, owner, call_.name, caller, call_.arguments), kind);
  }

  bool InApplication() {
    const TypeRef application = kxrun::ApplicationClass(run_, *context_.class_entry);
    if (!application.record) return false;
    const CallMatch match = cm_resolve_object_call(context_, call_, application);
    // An ordinary function of the application class does not count here. Returning before Take
    // keeps status_ and match_ as they were, so the later steps are not affected by it.
    if (match && match.function->kind != kxrun::FunctionKind::External) return false;
    // An external function declared in the class being compiled is called by its own index; one
    // from another class needs an entry.
    needsEntry_ = match && match.owner.record != context_.class_entry;
    return Take(match, CallKind::External);
  }

  bool AmongGlobals() {
    const TypeRef self = CurrentClass(context_);
    if (definition_ && kxrun::NearestSystemClass(run_, self) == Type::FunctionHolder &&
        Search(self, Caller::Outsider, CallKind::Global)) {
      return true;
    }
    const auto holder = kxrun::FindGlobalFunction(run_, *context_.class_entry, call_.name);
    if (holder.status == kxrun::LookupStatus::OutOfDate) {
      Report(context_, Message::ObjectOutOfDate, call_.name);
      status_ = CallStatus::AlreadyReported;
    }
    needsEntry_ = holder && Search(holder.value, Caller::Outsider, CallKind::Global);
    return needsEntry_;
  }

  bool InThis() { return Search(CurrentClass(context_), Caller::SameClass, CallKind::This); }

  bool InParents() {
    if (!definition_ || definition_->within == Type::None) return false;
    const TypeRef parent = OwnType(context_, definition_->within);
    if (Search(parent, Caller::SameClass, CallKind::Parent)) return true;
    // Searches just two levels. With a within b within c within d, code in a looks in b and then
    // in d, but not in c. If b is itself the outermost, a second search would repeat the first and
    // is skipped.
    const TypeRef outermost = kxrun::OutermostClass(run_, parent);
    return outermost != parent && Search(outermost, Caller::SameClass, CallKind::Outermost);
  }

  bool InFirstArgument() {
    if (status_ == CallStatus::AlreadyReported || call_.arguments.empty()) return false;
    const kxrun::ActualArgument& object = call_.arguments.front();
    const kxrun::TypeDefinition* definition = kxrun::DefinitionOf(run_, object.type);
    if (object.array || !definition || definition->kind != kxrun::DefinitionKind::Class) {
      return false;
    }
    // The call f(w, 3) is searched as w.f(3), so the object must be left out for the argument
    // count to fit. PassObject drops it in the same way when the call is emitted.
    const Call rest{call_.name, call_.arguments.subspan(1)};
    return Take(cm_resolve_object_call(context_, rest, object.type), CallKind::FirstArgument);
  }

  bool InSystem() {
    if (status_ == CallStatus::AlreadyReported ||
        !Search({nullptr, Type::SystemFunctions}, Caller::Outsider, CallKind::System)) {
      return false;
    }
    if (!call_.arguments.empty() && std::ranges::count(kOpenFunctions, call_.name) > 0) {
      // Reached only when the system function itself has matched: a function of the same name
      // found by an earlier step ends the search before this.
      kxrun::MarkOpened(run_, call_.arguments.front().type);
    }
    return true;
  }

  std::optional<ResolvedCall> Accept() {
    std::optional<ResolvedCall> resolved = AcceptMatch(context_, match_, kind_);
    if (!resolved || !needsEntry_) return resolved;
    const auto entry = cm_declare_routine_entry(context_, call_.name);
    if (!entry) return std::nullopt;
    // Until here the index is the one found in the class that owns the function; the code must use
    // that of the entry in the caller's class.
    resolved->index = *entry;
    return resolved;
  }

  CompilerContext& context_;
  kxrun::RunObject& run_;
  const Call& call_;
  const kxrun::TypeDefinition* definition_;

  CallStatus status_ = CallStatus::UnknownName;
  CallMatch match_;
  CallKind kind_ = CallKind::System;
  bool needsEntry_ = false;  ///< The function is called through an entry in the caller's class.
};

}  // namespace

std::optional<ResolvedCall> cm_resolve_call(CompilerContext& context, const Call& call) {
  return CallSearch(context, call).Run();
}

std::optional<ResolvedCall> cm_resolve_qualified_call(CompilerContext& context, const Call& call,
                                                      const Qualifier& qualifier) {
  if (!CheckQualifier(context, qualifier, Message::FunctionQualifierNotAncestor)) {
    return std::nullopt;
  }
  kxrun::RunObject& run = *context.run_object;
  const TypeRef owner = kxrun::Resolve(run, OwnType(context, qualifier.type));
  const Caller caller =
      owner.record == context.class_entry ? Caller::SameClass : Caller::Descendant;
  const CallMatch match = kxrun::FindFunction(run, owner, call.name, caller, call.arguments);
  if (!match) return cm_resolve_builtin(context, call, match.status);

  std::optional<ResolvedCall> resolved = AcceptMatch(context, match, CallKind::This);
  // CallKind::This makes the code load the current object, and the qualifier goes into the routine
  // reference, which is how the class asked for reaches the emitted call.
  if (resolved) resolved->qualifier = qualifier.type;
  return resolved;
}

std::optional<ResolvedCall> AcceptMatch(CompilerContext& context, const CallMatch& match,
                                        CallKind kind) {
  const auto returnType =
      cm_class_reference(context, {match.owner.record, match.function->returnType});
  if (!returnType) return std::nullopt;
  // The formals are a view of the function's own list, so the function must outlive the
  // ResolvedCall.
  return ResolvedCall{kind, match.index, *returnType, match.function->formals};
}

CallMatch cm_resolve_object_call(CompilerContext& context, const Call& call, TypeRef object) {
  kxrun::RunObject& run = *context.run_object;
  const Caller caller = kxrun::CallerOf(run, CurrentClass(context), object);
  return kxrun::FindFunction(run, object, call.name, caller, call.arguments);
}

bool cm_report_call_error(CompilerContext& context, std::string_view name, CallStatus status) {
  switch (status) {
    case CallStatus::UnknownName: return Report(context, Message::UnknownFunction, name);
    case CallStatus::WrongArgumentCount: return Report(context, Message::BadArgumentCount, name);
    case CallStatus::WrongArgumentTypes: return Report(context, Message::BadArgumentList, name);
    case CallStatus::Inaccessible: return Report(context, Message::InaccessibleFunction, name);
    case CallStatus::ReferenceNeedsVariable:
      return Report(context, Message::ReferenceArgumentNotVariable);
    case CallStatus::WrongReferenceType: return Report(context, Message::ReferenceArgumentMismatch);
    case CallStatus::ConflictsWithAncestor: return Report(context, Message::ConflictsWithAncestor);
    case CallStatus::Found:
    case CallStatus::AlreadyReported: break;
  }
  return false;
}

}  // namespace kxscript
