#pragma once

#include <optional>
#include <string>
#include <variant>

#include "kxcore/types.h"
#include "kxgrid/definition.h"

namespace kxgrid {

using Value = std::variant<std::string, double, DateTimeValue>;

constexpr bool IsDateOrTime(ValueType type) { return type >= ValueType::DateTime; }

/// "", 0, or neither date nor time.
Value EmptyValue(ValueType type);

/// Nothing when the value has no meaning as that type.
std::optional<Value> Convert(const Value& value, ValueType type);

inline Value ConvertOrEmpty(const Value& value, ValueType type) {
  return Convert(value, type).value_or(EmptyValue(type));
}

/// The value in a display format.
std::string Formatted(const Value& value, std::string_view format = "[General]");

}  // namespace kxgrid
