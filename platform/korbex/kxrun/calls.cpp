/*
 * Finds the function that a call reaches, given a type, a name and the actual arguments.
 * FindFunction walks from the type up through its ancestors and shows each function table to a
 * chooser, which scores the overloads by the conversions they need and keeps the cheapest, or else
 * the status of the nearest miss. A match is then checked against the ancestors for a conflicting
 * prototype. Types are numbered per class record, so they are resolved before they are compared
 * across records. The rest looks up global functions and the application, and fills in prototypes
 * that await a class.
 */
#include "kxrun/calls.h"

#include <algorithm>
#include <array>
#include <limits>

#include "kernel/ascii.h"
#include "kxrun/type_queries.h"
#include "platform/korbex/kxrun/entry_search.h"
#include "platform/korbex/kxrun/lineage.h"

namespace kxrun {
namespace {

/// How well arguments fit a function. Of two that fit, the one with the lower cost is called.
struct Fit {
  CallStatus status = CallStatus::Found;
  int cost = 0;
};

// A step to a wider number or to an ancestor costs 1.
constexpr int kLossyCost = 2'000;  // To a narrower number, to a descendant, between kinds of text.
// Costs are summed over the arguments, so two lossy conversions weigh as much as one dynamic one.
// Widening adds at most 6 for an argument, from Int to Double, and so hardly counts against
// either.
constexpr int kDynamicCost = 4'000;
constexpr int kVariadicCost = 6'000;

// The order matters: ConversionCost takes the distance between two positions as the cost.
constexpr std::array kWideningOrder = {Type::Int,     Type::UInt, Type::Long,  Type::ULong,
                                       Type::Decimal, Type::Real, Type::Double};

/// When no function fits, the caller hears of the one that came closest: the latest here.
constexpr std::array kCloseness = {CallStatus::UnknownName,
                                   CallStatus::WrongArgumentCount,
                                   CallStatus::WrongArgumentTypes,
                                   CallStatus::WrongReferenceType,
                                   CallStatus::ReferenceNeedsVariable,
                                   CallStatus::Inaccessible,
                                   CallStatus::Found};

// A value that is not in the list gets the list's size, one past the last position.
template <typename List, typename Value>
int PositionIn(const List& list, Value value) {
  return static_cast<int>(std::ranges::find(list, value) - list.begin());
}

/// The generations from `type` up to `ancestor`; 0 for equal types of any kind.
std::optional<int> Generations(RunObject& run, TypeRef type, TypeRef ancestor) {
  // Both sides are resolved, since the same class can have different numbers in two records.
  const TypeRef wanted = Resolve(run, ancestor);
  if (Resolve(run, type) == wanted) return 0;
  for (Lineage at(run, type); at; at.Next()) {
    if (at.type() == wanted) return at.distance();
  }
  return std::nullopt;
}

/// For a value that may be assigned to the formal argument, but is not of its type or a descendant.
int ConversionCost(Type formal, Type actual) {
  if (ClassOf(formal) == TypeClass::Dynamic || ClassOf(actual) == TypeClass::Dynamic) {
    return kDynamicCost;
  }
  if (ClassOf(formal) != TypeClass::Numeric) return kLossyCost;
  // Int to Long is 2 - 0, so it costs 2. Long to Int is -2 and costs 2000 + 2, so that among
  // narrowing steps the shorter one still wins.
  const int widening = PositionIn(kWideningOrder, formal) - PositionIn(kWideningOrder, actual);
  return widening > 0 ? widening : kLossyCost - widening;
}

// The formal type is numbered in `owner`, the actual one carries its own record. An equal type or
// a descendant is priced by generations; only if that fails is an assignment with conversion
// considered.
Fit FitArgument(RunObject& run, ClassRecord* owner, const FormalArgument& formal,
                const ActualArgument& actual) {
  const bool byReference = formal.passing() == Passing::ByReference;
  const TypeRef formalType{owner, formal.type};
  std::optional<int> cost;
  // An untyped side fits whatever the other is, arrays included, but at the dynamic cost, so a
  // function with known types is preferred.
  if (formal.type == Type::Placeholder || formal.type == Type::Untyped ||
      actual.type.type == Type::Untyped) {
    cost = kDynamicCost;
  } else if (formal.array() == actual.array) {
    cost = Generations(run, actual.type, formalType);
  }

  // A variable passed by reference gets no conversion: its type must be the formal one or a
  // descendant. An argument that is no variable goes on to the checks below, so a wrong type is
  // reported before the need for a variable.
  if (!cost && byReference && actual.lvalue) return {CallStatus::WrongReferenceType};
  if (!cost) {
    if (CheckAssignment(run, formalType, formal.array(), actual.type, actual.array) !=
        Assignability::Compatible) {
      return {CallStatus::WrongArgumentTypes};
    }
    cost = ConversionCost(formal.type, actual.type.type);
  }
  if (byReference && !actual.lvalue) return {CallStatus::ReferenceNeedsVariable};
  return {CallStatus::Found, *cost};
}

Fit FitArguments(RunObject& run, ClassRecord* owner, std::span<const FormalArgument> formals,
                 std::span<const ActualArgument> actuals) {
  const bool variadic = !formals.empty() && formals.back().passing() == Passing::Variadic;
  // The variadic formal takes no argument of its own; the extra arguments are only counted, not
  // checked.
  if (variadic) formals = formals.first(formals.size() - 1);
  if (variadic ? actuals.size() < formals.size() : actuals.size() != formals.size()) {
    return {CallStatus::WrongArgumentCount};
  }

  Fit total;
  // With one fixed formal and three arguments the cost starts at 1 + 2 * 6000 = 12001. The 1 lets
  // a function without variadic arguments win when there are no extra ones and the rest is equal.
  if (variadic) total.cost = 1 + static_cast<int>(actuals.size() - formals.size()) * kVariadicCost;
  for (size_t i = 0; i < formals.size(); ++i) {
    const Fit fit = FitArgument(run, owner, formals[i], actuals[i]);
    // The whole call is only as good as its worst argument, so the total takes the status that
    // comes earliest in kCloseness. This is the reverse of the choice between functions, where the
    // latest wins.
    if (PositionIn(kCloseness, fit.status) < PositionIn(kCloseness, total.status)) {
      total.status = fit.status;
    }
    total.cost += fit.cost;
  }
  return total;
}

/// Keeps the best of the functions that it is shown.
class OverloadChooser {
 public:
  OverloadChooser(RunObject& run, std::string_view name, std::span<const ActualArgument> arguments)
      : run_(run), name_(name), arguments_(arguments) {}

