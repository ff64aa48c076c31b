/*
 * Keeps the table of types that a class record defines or imports and gives each its number. A
 * type's index is its place in slots_; a slot with a definition belongs to this record, while an
 * imported one has only a name and the entry it comes from. Names lead to numbers through separate
 * maps for defined and imported types, and new numbers come from AddSlot.
 */
#include "kxrun/class_record.h"

#include <algorithm>

namespace kxrun {
namespace {

struct PinnedClass {
  std::string_view name;
  Type type;
};

/// These system classes get their fixed codes wherever the system's script declares them.
constexpr PinnedClass kPinnedClasses[] = {
    {"functionholder", Type::FunctionHolder},
    {"structure", Type::Structure},
    {"container", Type::Container},
    {"application", Type::Application},
    {"window", Type::Window},
    {"transaction", Type::Transaction},
    {"dynamicdescriptionarea", Type::DescriptionArea},
    {"dynamicstagingarea", Type::StagingArea},
    {"oleobject", Type::OleObject},
    {"controlobject", Type::ControlObject},
    {"menu", Type::Menu},
    {"systemfunctions", Type::SystemFunctions},
};

// Lets the running counter step over fixed codes, even before the classes that own them are
// declared.
bool IsPinned(Type type) {
  return std::ranges::find(kPinnedClasses, type, &PinnedClass::type) != std::end(kPinnedClasses);
}

}  // namespace

ClassRecord::ClassRecord(std::string name, EntryIndex index, TypeOrigin origin,
                         const Limits& limits)
    : constants(limits),
      data(limits),
      name_(std::move(name)),
      index_(index),
      origin_(origin),
      limits_(limits) {}

// Declaring a known name again keeps its number, its definition object and its members; only kind,
// ancestor and enclosing type are replaced. Null means that the type table is full.
TypeDefinition* ClassRecord::DeclareType(std::string_view name, DefinitionKind kind, Type ancestor,
                                         Type within) {
  TypeDefinition* definition = Definition(name);
  if (!definition) {
    const std::optional<Type> type = AddSlot(name);
    if (!type) return nullptr;
    // The definition lives on the heap, so pointers to it stay valid when slots_ grows and moves
    // its slots.
    definition = (slots_[IndexOf(*type)].definition = std::make_unique<TypeDefinition>()).get();
    definition->name = name;
    definition->type = *type;
    defined_.emplace(name, *type);
  }
  definition->kind = kind;
  definition->ancestor = ancestor;
  definition->within = within;
  return definition;
}

void ClassRecord::ClearMembers(TypeDefinition& definition) {
  for (const Enumerator& enumerator : definition.enumerators) {
    const EnumeratorRef* known = FindIn(enumerators, enumerator.name);
    // The record's map is shared by its types, so a name is removed only if it still leads to this
    // type and not to another that has taken it over.
    if (known && known->type == definition.type) enumerators.erase(enumerator.name);
  }
  definition.enumerators.clear();
  definition.fields = {};
  definition.dynamicTemplates.clear();
  definition.events = {};
  definition.functions.ForgetPrototypes();
}

// The same name from the same entry gets the same number each time; from another entry it gets a
// slot of its own.
std::optional<Type> ClassRecord::ImportType(EntryIndex entry, std::string_view name) {
  NameMap<Type>& imported = imported_[entry];
  if (const Type* known = FindIn(imported, name)) return *known;
  const std::optional<Type> type = AddSlot(name);
  if (!type) return std::nullopt;
  slots_[IndexOf(*type)].source = entry;
  imported.emplace(name, *type);
  return type;
}

TypeDefinition* ClassRecord::Definition(Type type) const {
  const Slot* slot = SlotOf(type);
  return slot ? slot->definition.get() : nullptr;
}

TypeDefinition* ClassRecord::Definition(std::string_view name) const {
  const Type* type = FindIn(defined_, name);
  return type ? Definition(*type) : nullptr;
}

// In the order of the slots, without imported types and unused slots. The record still owns the
// definitions.
std::vector<TypeDefinition*> ClassRecord::Definitions() const {
  std::vector<TypeDefinition*> definitions;
  for (const Slot& slot : slots_) {
    if (slot.definition) definitions.push_back(slot.definition.get());
  }
  return definitions;
}

// All types without a definition here share one nameless holder, which FindFunction searches for
// routines of such types.
TypeDefinition& ClassRecord::RoutineHolder(Type type) {
  TypeDefinition* definition = Definition(type);
  return definition ? *definition : namelessHolder_;
}

std::string_view ClassRecord::NameOf(Type type) const {
  const Slot* slot = SlotOf(type);
  return slot ? slot->name : std::string_view();
}

EntryIndex ClassRecord::SourceOf(Type type) const {
  const Slot* slot = SlotOf(type);
  return slot ? slot->source : kNoEntry;
}

const ClassRecord::Slot* ClassRecord::SlotOf(Type type) const {
  // An index has meaning only for this record's origin, so a type of another origin is rejected
  // before its index is used.
  const bool known = OriginOf(type) == origin_ && IndexOf(type) < slots_.size();
  return known ? &slots_[IndexOf(type)] : nullptr;
}

std::optional<Type> ClassRecord::AddSlot(std::string_view name) {
  const auto pinned = std::ranges::find(kPinnedClasses, name, &PinnedClass::name);
  Type type = Type::None;
  // Only the system's first declaration of the class gets the fixed code. Once it is defined, an
  // import of the same name must take an ordinary slot, or it would overwrite the defined one.
  if (origin_ == TypeOrigin::System && pinned != std::end(kPinnedClasses) && !Definition(name)) {
    type = pinned->type;
  } else {
    while (IsPinned(MakeType(origin_, nextSlot_))) ++nextSlot_;
    // The limit itself is already out of range. On failure no slot is added, so the table stays as
    // it was.
    if (nextSlot_ >= std::min(kTypeIndexMask, limits_.tableEntries)) return std::nullopt;
    type = MakeType(origin_, nextSlot_++);
  }
  // A fixed code may lie beyond the end: index 9 in a table of 4 grows it to 10 and leaves 4 to 8
  // empty, for the counter to fill later. The size never shrinks.
  if (IndexOf(type) >= slots_.size()) slots_.resize(IndexOf(type) + 1);
  slots_[IndexOf(type)].name = name;
  return type;
}

}  // namespace kxrun
