#include "kxrun/routines.h"

#include <algorithm>

namespace kxrun {

Declared FunctionTable::DeclarePrototype(Function function, const Limits& limits) {
  const std::optional<MemberIndex> same = FindSame(function);
  if (!same) {
    const std::optional<MemberIndex> index = Append(std::move(function), limits);
    return index ? Declared{Declared::Status::Added, *index} : Declared{Declared::Status::Full};
  }
  Function& known = functions_[*same];
  if (known.prototype) return {Declared::Status::Duplicate, *same};
  function.body = std::move(known.body);
  known = std::move(function);
  return {Declared::Status::Added, *same};
}

std::optional<MemberIndex> FunctionTable::Define(Function function, const Limits& limits) {
  const std::optional<MemberIndex> same = FindSame(function);
  if (!same) return Append(std::move(function), limits);

  // Calls may already have been compiled against a prototype, so its signature stays.
  Function& known = functions_[*same];
  if (!known.prototype) {
    known = std::move(function);
  } else if (function.access != Access::Public) {
    known.access = function.access;
  }
  return same;
}

std::optional<MemberIndex> FunctionTable::Reference(std::string_view name, const Limits& limits) {
  if (const MemberIndex* known = FindIn(references_, name)) return *known;
  return Append({.name = std::string(name), .kind = FunctionKind::Reference}, limits);
}

std::span<const MemberIndex> FunctionTable::Overloads(std::string_view name) const {
  const auto* indexes = FindIn(overloads_, name);
  return indexes ? std::span(*indexes) : std::span<const MemberIndex>();
}

void FunctionTable::ForgetPrototypes() {
  for (Function& function : functions_) function.prototype.reset();
}

std::optional<MemberIndex> FunctionTable::FindSame(const Function& function) const {
  const auto sameType = [](const FormalArgument& first, const FormalArgument& second) {
    return first.type == second.type && first.array() == second.array();
  };
  for (const MemberIndex index : Overloads(function.name)) {
    const Function& known = functions_[index];
    if (std::ranges::equal(known.formals, function.formals, sameType) &&
        known.awaitedFormals == function.awaitedFormals) {
      return index;
    }
  }
  return std::nullopt;
}

std::optional<MemberIndex> FunctionTable::Append(Function function, const Limits& limits) {
  if (functions_.size() >= limits.tableEntries) return std::nullopt;
  const auto index = static_cast<MemberIndex>(functions_.size());
  if (function.kind == FunctionKind::Reference) {
    references_.emplace(function.name, index);
  } else {
    overloads_[function.name].push_back(index);
  }
  functions_.push_back(std::move(function));
  return index;
}

}  // namespace kxrun
