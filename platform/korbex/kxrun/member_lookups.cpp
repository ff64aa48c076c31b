// The lookups among the members of a class and its ancestors: fields, templates and events.

#include <algorithm>

#include "kxrun/calls.h"
#include "kxrun/lookups.h"
#include "kxrun/type_queries.h"
#include "platform/korbex/kxrun/lineage.h"

namespace kxrun {
namespace {

/// In the order of their numbers.
constexpr std::string_view kUniversalEvents[] = {"create", "destroy"};
static_assert(std::size(kUniversalEvents) == kFirstDeclaredEvent);

template <typename Member>
using MemberTable = NamedTable<Member> TypeDefinition::*;

template <typename Member>
size_t InheritedCount(RunObject& run, TypeRef type, MemberTable<Member> table) {
  size_t count = 0;
  for (Lineage at(run, AncestorOf(run, type)); at; at.Next()) {
    count += (at.definition().*table).size();
  }
  return count;
}

template <typename Member>
std::vector<const Member*> AllMembers(RunObject& run, TypeRef type, MemberTable<Member> table) {
  std::vector<const Member*> members;
  for (Lineage at(run, type); at; at.Next()) {
    const NamedTable<Member>& own = at.definition().*table;
    members.insert(members.begin(), own.size(), nullptr);
    std::ranges::transform(own, members.begin(), [](const Member& member) { return &member; });
  }
  return members;
}

/// Adds a member of `owner`, unless its number would pass the limit.
template <typename Member>
Declared DeclareMember(RunObject& run, ClassRecord& record, TypeDefinition& owner,
                       MemberTable<Member> table, Member member) {
  const size_t count = InheritedCount(run, {&record, owner.type}, table) + (owner.*table).size();
  if (count >= record.limits().tableEntries) return {Declared::Status::Full};
  return (owner.*table).Declare(std::move(member), record.limits());
}

const Variable* FindInheritedField(RunObject& run, TypeRef type, std::string_view name) {
  for (Lineage at(run, AncestorOf(run, type)); at; at.Next()) {
    const VariableTable& fields = at.definition().fields;
    const std::optional<MemberIndex> index = fields.Find(name);
    if (index && fields[*index].descriptor.access != Access::Private) return &fields[*index];
  }
  return nullptr;
}

}  // namespace

DeclaredField DeclareField(RunObject& run, ClassRecord& record, TypeDefinition& owner,
                           Variable field) {
  const Variable* rival = nullptr;
  if (const std::optional<MemberIndex> own = owner.fields.Find(field.name)) {
    rival = &owner.fields[*own];
  } else if (field.descriptor.objectLevel) {
    rival = FindInheritedField(run, {&record, owner.type}, field.name);
  }
  if (rival) return {{Declared::Status::Duplicate}, rival->descriptor.objectLevel};
  return {DeclareMember(run, record, owner, &TypeDefinition::fields, std::move(field))};
}

std::optional<FieldRef> FindField(RunObject& run, TypeRef type, std::string_view name,
                                  TypeRef user) {
  for (Lineage at(run, type); at; at.Next()) {
    const std::optional<MemberIndex> index = at.definition().fields.Find(name);
    if (!index) continue;
    Variable& field = at.definition().fields[*index];
    if (!MayUse(CallerOf(run, user, at.type()), field.descriptor.access)) continue;
    const size_t number = InheritedCount(run, at.type(), &TypeDefinition::fields) + *index;
    return FieldRef{at.type(), &field, static_cast<MemberIndex>(number)};
  }
  return std::nullopt;
}

std::vector<const Variable*> FieldsOf(RunObject& run, TypeRef type) {
  return AllMembers(run, type, &TypeDefinition::fields);
}

std::optional<DynamicTemplates> FindDynamicTemplates(RunObject& run, TypeRef type) {
  for (Lineage at(run, type); at; at.Next()) {
    const auto& templates = at.definition().dynamicTemplates;
    if (!templates.empty()) return DynamicTemplates{at.type(), templates};
  }
  return std::nullopt;
}

bool DeclareEvent(RunObject& run, ClassRecord& record, TypeDefinition& owner, Event event) {
  if (owner.events.Find(event.name)) return false;
  if (FindEvent(run, {&record, owner.type}, event.name)) return true;
  return bool(DeclareMember(run, record, owner, &TypeDefinition::events, std::move(event)));
}

std::optional<MemberIndex> FindEvent(RunObject& run, TypeRef type, std::string_view name) {
  const auto universal = std::ranges::find(kUniversalEvents, name);
  if (universal != std::end(kUniversalEvents)) return universal - std::begin(kUniversalEvents);
  for (Lineage at(run, type); at; at.Next()) {
    if (const std::optional<MemberIndex> index = at.definition().events.Find(name)) {
      return kFirstDeclaredEvent + InheritedCount(run, at.type(), &TypeDefinition::events) + *index;
    }
  }
  return std::nullopt;
}

std::vector<const Event*> EventsOf(RunObject& run, TypeRef type) {
  return AllMembers(run, type, &TypeDefinition::events);
}

}  // namespace kxrun
