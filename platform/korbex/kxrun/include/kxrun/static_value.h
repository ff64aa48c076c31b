#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "kxrun/types.h"

namespace kxrun {

/// A value that is known when a script is compiled.
struct StaticValue {
  using Elements = std::vector<StaticValue>;

  Type type = Type::Untyped;  ///< Of an array: the type of its elements.

  /// Integers, booleans, chars and enumerators are held as `int64_t`, reals and doubles as
  /// `double`. A `std::string` holds a text, or the bytes of a decimal, date or time.
  std::variant<int64_t, double, std::string, Elements> content;

  bool operator==(const StaticValue&) const = default;
};

}  // namespace kxrun
