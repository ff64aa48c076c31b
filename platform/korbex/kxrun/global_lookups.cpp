// The lookups that reach across class entries: classes, enumerators and global variables.

#include "kxrun/lookups.h"
#include "kxrun/type_queries.h"
#include "platform/korbex/kxrun/entry_search.h"
#include "platform/korbex/kxrun/lineage.h"

namespace kxrun {
namespace {

bool IsVisible(const TypeDefinition* definition, const ClassRecord& record,
               const ClassRecord& from) {
  return definition &&
         (definition->global || &record == &from || record.index() == RunObject::kSystemEntry);
}

Lookup<Type> Translated(RunObject& run, Lookup<TypeRef> found, ClassRecord& into) {
  if (!found) return {found.status, Type::None};
  const std::optional<Type> type = TranslateType(run, found.value, into);
  return {type ? LookupStatus::Found : LookupStatus::Full, type.value_or(Type::None)};
}

Lookup<TypeRef> FindVisibleClass(RunObject& run, ClassRecord& from, std::string_view name) {
  return SearchEntries<TypeRef>(run, from, [&](ClassRecord& record) -> std::optional<TypeRef> {
    const TypeDefinition* definition = record.Definition(name);
    if (!IsVisible(definition, record, from)) return std::nullopt;
    return TypeRef{&record, definition->type};
  });
}

}  // namespace

Type FindOwnClass(RunObject& run, ClassRecord& from, std::string_view name) {
  const TypeDefinition* definition = from.Definition(name);
  if (!definition) definition = run.SystemRecord().Definition(name);
  return definition ? definition->type : Type::None;
}

Lookup<Type> FindClass(RunObject& run, ClassRecord& from, std::string_view name) {
  return Translated(run, FindVisibleClass(run, from, name), from);
}

Lookup<Type> FindNestedClass(RunObject& run, ClassRecord& from, std::string_view outer,
                             std::string_view name) {
  const Lookup<TypeRef> outerClass = FindVisibleClass(run, from, outer);
  if (!outerClass) return {outerClass.status, Type::None};
  for (Lineage at(run, outerClass.value); at; at.Next()) {
    const TypeDefinition* nested = at.type().record->Definition(name);
    if (!nested) continue;
    const TypeRef type{at.type().record, nested->type};
    for (Lineage around = Surroundings(run, EnclosingClass(run, type)); around; around.Next()) {
      if (around.type() == at.type()) return Translated(run, {LookupStatus::Found, type}, from);
    }
  }
  return {LookupStatus::Missing, Type::None};
}

std::optional<Type> TranslateType(RunObject& run, TypeRef type, ClassRecord& into) {
  if (OriginOf(type.type) != TypeOrigin::User || type.record == &into) return type.type;
  const TypeRef defined = Resolve(run, type);
  if (!defined.record || defined.record == &into) return defined.type;
  return into.ImportType(defined.record->index(), defined.record->NameOf(defined.type));
}

void PublishType(RunObject& run, ClassRecord& record, TypeDefinition& definition) {
  definition.global = true;
  const bool isApplication =
      OriginOf(definition.type) == TypeOrigin::User &&
      NearestSystemClass(run, {&record, definition.type}) == Type::Application;
  if (isApplication) record.application = definition.type;
}

bool AddEnumerator(ClassRecord& record, TypeDefinition& enumeration, std::string_view name,
                   std::optional<int16_t> value) {
  const size_t position = enumeration.enumerators.size();
  if (position >= record.limits().tableEntries) return false;
  enumeration.enumerators.push_back(
      {std::string(name), value.value_or(static_cast<int16_t>(position))});
  return true;
}

void FinishEnumeration(ClassRecord& record, const TypeDefinition& enumeration) {
  for (const auto& [name, value] : enumeration.enumerators) {
    record.enumerators.try_emplace(name, ClassRecord::EnumeratorRef{enumeration.type, value});
  }
}

Lookup<ClassRecord::EnumeratorRef> FindEnumerator(RunObject& run, ClassRecord& from,
                                                  std::string_view name) {
  int16_t value = 0;
  const auto enumeration =
      SearchEntries<TypeRef>(run, from, [&](ClassRecord& record) -> std::optional<TypeRef> {
        const auto* found = FindIn(record.enumerators, name);
        if (!found || !IsVisible(record.Definition(found->type), record, from)) return std::nullopt;
        value = found->value;
        return TypeRef{&record, found->type};
      });
  const Lookup<Type> type = Translated(run, enumeration, from);
  return {type.status, {type.value, value}};
}

std::optional<MemberIndex> FindObjectVariable(RunObject& run, const ClassRecord& record,
                                              std::string_view name) {
  const std::optional<MemberIndex> index = record.variables.Find(name);
  if (index && run.openRoutine() && record.variables[*index].global) return std::nullopt;
  return index;
}

Lookup<VariableRef> FindGlobalVariable(RunObject& run, ClassRecord& from, std::string_view name) {
  return SearchEntries<VariableRef>(
      run, from, [&](ClassRecord& record) -> std::optional<VariableRef> {
        const std::optional<MemberIndex> index = record.variables.Find(name);
        if (!index || !record.variables[*index].global) return std::nullopt;
        return VariableRef{&record, &record.variables[*index], *index};
      });
}

VariableRef FollowAlias(RunObject& run, VariableRef variable) {
  if (variable.variable->descriptor.storage != StorageKind::GlobalAlias) return variable;
  const auto global = FindGlobalVariable(run, *variable.record, variable.variable->name);
  return global ? global.value : variable;
}

}  // namespace kxrun
