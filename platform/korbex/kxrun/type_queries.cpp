#include "kxrun/type_queries.h"

#include "platform/korbex/kxrun/lineage.h"

namespace kxrun {
namespace {

bool IsText(Type type) { return type == Type::String || type == Type::Char; }

bool AreAssignable(RunObject& run, TypeRef target, TypeRef value) {
  if (IsClassType(target.type)) return AreRelated(run, target, value);
  if (IsText(target.type)) return IsText(value.type);
  if (ClassOf(target.type) == TypeClass::Numeric) return ClassOf(value.type) == TypeClass::Numeric;
  return target.type == value.type;
}

TypeRef Second(Lineage chain) {
  if (chain) chain.Next();
  return chain ? chain.type() : TypeRef{};
}

}  // namespace

TypeRef Resolve(RunObject& run, TypeRef type) {
  if (!IsClassType(type.type)) return {nullptr, type.type};
  if (OriginOf(type.type) == TypeOrigin::System) type.record = &run.SystemRecord();
  if (!type.record) return {};
  if (type.record->Definition(type.type)) return type;

  // An import goes by name, so that it survives when its entry is compiled again.
  ClassRecord* source = run.Record(type.record->SourceOf(type.type));
  const TypeDefinition* definition =
      source ? source->Definition(type.record->NameOf(type.type)) : nullptr;
  return definition ? TypeRef{source, definition->type} : TypeRef{};
}

TypeDefinition* DefinitionOf(RunObject& run, TypeRef type) {
  const Lineage at(run, type);
  return at ? &at.definition() : nullptr;
}

bool IsEnumeration(RunObject& run, TypeRef type) {
  const TypeDefinition* definition = DefinitionOf(run, type);
  return definition && definition->kind == DefinitionKind::Enumeration;
}

bool IsStructure(RunObject& run, TypeRef type) {
  return IsClassType(type.type) && IsKindOf(run, AncestorOf(run, type), {nullptr, Type::Structure});
}

bool HasExternalConstructor(RunObject& run, TypeRef type) {
  return IsKindOf(run, type, {nullptr, Type::OleObject});
}

TypeRef AncestorOf(RunObject& run, TypeRef type) { return Second(Lineage(run, type)); }

Type NearestSystemClass(RunObject& run, TypeRef type) {
  for (Lineage at(run, type); at; at.Next()) {
    if (OriginOf(at.type().type) == TypeOrigin::System) return at.type().type;
  }
  return Type::None;
}

bool IsKindOf(RunObject& run, TypeRef type, TypeRef ancestor) {
  const TypeRef wanted = Resolve(run, ancestor);
  for (Lineage at(run, type); at; at.Next()) {
    if (at.type() == wanted) return true;
  }
  return false;
}

bool AreRelated(RunObject& run, TypeRef first, TypeRef second) {
  return IsKindOf(run, first, second) || IsKindOf(run, second, first);
}

TypeRef CommonAncestor(RunObject& run, TypeRef first, TypeRef second) {
  for (Lineage at(run, first); at; at.Next()) {
    if (IsKindOf(run, second, at.type())) return at.type();
  }
  return {};
}

TypeRef EnclosingClass(RunObject& run, TypeRef type) { return Second(Surroundings(run, type)); }

TypeRef OutermostClass(RunObject& run, TypeRef type) {
  TypeRef outermost;
  for (Lineage at = Surroundings(run, type); at; at.Next()) outermost = at.type();
  return outermost;
}

Assignability CheckAssignment(RunObject& run, TypeRef target, bool targetIsArray, TypeRef value,
                              bool valueIsArray) {
  using enum Assignability;
  const bool dynamicTarget = ClassOf(target.type) == TypeClass::Dynamic;
  const bool dynamicValue = ClassOf(value.type) == TypeClass::Dynamic;
  if (targetIsArray != valueIsArray) {
    const Type element = targetIsArray ? target.type : value.type;
    const Type scalar = targetIsArray ? value.type : target.type;
    const bool fits =
        ClassOf(scalar) == TypeClass::Dynamic || (element == Type::Char && scalar == Type::String);
    return fits ? Compatible : ArrayWithScalar;
  }
  if (dynamicTarget || dynamicValue || AreAssignable(run, target, value)) return Compatible;
  return targetIsArray ? IncompatibleArrays : Incompatible;
}

}  // namespace kxrun
