#pragma once

#include "kxnumber/number.h"

namespace kxnumber {

/// `x` to the power `y`, normalised: by repeated squaring for a small whole `y`, else through the
/// logarithm.
Outcome Power(const Number& x, const Number& y);

}  // namespace kxnumber
