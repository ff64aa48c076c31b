#pragma once

#include <optional>

#include "kxnumber/number.h"

namespace kxnumber {

double ToDouble(Number number);

/// `value` with as many decimals as fit; nothing when it is too large, too small or not a number.
std::optional<Number> FromDouble(double value);

/// The same with `decimals` decimals, which a result can have.
std::optional<Number> FromDouble(double value, int decimals);

}  // namespace kxnumber
