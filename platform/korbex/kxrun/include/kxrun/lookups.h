#pragma once

// Finding classes, variables and members by their lower-case names, across class entries.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kxrun/run_object.h"

namespace kxrun {

enum class LookupStatus : uint8_t {
  Found,
  Missing,
  OutOfDate,  ///< The name leads into an entry that must be compiled again.
  Full,       ///< The type table has no room for the type that was found.
};

/// The outcome of a lookup, with what it found.
template <typename Value>
struct Lookup {
  LookupStatus status = LookupStatus::Missing;
  Value value = {};

  explicit operator bool() const { return status == LookupStatus::Found; }
};

// Classes

/// A type that `from` defines, or a system type; else `Type::None`.
Type FindOwnClass(RunObject& run, ClassRecord& from, std::string_view name);
/// The same, or else a global type of another entry, in the numbering of `from`.
Lookup<Type> FindClass(RunObject& run, ClassRecord& from, std::string_view name);
/// The class `name` that lies within the class `outer` or within one of its ancestors.
Lookup<Type> FindNestedClass(RunObject& run, ClassRecord& from, std::string_view outer,
                             std::string_view name);
/// `type` in the numbering of `into`; nothing when its type table is full.
std::optional<Type> TranslateType(RunObject& run, TypeRef type, ClassRecord& into);

/// Lets other entries find a type of `record` by its name.
void PublishType(RunObject& run, ClassRecord& record, TypeDefinition& definition);

// Enumerations

/// Adds an enumerator; without a value it gets its position. False when the table is full.
bool AddEnumerator(ClassRecord& record, TypeDefinition& enumeration, std::string_view name,
                   std::optional<int16_t> value);
/// Lets the enumerators be found. Of two with one name the first wins.
void FinishEnumeration(ClassRecord& record, const TypeDefinition& enumeration);
/// An enumerator of `from`, of the system or of a global enumeration, in the numbering of `from`.
Lookup<ClassRecord::EnumeratorRef> FindEnumerator(RunObject& run, ClassRecord& from,
                                                  std::string_view name);

// Variables

/// A variable with the record that declares it. Valid until the next declaration.
struct VariableRef {
  ClassRecord* record = nullptr;
  Variable* variable = nullptr;
  MemberIndex index = 0;
};

/// A variable that `record` declares outside its routines. An open routine does not see the
/// globals among them here: it reaches every global through an alias.
std::optional<MemberIndex> FindObjectVariable(RunObject& run, const ClassRecord& record,
                                              std::string_view name);
/// A global variable of `from`, of another entry or of the system.
Lookup<VariableRef> FindGlobalVariable(RunObject& run, ClassRecord& from, std::string_view name);
/// The global that an alias stands for, if it is known; else `variable` itself.
VariableRef FollowAlias(RunObject& run, VariableRef variable);

// Fields

/// A field with the class that declares it. Valid until the next declaration.
struct FieldRef {
  TypeRef owner;  ///< Resolved.
  Variable* field = nullptr;
  MemberIndex number = 0;  ///< Its position in an instance, where inherited fields come first.
};

struct DeclaredField : Declared {
  bool clashesWithInstanceVariable = false;  ///< Of a duplicate; else it is with an attribute.
};

/// Adds a field to a class of `record`. An attribute may repeat an inherited name, to give it
/// another initial value; an instance variable only one that is private.
DeclaredField DeclareField(RunObject& run, ClassRecord& record, TypeDefinition& owner,
                           Variable field);
/// The field of `type`, own or inherited, that code of the class `user` may reach.
std::optional<FieldRef> FindField(RunObject& run, TypeRef type, std::string_view name,
                                  TypeRef user);
/// All fields of a class, by their numbers.
std::vector<const Variable*> FieldsOf(RunObject& run, TypeRef type);

/// The templates that serve a class's unknown names, with the class that declares them.
struct DynamicTemplates {
  TypeRef owner;
  std::span<const AccessorTemplate> templates;
};
std::optional<DynamicTemplates> FindDynamicTemplates(RunObject& run, TypeRef type);

// Events

/// Every class has the events "create" and "destroy". Declared events follow, inherited ones first.
constexpr MemberIndex kFirstDeclaredEvent = 2;

/// Adds an event to a class of `record`; one that it inherits keeps its number. False when the
/// class itself already declares it, or its table is full.
bool DeclareEvent(RunObject& run, ClassRecord& record, TypeDefinition& owner, Event event);
/// The number of an event of `type`.
std::optional<MemberIndex> FindEvent(RunObject& run, TypeRef type, std::string_view name);
/// The declared events of a class, by their numbers.
std::vector<const Event*> EventsOf(RunObject& run, TypeRef type);

}  // namespace kxrun