  // Must be called from the type upwards: on equal cost the function seen first stays, which is
  // how a descendant's function hides the one it overrides.
  void Consider(TypeRef owner, const FunctionTable& functions, Caller caller) {
    for (const MemberIndex index : functions.Overloads(name_)) {
      const Function& function = functions[index];
      Fit fit = FitArguments(run_, owner.record, function.formals, arguments_);
      // Access is tested only for functions that fit. An inaccessible one thus never becomes the
      // match, and a costlier one that is accessible can still be found.
      if (fit.status == CallStatus::Found && !MayUse(caller, function.access)) {
        fit.status = CallStatus::Inaccessible;
      }
      if (fit.status == CallStatus::Found && fit.cost < bestCost_) {
        best_ = {fit.status, owner, index, &function};
        bestCost_ = fit.cost;
      } else if (PositionIn(kCloseness, fit.status) > PositionIn(kCloseness, best_.status)) {
        best_.status = fit.status;
      }
    }
  }

  const CallMatch& best() const { return best_; }

 private:
  RunObject& run_;
  std::string_view name_;
  std::span<const ActualArgument> arguments_;
  CallMatch best_;
  int bestCost_ = std::numeric_limits<int>::max();
};

/// Compares two functions of one name, each with the record that numbers its types.
std::optional<OverrideConflict> Compare(RunObject& run, ClassRecord* record,
                                        const Function& function, ClassRecord* baseRecord,
                                        const Function& inherited) {
  // Bare type numbers mean nothing outside their record, so each side is resolved with its own.
  const auto sameType = [&](Type own, Type base) {
    return Resolve(run, {record, own}) == Resolve(run, {baseRecord, base});
  };
  const auto sameFormal = [&](const FormalArgument& own, const FormalArgument& base) {
    return own.array() == base.array() && sameType(own.type, base.type);
  };
  const auto byReference = [](const FormalArgument& formal) {
    return formal.passing() == Passing::ByReference;
  };
  // Formals that differ in type or array make a separate overload, not an override; the empty
  // result tells CheckOverride to go on looking.
  if (!std::ranges::equal(function.formals, inherited.formals, sameFormal)) return std::nullopt;
  if (!std::ranges::equal(function.formals, inherited.formals, {}, byReference, byReference)) {
    return OverrideConflict::Passing;
  }
  return sameType(function.returnType, inherited.returnType) ? OverrideConflict::None
                                                             : OverrideConflict::ReturnType;
}

/// `Type::Untyped` while the class, which may be named as "outer`nested", is still not known.
Type AwaitedClass(RunObject& run, ClassRecord& from, std::string_view name) {
  // Taking the outer name also removes it from `name`: "outer`nested" leaves "nested", while a
  // plain "outer" leaves nothing and is looked up as an ordinary class.
  const std::string_view outer = kernel::TakeUntil(name, '`');
  const Lookup<Type> found =
      name.empty() ? FindClass(run, from, outer) : FindNestedClass(run, from, outer, name);
  return found ? found.value : Type::Untyped;
}

void CompletePrototype(RunObject& run, ClassRecord& record, Function& function) {
  if (!function.awaitedResult.empty()) {
    function.returnType = AwaitedClass(run, record, function.awaitedResult);
    if (function.returnType != Type::Untyped) function.awaitedResult.clear();
  }
  // The awaited names stand in the order of the untyped formals, so the iterator must move with
  // them. For formals (Untyped, Int, Untyped) awaiting "a" and "b", if only "b" is known the third
  // formal gets its type and "a" stays for the first, ready for another attempt.
  auto name = function.awaitedFormals.begin();
  for (FormalArgument& formal : function.formals) {
    if (formal.type != Type::Untyped || name == function.awaitedFormals.end()) continue;
    formal.type = AwaitedClass(run, record, *name);
    name = formal.type == Type::Untyped ? name + 1 : function.awaitedFormals.erase(name);
  }
}

}  // namespace

Caller CallerOf(RunObject& run, TypeRef user, TypeRef owner) {
  if (user == owner) return Caller::SameClass;
  const TypeRef resolved = Resolve(run, owner);
  Caller caller = Caller::Outsider;
  for (Lineage at = Surroundings(run, user); at; at.Next()) {
    if (at.type() == resolved) return Caller::SameClass;
    // Being a descendant is only noted, since a type further on may be the owner itself, which
    // gives more rights.
    if (IsKindOf(run, at.type(), resolved)) caller = Caller::Descendant;
  }
  return caller;
}

CallMatch FindFunction(RunObject& run, TypeRef type, std::string_view name, Caller caller,
                       std::span<const ActualArgument> arguments) {
  OverloadChooser chooser(run, name, arguments);
  Lineage at(run, type);
  // A type can have routines in a record that does not define it. These are kept in the record's
  // routine holder and are considered when the type has no lineage or the caller is the same
  // class. They come before the lineage, so they win when costs are equal.
  const bool compiledAsStranger =
      type.record && !type.record->Definition(type.type) && (!at || caller == Caller::SameClass);
  if (compiledAsStranger) {
    chooser.Consider(type, type.record->RoutineHolder(type.type).functions, caller);
  }
  for (; at; at.Next()) {
    chooser.Consider(at.type(), at.definition().functions, caller);
    // The rights of the same class hold for the starting type only; its ancestors see the caller
    // as a descendant.
    if (caller == Caller::SameClass) caller = Caller::Descendant;
  }

  const CallMatch& match = chooser.best();
  // Even the best match is refused if it clashes with the inherited function of the same formals.
  if (match && CheckOverride(run, match.owner, *match.function) != OverrideConflict::None) {
    return {CallStatus::ConflictsWithAncestor};
  }
  return match;
}

// Joins the results of two searches: a later Found wins, otherwise the first result stands unless
// it was UnknownName. WrongArgumentCount followed by UnknownName stays WrongArgumentCount.
CallStatus MergeStatus(CallStatus first, CallStatus second) {
  return second == CallStatus::Found || first == CallStatus::UnknownName ? second : first;
}

// The search begins above the owner, and the nearest inherited function with the same formals
// decides; those further up are not consulted.
OverrideConflict CheckOverride(RunObject& run, TypeRef owner, const Function& function) {
  for (Lineage at(run, AncestorOf(run, owner)); at; at.Next()) {
    const FunctionTable& functions = at.definition().functions;
    for (const MemberIndex index : functions.Overloads(function.name)) {
      // A private function is not overridden, so its prototype cannot conflict.
      if (functions[index].access == Access::Private) continue;
      const auto conflict =
          Compare(run, owner.record, function, at.type().record, functions[index]);
      if (conflict) return *conflict;
    }
  }
  return OverrideConflict::None;
}

// May be run again when more classes are known: names that were not found stay in the functions,
// and finished ones are not looked up anew.
void CompletePrototypes(RunObject& run, ClassRecord& record) {
  for (TypeDefinition* definition : record.Definitions()) {
    FunctionTable& functions = definition->functions;
    for (MemberIndex index = 0; index < functions.size(); ++index) {
      CompletePrototype(run, record, functions[index]);
    }
  }
}

Lookup<TypeRef> FindGlobalFunction(RunObject& run, ClassRecord& from, std::string_view name) {
  return SearchEntries<TypeRef>(run, from, [&](ClassRecord& record) -> std::optional<TypeRef> {
    const Type* holder = FindIn(record.globalFunctions, name);
    // A match in the system's entry is passed over, and the search goes on with other entries.
    if (!holder || record.index() == RunObject::kSystemEntry) return std::nullopt;
    return TypeRef{&record, *holder};
  });
}

TypeRef ApplicationClass(RunObject& run, ClassRecord& from) {
  return SearchEntries<TypeRef>(run, from,
                                [](ClassRecord& record) -> std::optional<TypeRef> {
                                  if (record.application == Type::None) return std::nullopt;
                                  return TypeRef{&record, record.application};
                                })
      .value;
}

void MarkOpened(RunObject& run, TypeRef type) {
  if (TypeDefinition* definition = DefinitionOf(run, type)) definition->opened = true;
}

}  // namespace kxrun
