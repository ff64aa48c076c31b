#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxrun/value.h"

namespace kxrun {

/// A type code. Beside the named ones there are the codes of classes and enumerations, whose low
/// bits index a type table: that of the system record, or that of the class record in whose
/// numbering the code is given.
enum class Type : uint16_t {
  Untyped = kRunTypeUntyped,  ///< No result, or a value that has not been checked.
  Int = kRunTypeInt,
  Long = kRunTypeLong,
  Real = kRunTypeReal,
  Double = kRunTypeDouble,
  Decimal = kRunTypeDecimal,
  String = kRunTypeString,
  Boolean = kRunTypeBoolean,
  Any = kRunTypeAny,
  UInt = kRunTypeUInt,
  ULong = kRunTypeULong,
  Blob = kRunTypeBlob,
  Date = kRunTypeDate,
  Time = kRunTypeTime,
  DateTime = kRunTypeDateTime,
  Cursor = kRunTypeCursor,
  Procedure = kRunTypeProcedure,
  Placeholder = kRunTypePlaceholder,
  Char = kRunTypeChar,
  Handle = kRunTypeHandle,

  // The system classes that code relies on. Their codes never change.
  FunctionHolder = 0x4046,  ///< The ancestor of the classes that hold global functions.
  Structure = 0x4047,
  Container = 0x4049,  ///< The parent of a class that lies within no other.
  Application = 0x404E,
  Window = 0x4055,
  Transaction = 0x4056,
  DescriptionArea = 0x4057,
  StagingArea = 0x4058,
  OleObject = kRunTypeOleObject,
  ControlObject = kRunTypeControlObject,
  Menu = 0x4070,
  SystemFunctions = 0x407D,

  None = 0xC000,  ///< Not found, or not determined.
};

/// What the two top bits of a type code say.
enum class TypeOrigin : uint8_t { BuiltIn, System, User, None };

constexpr int kTypeIndexBits = 14;
constexpr uint16_t kTypeIndexMask = (1 << kTypeIndexBits) - 1;

constexpr uint16_t CodeOf(Type type) { return static_cast<uint16_t>(type); }
constexpr uint16_t IndexOf(Type type) { return CodeOf(type) & kTypeIndexMask; }
constexpr TypeOrigin OriginOf(Type type) { return TypeOrigin(CodeOf(type) >> kTypeIndexBits); }
constexpr Type MakeType(TypeOrigin origin, uint16_t index) {
  return Type(static_cast<uint16_t>(origin) << kTypeIndexBits | index);
}

/// True for the code of a class or an enumeration.
constexpr bool IsClassType(Type type) {
  return OriginOf(type) == TypeOrigin::System || OriginOf(type) == TypeOrigin::User;
}

/// What the operators may do with values of a type.
enum class TypeClass : uint8_t { Dynamic, Numeric, EqualityOnly, Ordered };

constexpr TypeClass ClassOf(Type type) {
  using enum Type;
  switch (type) {
    case Untyped:
    case Any:
    case None: return TypeClass::Dynamic;
    case Int:
    case UInt:
    case Long:
    case ULong:
    case Decimal:
    case Real:
    case Double: return TypeClass::Numeric;
    case String:
    case Char:
    case Date:
    case Time:
    case DateTime: return TypeClass::Ordered;
    default: return TypeClass::EqualityOnly;
  }
}

/// The built-in type that a lower-case word names.
std::optional<Type> FindBuiltInType(std::string_view name);

/// The position of a class entry in its run object.
using EntryIndex = int16_t;
constexpr EntryIndex kNoEntry = -1;

/// The position of a variable, field, routine or event in its table.
using MemberIndex = uint16_t;

/// "None" among constant references and data offsets. Neither area ever hands it out.
constexpr uint32_t kNoReference = 0x0000FFFF;

/// How much a class record may hold. What would pass a limit is refused as full.
struct Limits {
  uint32_t areaBytes = 0x7FFFFFFF;  ///< Of the constant pool, and of the data area.
  uint16_t tableEntries = 0x7FFF;   ///< Of each table of variables, fields, routines or events.
};

enum class Access : uint8_t { Public, Private, Protected };

/// Where the value of a variable lies.
enum class StorageKind : uint8_t { Own, GlobalAlias, Reference, ArrayReference };

/// How a value is held.
enum class ValueCategory : uint8_t {
  Short = 1,
  Real,
  Pointer,
  Computed,  ///< Indirect fields, cursors and procedures.
  GlobalAlias,
  Object,
  Long,
};

/// The values of `Descriptor::typeArgument` other than a decimal's precision.
constexpr uint8_t kNoPrecision = 31;
constexpr uint8_t kFixedLengthBlob = 1;
constexpr uint8_t kEnumerationArgument = 1;
constexpr uint8_t kStructureArgument = 2;

/// The 16-bit word that goes with every variable, argument and field, taken apart.
struct Descriptor {
  uint8_t typeArgument = 0;
  StorageKind storage = StorageKind::Own;
  bool objectLevel = false;  ///< A shared variable; among fields, an instance variable.
  ValueCategory category = ValueCategory::Short;
  bool array = false;
  Access access = Access::Public;

  /// The word as p-code constants hold it.
  constexpr uint16_t Word() const {
    constexpr unsigned kDeclared = 0x80;
    return static_cast<uint16_t>(typeArgument | unsigned(storage) << 5 | kDeclared |
                                 unsigned(objectLevel) << 9 | unsigned(category) << 10 |
                                 unsigned(array) << 13 | unsigned(access) << 14);
  }
};

enum class BoundsKind : uint16_t {
  Unbounded,   ///< One dimension that grows.
  UpperBound,  ///< One dimension from 1 to `value`.
  Pairs,       ///< `value` refers to a constant with each dimension's lower and upper bound.
};

struct ArrayDescriptor {
  uint16_t dimensions = 1;
  BoundsKind kind = BoundsKind::Unbounded;
  uint32_t value = 0;
};
static_assert(sizeof(ArrayDescriptor) == 8);

class ClassRecord;

/// A type code with the class record in whose numbering it is given. Built-in and system types
/// mean the same everywhere and need no record.
struct TypeRef {
  ClassRecord* record = nullptr;
  Type type = Type::None;

  bool operator==(const TypeRef&) const = default;
};

}  // namespace kxrun
