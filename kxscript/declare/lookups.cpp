/*
 * Resolves names to classes, variables and fields, and adds constants and data to the class being
 * compiled. Results from other records are translated into the numbering of class_entry before
 * they are used, and lookup failures and full tables become messages here, so callers can simply
 * pass a failure on. Variable lookup goes from the open routine outwards to the globals, and host
 * variables build on it, with fields as the last resort. The functions rely on class_entry and
 * class_type being set, and on an open routine whenever the routine scope is used.
 */
#include "kxscript/declare/lookups.h"

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/variables.h"

namespace kxscript {
namespace {

using kxrun::LookupStatus;

constexpr uint16_t kObjectVariableFlag = 0x8000;

// An empty result from the run-time tables means that there was no room, so it is reported here
// and handed on unchanged.
template <typename Value>
std::optional<Value> UnlessFull(CompilerContext& context, std::optional<Value> added) {
  if (!added) ReportOverflow(context);
  return added;
}

std::optional<Type> ClassFrom(CompilerContext& context, kxrun::Lookup<Type> found,
                              std::string_view name) {
  // A missing class is an answer, not a failure: the caller gets an engaged Type::None and must
  // test for it apart from the empty optional, which means that a message was recorded. An entry
  // that is out of date yields Type::Untyped in a compile of declarations and a message otherwise.
  switch (found.status) {
    case LookupStatus::Found: return found.value;
    case LookupStatus::Missing: return Type::None;
    case LookupStatus::OutOfDate:
      // A compile of declarations alone is how entries that need each other are brought up to date.
      if (context.block_mode == CM_BLOCKS_DECLARATIONS) return Type::Untyped;
      Report(context, Message::ObjectOutOfDate, name);
      break;
    case LookupStatus::Full: ReportOverflow(context); break;
  }
  return std::nullopt;
}

std::optional<kxrun::MemberIndex> DeclareAliasOf(CompilerContext& context,
                                                 kxrun::VariableRef global) {
  const kxrun::Variable& variable = *global.variable;
  // The type of the global is numbered in the record that declares it, so it has to be translated
  // before the alias can carry it in this class.
  const std::optional<Type> type = cm_class_reference(context, {global.record, variable.type});
  if (!type) return std::nullopt;
  return cm_declare_global_alias(
      context, {.name = variable.name, .type = *type, .descriptor = variable.descriptor});
}

}  // namespace

TypeRef OwnType(const CompilerContext& context, Type type) { return {context.class_entry, type}; }

TypeRef CurrentClass(const CompilerContext& context) {
  return OwnType(context, context.class_type);
}

kxrun::TypeDefinition* CurrentDefinition(const CompilerContext& context) {
  return context.class_entry->Definition(context.class_type);
}

kxrun::TypeDefinition& CurrentHolder(const CompilerContext& context) {
  return context.class_entry->RoutineHolder(context.class_type);
}

bool ReportOverflow(CompilerContext& context) { return Report(context, Message::InternalOverflow); }

kxrun::ValueCategory cm_type_category(const CompilerContext& context, Type type) {
  using kxrun::ValueCategory;
  // Types not listed are looked up: an enumeration is held as a Short, and whatever else remains
  // counts as an Object.
  switch (type) {
    case Type::Int:
    case Type::Boolean:
    case Type::Any:
    case Type::UInt:
    case Type::Char: return ValueCategory::Short;
    case Type::Real: return ValueCategory::Real;
    case Type::Double:
    case Type::Decimal:
    case Type::String:
    case Type::Date:
    case Type::Time:
    case Type::DateTime: return ValueCategory::Pointer;
    case Type::Cursor:
    case Type::Procedure: return ValueCategory::Computed;
    case Type::Long:
    case Type::ULong:
    case Type::Blob:
    case Type::Handle: return ValueCategory::Long;
    default:
      return kxrun::IsEnumeration(*context.run_object, OwnType(context, type))
                 ? ValueCategory::Short
                 : ValueCategory::Object;
  }
}

uint8_t cm_type_storage_code(const CompilerContext& context, Type type) {
  if (type == Type::Decimal) return kxrun::kNoPrecision;
  if (!kxrun::IsClassType(type)) return 0;
  const auto* definition = kxrun::DefinitionOf(*context.run_object, OwnType(context, type));
  // A class type whose definition can't be found is treated like an enumeration here. Of the real
  // classes, structures have a code of their own and the others get 0, the same as simple types
  // other than Decimal.
  if (!definition || definition->kind != kxrun::DefinitionKind::Class) {
    return kxrun::kEnumerationArgument;
  }
  return kxrun::IsStructure(*context.run_object, OwnType(context, type)) ? kxrun::kStructureArgument
                                                                         : 0;
}

std::optional<Type> cm_lookup_class(CompilerContext& context, std::string_view name) {
  return ClassFrom(context, kxrun::FindClass(*context.run_object, *context.class_entry, name),
                   name);
}

std::optional<Type> LookUpNestedClass(CompilerContext& context, std::string_view outer,
                                      std::string_view name, std::string_view fullName) {
  const auto found = kxrun::FindNestedClass(*context.run_object, *context.class_entry, outer, name);
  return ClassFrom(context, found, fullName);
}

std::optional<Type> cm_class_reference(CompilerContext& context, TypeRef type) {
  return UnlessFull(context, kxrun::TranslateType(*context.run_object, type, *context.class_entry));
}

std::optional<kxrun::ConstantRef> cm_add_constant(CompilerContext& context,
                                                  kxrun::ConstantKind kind,
                                                  std::string_view bytes) {
  return UnlessFull(context, context.class_entry->constants.Add(kind, bytes));
}

std::optional<kxrun::ConstantRef> AddTextConstant(CompilerContext& context, std::string_view text) {
  return UnlessFull(context, context.class_entry->constants.AddText(text));
}

std::optional<kxrun::ConstantRef> AddRoutineReference(CompilerContext& context,
                                                      std::string_view name, uint16_t number,
                                                      Type qualifier) {
  // The text goes in first because the record added below holds the reference to it.
  const std::optional<kxrun::ConstantRef> text = AddTextConstant(context, name);
  if (!text) return std::nullopt;
  const kxrun::RoutineConstant reference{number, qualifier, *text};
  return cm_add_constant(context, kxrun::ConstantKind::RoutineReference, kxrun::BytesOf(reference));
}

std::optional<kxrun::DataOffset> AddData(CompilerContext& context, std::string_view bytes) {
  return UnlessFull(context, context.class_entry->data.Add(bytes));
}

std::optional<kxrun::DataOffset> AddDataText(CompilerContext& context, std::string_view text) {
  return UnlessFull(context, context.class_entry->data.AddText(text));
}

VariableScope CurrentScope(const CompilerContext& context) {
  return context.declarations.no_routine_flag ? VariableScope::Object : VariableScope::Routine;
}

kxrun::VariableTable& VariablesOf(const CompilerContext& context, VariableScope scope) {
  // The routine scope dereferences the open routine, so one must exist. CurrentScope chooses that
  // scope only while no_routine_flag is off.
  return scope == VariableScope::Routine ? context.run_object->openRoutine()->variables
                                         : context.class_entry->variables;
}

bool cm_lookup_object(CompilerContext& context, std::string_view name,
                      std::optional<VariableSlot>& found) {
  // Each attempt overwrites the caller's slot, and a miss empties it, so an old value can't
  // survive a failed search.
  const auto take = [&](VariableScope scope, std::optional<kxrun::MemberIndex> index) {
    found = index ? std::optional(VariableSlot{scope, *index}) : std::nullopt;
    return found.has_value();
  };
  kxrun::RunObject& run = *context.run_object;
  const VariableScope scope = CurrentScope(context);
  // The scope test comes first, so the table of the routine is touched only inside one. A local
  // variable hides an object variable of the same name, and both hide a global.
  if (scope == VariableScope::Routine && take(scope, VariablesOf(context, scope).Find(name))) {
    return true;
  }
  if (take(VariableScope::Object, kxrun::FindObjectVariable(run, *context.class_entry, name))) {
    return true;
  }

  const auto global = kxrun::FindGlobalVariable(run, *context.class_entry, name);
  if (global.status == LookupStatus::OutOfDate) {
    return Report(context, Message::ObjectOutOfDate, name);
  }
  // Without a global the slot stays empty and the result is still true, so callers must look at
  // both. With one, the slot names the new alias in the current scope, not the global itself;
  // false means that the alias could not be made.
  return !global || take(scope, DeclareAliasOf(context, global.value));
}

std::optional<NearbyField> FindNearbyField(const CompilerContext& context, std::string_view name) {
  const kxrun::TypeDefinition* definition = CurrentDefinition(context);
  // Outside a class definition, for example in an enumeration, there are no nearby fields to
  // search.
  if (!definition || definition->kind != kxrun::DefinitionKind::Class) return std::nullopt;

  kxrun::RunObject& run = *context.run_object;
  const auto find = [&](TypeRef type, FieldHolder holder) {
    // Whichever class is searched, the class being compiled is passed along as the one that asks.
    const auto field = kxrun::FindField(run, type, name, CurrentClass(context));
    return field ? std::optional(NearbyField{*field, holder}) : std::nullopt;
  };
  const TypeRef parent = OwnType(context, definition->within);
  // The nearest holder wins: a field of the class itself hides one of the parent, which hides one
  // of the outermost class.
  if (const auto own = find(CurrentClass(context), FieldHolder::This)) return own;
  if (const auto ofParent = find(parent, FieldHolder::Parent)) return ofParent;
  return find(kxrun::OutermostClass(run, parent), FieldHolder::Outermost);
}

std::optional<HostVariable> cm_resolve_host_variable(CompilerContext& context,
                                                     std::string_view name) {
  std::optional<VariableSlot> slot;
  // An empty result here follows a message, while the one after the field search below comes
  // without any, so the caller can't tell them apart by the result alone.
  if (!cm_lookup_object(context, name, slot)) return std::nullopt;
  if (slot) {
    kxrun::Variable& variable = VariablesOf(context, slot->scope)[slot->index];
    // The slot may hold an alias of a global. Code uses the type and index of the alias, but the
    // statement is a reference into the constant pool of the record that declared the variable, so
    // both are taken from the end of the chain.
    const kxrun::VariableRef declared =
        kxrun::FollowAlias(*context.run_object, {context.class_entry, &variable, slot->index});
    // Routine and object variables are numbered separately, and the flag keeps them apart: index 5
    // stays 5 in a routine and becomes 0x8005 in the object.
    const uint16_t flag = slot->scope == VariableScope::Object ? kObjectVariableFlag : 0;
    return HostVariable{.type = variable.type,
                        .index = static_cast<uint16_t>(slot->index | flag),
                        .record = declared.record,
                        .statement = declared.variable->statement};
  }

  const std::optional<NearbyField> nearby = FindNearbyField(context, name);
  if (!nearby) return std::nullopt;
  const kxrun::FieldRef& field = nearby->field;
  // The index is now a field number without the flag, and found_as tells where the field lives: 1
  // for the class itself, 2 for its parent, 3 for the outermost class.
  return HostVariable{.type = field.field->type,
                      .index = field.number,
                      .found_as = static_cast<uint16_t>(nearby->holder),
                      .record = field.owner.record,
                      .statement = field.field->statement};
}

}  // namespace kxscript
