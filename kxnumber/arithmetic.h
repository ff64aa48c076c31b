#pragma once

#include "kxnumber/number.h"

namespace kxnumber {

// Steps at working precision. Each fails only with DECIMAL_OVERFLOW, and none warns.

/// Brings `number` to at most kResultScale decimals and below kResultLimit.
Outcome DecNormalize(Number number);

/// `number` with exactly `scale` decimals.
Outcome DecRescale(Number number, int scale, Rounding rounding = Rounding::HalfUp);

/// `a + b` at the largest scale that both reach.
Outcome WorkingSum(Number a, Number b);

/// `a * b` with at most kWorkScale decimals.
Outcome WorkingProduct(const Number& a, const Number& b);

/// `a / b` with `scale` decimals, no fewer than `a` has. `b` is not zero.
Outcome WorkingQuotient(const Number& a, const Number& b, int scale, Rounding rounding);

/// `1 / a` with as many decimals as fit, up to kWorkScale.
Outcome WorkingReciprocal(const Number& a);

// Whole operations, as decimal.h describes them.

int Compare(const Number& a, const Number& b);
Outcome Add(const Number& a, const Number& b);
Outcome Multiply(const Number& a, const Number& b);
Outcome MultiplyAtOperandScale(const Number& a, const Number& b, Rounding rounding);
/// Warns with DECIMAL_ZERO_RESULT of a quotient too small to show.
Outcome Divide(const Number& a, const Number& b);
Outcome DivideAtOperandScale(const Number& a, const Number& b, Rounding rounding);
Outcome Modulo(const Number& a, const Number& b);
Outcome RoundTo(const Number& a, int decimals, Rounding rounding);

/// Ends an operation on operands that are not zero: passes a failure on, refuses a magnitude that
/// is not below kResultLimit and warns of a zero.
Outcome CheckResult(const Outcome& outcome);

/// Whether a result can have that many decimals.
inline bool IsResultScale(int decimals) { return decimals >= 0 && decimals <= kResultScale; }

}  // namespace kxnumber
