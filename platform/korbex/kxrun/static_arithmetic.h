// Computing with values at compile time. Nothing comes back for operands of the wrong type and for
// a result that does not exist.
#pragma once

#include <compare>
#include <optional>

#include "kxnumber/decimal.h"
#include "kxrun/static_value.h"

namespace kxrun {

enum class Operator : uint8_t { Add, Subtract, Multiply, Divide, Power };

/// An integer of `type`, which keeps as many low bits as it has.
StaticValue MakeInteger(Type type, int64_t value);
StaticValue MakeDecimal(const DecimalValue& value);
std::optional<DecimalValue> DecimalOf(const StaticValue& value);

/// Between numbers, where fractions are cut off, and between a string and a char. A value that
/// needs no conversion for `type` comes back as it is.
std::optional<StaticValue> Convert(StaticValue value, Type type);

/// Of two numbers of one type.
std::optional<StaticValue> Calculate(Operator operation, const StaticValue& left,
                                     const StaticValue& right);
std::optional<StaticValue> Negate(const StaticValue& value);

/// Of two values of one type.
std::optional<std::partial_ordering> Order(const StaticValue& left, const StaticValue& right);

}  // namespace kxrun
