// The seven numeric types, and the tables that are indexed by them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "kxrun/opcodes.h"
#include "kxrun/types.h"

namespace kxscript {

/// In the order of widening.
inline constexpr std::array kNumericTypes = {
    kxrun::Type::Int,     kxrun::Type::UInt, kxrun::Type::Long,  kxrun::Type::ULong,
    kxrun::Type::Decimal, kxrun::Type::Real, kxrun::Type::Double};

/// One opcode for each of kNumericTypes.
using NumericOpcodes = std::array<kxrun::Opcode, kNumericTypes.size()>;

/// The opcodes of one operation, such as Add, as NumericOpcodes.
#define KXSCRIPT_NUMERIC_OPCODES(operation)                                                        \
  kxscript::NumericOpcodes {                                                                       \
    kxrun::Opcode::operation##Int, kxrun::Opcode::operation##Uint, kxrun::Opcode::operation##Long, \
        kxrun::Opcode::operation##Ulong, kxrun::Opcode::operation##Decimal,                        \
        kxrun::Opcode::operation##Real, kxrun::Opcode::operation##Double                           \
  }

constexpr bool IsNumeric(kxrun::Type type) {
  return kxrun::ClassOf(type) == kxrun::TypeClass::Numeric;
}

/// Whether the type is known only at run time.
constexpr bool IsDynamic(kxrun::Type type) {
  return kxrun::ClassOf(type) == kxrun::TypeClass::Dynamic;
}

constexpr bool MayBeNumeric(kxrun::Type type) { return IsNumeric(type) || IsDynamic(type); }

constexpr bool MayBeBoolean(kxrun::Type type) {
  return type == kxrun::Type::Boolean || IsDynamic(type);
}

/// The position of a numeric type in kNumericTypes.
constexpr size_t NumericIndex(kxrun::Type type) {
  return std::ranges::find(kNumericTypes, type) - kNumericTypes.begin();
}

/// The type that two numeric types are brought to: the wider one, except that an unsigned int and a
/// long give an unsigned long.
constexpr kxrun::Type CommonNumericType(kxrun::Type first, kxrun::Type second) {
  const kxrun::Type wider = NumericIndex(first) < NumericIndex(second) ? second : first;
  const bool hasUInt = first == kxrun::Type::UInt || second == kxrun::Type::UInt;
  return wider == kxrun::Type::Long && hasUInt ? kxrun::Type::ULong : wider;
}

/// The instruction that converts between two numeric types; nothing when they are equal or either
/// is not numeric.
std::optional<kxrun::Opcode> NumericConversion(kxrun::Type from, kxrun::Type to);

}  // namespace kxscript
