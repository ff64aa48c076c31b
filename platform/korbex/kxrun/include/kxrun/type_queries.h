#pragma once

// Questions about types, and about how two of them are related.

#include <string_view>

#include "kxrun/run_object.h"
#include "kxrun/types.h"

namespace kxrun {

/// The same type in the numbering of the record that defines it, so that equal types compare
/// equal. A built-in type loses its record; a class that nothing defines becomes `Type::None`.
TypeRef Resolve(RunObject& run, TypeRef type);

/// The definition of a class or an enumeration, wherever it lies; else null.
TypeDefinition* DefinitionOf(RunObject& run, TypeRef type);

/// The name of a type as messages show it.
std::string_view NameOf(RunObject& run, TypeRef type);

bool IsEnumeration(RunObject& run, TypeRef type);
/// True for the descendants of `Type::Structure`, whose values are copied whole.
bool IsStructure(RunObject& run, TypeRef type);
/// True for the classes whose instances a library outside the engine sets up.
bool HasExternalConstructor(RunObject& run, TypeRef type);

/// The direct ancestor, resolved; `Type::None` when there is none.
TypeRef AncestorOf(RunObject& run, TypeRef type);
/// The first system class among a class and its ancestors; `Type::None` when there is none.
Type NearestSystemClass(RunObject& run, TypeRef type);
/// True when `type` is `ancestor` or descends from it.
bool IsKindOf(RunObject& run, TypeRef type, TypeRef ancestor);
/// True when one class is a kind of the other. An enumeration is related to itself alone.
bool AreRelated(RunObject& run, TypeRef first, TypeRef second);
/// The nearest class that both are a kind of, resolved; `Type::None` when there is none.
TypeRef CommonAncestor(RunObject& run, TypeRef first, TypeRef second);

/// The class within which a class is declared, resolved; `Type::None` when there is none.
TypeRef EnclosingClass(RunObject& run, TypeRef type);
/// The outermost class around a class, resolved; the class itself when it lies within none.
TypeRef OutermostClass(RunObject& run, TypeRef type);

enum class Assignability : uint8_t {
  Compatible,
  IncompatibleArrays,
  Incompatible,
  ArrayWithScalar
};

/// Whether a value may be assigned to a target: numbers to numbers, strings, chars and char arrays
/// to each other, related classes, equal types, and anything to or from a dynamic type.
Assignability CheckAssignment(RunObject& run, TypeRef target, bool targetIsArray, TypeRef value,
                              bool valueIsArray);

}  // namespace kxrun
