#pragma once

// Matching a call with the functions of a class.

#include <span>
#include <string_view>

#include "kxrun/lookups.h"
#include "kxrun/run_object.h"

namespace kxrun {

struct ActualArgument {
  TypeRef type;
  bool array = false;
  bool lvalue = false;
};

enum class CallStatus : uint8_t {
  Found,
  UnknownName,
  WrongArgumentCount,
  WrongArgumentTypes,
  Inaccessible,
  ReferenceNeedsVariable,
  AlreadyReported,  ///< Never the result of a search: the caller has met an error of its own.
  WrongReferenceType,
  ConflictsWithAncestor,
};

/// Who calls, which decides the members that may be used.
enum class Caller : uint8_t { Outsider, SameClass, Descendant };

constexpr bool MayUse(Caller caller, Access access) {
  return access == Access::Public || caller == Caller::SameClass ||
         (access == Access::Protected && caller == Caller::Descendant);
}

struct CallMatch {
  CallStatus status = CallStatus::UnknownName;
  TypeRef owner = {};  ///< The class that declares the function; its types are in this numbering.
  MemberIndex index = 0;
  const Function* function = nullptr;  ///< Valid until a function is added to that class.

  explicit operator bool() const { return status == CallStatus::Found; }
};

/// What code of the class `user` is to the class `owner`. A class shares the rights of those that
/// it lies within.
Caller CallerOf(RunObject& run, TypeRef user, TypeRef owner);

/// The function of `type`, own or inherited, that fits the arguments best: exact types before
/// conversions before "...", and a descendant's before its ancestor's.
CallMatch FindFunction(RunObject& run, TypeRef type, std::string_view name, Caller caller,
                       std::span<const ActualArgument> arguments);

/// The outcome of two searches for one call: success, else the first that says more than that the
/// name is unknown.
CallStatus MergeStatus(CallStatus first, CallStatus second);

enum class OverrideConflict : uint8_t { None, Passing, ReturnType };

/// Compares a function of `owner` with the inherited one that has its name and argument types.
OverrideConflict CheckOverride(RunObject& run, TypeRef owner, const Function& function);

/// Gives the prototypes of `record` those of the classes they await that are known by now.
void CompletePrototypes(RunObject& run, ClassRecord& record);

/// The class that holds the global function `name`.
Lookup<TypeRef> FindGlobalFunction(RunObject& run, ClassRecord& from, std::string_view name);

/// The application class, whose external functions every script may call; else `Type::None`.
TypeRef ApplicationClass(RunObject& run, ClassRecord& from);

/// Notes that a script opens `type`, so that the class is shipped with the application.
void MarkOpened(RunObject& run, TypeRef type);

}  // namespace kxrun
