/*
 * Computes on decimals held as a magnitude, a scale and flags. The Working steps keep extra digits
 * so that they can be chained; whole operations such as Add and Multiply call them and then cut
 * the outcome to what a result may hold. Failures and warnings travel back inside the Outcome, and
 * nothing is reported from here. Operations that end in CheckResult must answer zero operands
 * first, because it takes a zero to be a value that rounding wiped out.
 */
#include "kxnumber/arithmetic.h"

#include <algorithm>

namespace kxnumber {
namespace {

/// How far an open-ended division is carried.
struct Precision {
  int scale;
  int quotientBits;
};
constexpr Precision kResultPrecision{kResultScale, 62};
constexpr Precision kWorkPrecision{kWorkScale, 78};

// Exclusive or sets the sign bit only when the signs differ: two negatives give 1 ^ 1 = 0. The
// other flag bits are combined the same way.
uint16_t ProductFlags(const Number& a, const Number& b) { return a.flags ^ b.flags; }

void LimitScale(Number& number, int scale) {
  if (number.scale <= scale) return;
  number.magnitude = DropDigits(number.magnitude, number.scale - scale);
  number.scale = scale;
}

/// Raises `coarse` towards the scale of `fine`, which comes down the rest of the way.
void AlignScales(Number& coarse, Number& fine) {
  // The full gap is tried first, then one digit less each time, so that `fine` loses as few
  // decimals as possible. If no raise fits, `coarse` stays as it is and `fine` gives up the whole
  // gap.
  for (int digits = fine.scale - coarse.scale; digits > 0; --digits) {
    if (const auto raised = MagnitudeMultiplyPow10(coarse.magnitude, digits, kWorkLimit)) {
      coarse.magnitude = *raised;
      coarse.scale += digits;
      break;
    }
  }
  LimitScale(fine, coarse.scale);
}

/// Compares the sizes of two numbers, of which the first has no more decimals than the second.
int CompareSizes(const Number& coarse, const Number& fine) {
  const auto raised =
      MagnitudeMultiplyPow10(coarse.magnitude, fine.scale - coarse.scale, kStorageLimit);
  // A raise that does not fit below kStorageLimit already settles the matter: `coarse` is the
  // larger.
  if (!raised || *raised > fine.magnitude) return 1;
  return *raised < fine.magnitude ? -1 : 0;
}

/// `a / b`, neither zero, widening the dividend by about as many digits as `precision` allows.
Outcome OpenQuotient(const Number& a, const Number& b, Precision precision) {
  // The digits that would give the quotient `precision.scale` decimals. The floor of 0 also keeps
  // the bounds of the clamp below in order when `a` has many more decimals than `b`.
  const int wanted = std::max(0, b.scale - a.scale + precision.scale);
  const int spareBits = BitWidth(b.magnitude) - BitWidth(a.magnitude) + precision.quotientBits;
  // A digit costs about 3.32 bits, so 3/10 of the bits errs on the low side. For 100 / 3 at
  // kResultPrecision there are 2 - 7 + 62 = 57 spare bits, hence 17 safe digits, and 18 are tried
  // first.
  const int safe = std::clamp(spareBits * 3 / 10, 0, wanted);

  // The estimate is cautious, so one more digit usually fits.
  int digits = std::min(safe + 1, wanted);
  auto quotient = ScaledQuotient(a.magnitude, digits, b.magnitude, Rounding::HalfUp);
  if (digits > safe && (!quotient || *quotient >= kWorkLimit)) {
    digits = safe;
    quotient = ScaledQuotient(a.magnitude, digits, b.magnitude, Rounding::HalfUp);
  }
  const int scale = a.scale + digits - b.scale;
  // A negative scale would mean that digits before the decimal point are missing.
  if (!quotient || scale < 0) return DECIMAL_OVERFLOW;
  return Number{*quotient, scale, ProductFlags(a, b)};
}

}  // namespace

Outcome DecNormalize(Number number) {
  LimitScale(number, kResultScale);
  if (number.magnitude < kResultLimit) return number;
  const Reduced reduced = ReduceBelow(number.magnitude, kResultLimit);
  // Only decimals may go: 12345678901234567890 at scale 2 becomes 1234567890123456789 at scale 1,
  // but at scale 0 it overflows.
  if (reduced.droppedDigits > number.scale) return DECIMAL_OVERFLOW;
  return Number{reduced.magnitude, number.scale - reduced.droppedDigits, number.flags};
}

Outcome DecRescale(Number number, int scale, Rounding rounding) {
  if (scale < number.scale) {
    return Number{DropDigits(number.magnitude, number.scale - scale, rounding), scale,
                  number.flags};
  }
  const auto raised = MagnitudeMultiplyPow10(number.magnitude, scale - number.scale, kWorkLimit);
  if (!raised) return DECIMAL_OVERFLOW;
  return Number{*raised, scale, number.flags};
}

Outcome WorkingSum(Number a, Number b) {
  if (a.scale < b.scale) AlignScales(a, b);
  // Does nothing if the line above has run, because AlignScales leaves both scales equal.
  if (b.scale < a.scale) AlignScales(b, a);
  if (a.HasSignFlag() != b.HasSignFlag()) {
    // The smaller magnitude is taken from the larger, whose flags the result keeps. On a tie the
    // zero carries the flags of `a`.
    return a.magnitude >= b.magnitude ? Number{a.magnitude - b.magnitude, a.scale, a.flags}
                                      : Number{b.magnitude - a.magnitude, a.scale, b.flags};
  }
  const Magnitude sum = a.magnitude + b.magnitude;
  if (sum < kStorageLimit) return Number{sum, a.scale, a.flags};
  if (a.scale == 0) return DECIMAL_OVERFLOW;
  // Each operand gives up one decimal before the addition, which a sum at scale 0 cannot offer.
  return Number{DropDigits(a.magnitude, 1) + DropDigits(b.magnitude, 1), a.scale - 1, a.flags};
}

Outcome WorkingProduct(const Number& a, const Number& b) {
  const int scale = a.scale + b.scale;
  if (a.IsZero() || b.IsZero()) return Number{0, std::min(scale, kWorkScale)};
  const Reduced reduced = ProductReduce(a.magnitude, b.magnitude);
  if (reduced.droppedDigits > scale) return DECIMAL_OVERFLOW;
  Number product{reduced.magnitude, scale - reduced.droppedDigits, ProductFlags(a, b)};
  LimitScale(product, kWorkScale);
  return product;
}

Outcome WorkingQuotient(const Number& a, const Number& b, int scale, Rounding rounding) {
  const auto quotient =
      ScaledQuotient(a.magnitude, scale + b.scale - a.scale, b.magnitude, rounding);
  if (!quotient || *quotient >= kWorkLimit) return DECIMAL_OVERFLOW;
  return *quotient == 0 ? Number{0, scale} : Number{*quotient, scale, ProductFlags(a, b)};
}

Outcome WorkingReciprocal(const Number& a) {
  if (a.IsZero()) return DECIMAL_OVERFLOW;
  return OpenQuotient(Number{1}, a, kWorkPrecision);
}

Outcome CheckResult(const Outcome& outcome) {
  if (outcome.failed) return outcome;
  if (outcome.number.magnitude >= kResultLimit) return DECIMAL_OVERFLOW;
  return {outcome.number, outcome.number.IsZero() ? DECIMAL_ZERO_RESULT : DECIMAL_OK};
}

int Compare(const Number& a, const Number& b) {
  if (a.Sign() != b.Sign()) return a.Sign() > b.Sign() ? 1 : -1;
  // CompareSizes wants the operand with fewer decimals first, so a swap has to be undone by
  // negation. For -2 and -1.5 it compares 20 with 15 and says 1, which the sign turns into -1.
  return a.Sign() * (a.scale <= b.scale ? CompareSizes(a, b) : -CompareSizes(b, a));
}

Outcome Add(const Number& a, const Number& b) {
  const Outcome sum = WorkingSum(a, b);
  // Skips CheckResult, so that 1 + -1 yields its zero without a warning.
  return sum.failed ? sum : DecNormalize(sum.number);
}

Outcome Multiply(const Number& a, const Number& b) {
  if (a.IsZero() || b.IsZero()) return Number{0, std::min(a.scale + b.scale, kResultScale)};
  const Outcome product = WorkingProduct(a, b);
  return product.failed ? product : CheckResult(DecNormalize(product.number));
}

Outcome MultiplyAtOperandScale(const Number& a, const Number& b, Rounding rounding) {
  const int scale = std::max(a.scale, b.scale);
  // Tested before the zero shortcut, so a zero operand with 20 decimals is refused too.
  if (!IsResultScale(scale)) return DECIMAL_BAD_DECIMALS;
  if (a.IsZero() || b.IsZero()) return Number{0, scale};
  const Outcome product = WorkingProduct(a, b);
  return product.failed ? product : CheckResult(DecRescale(product.number, scale, rounding));
}

Outcome Divide(const Number& a, const Number& b) {
  if (b.IsZero()) return DECIMAL_DIVISION_BY_ZERO;
  if (a.IsZero()) return a;
  Outcome quotient = OpenQuotient(a, b, kResultPrecision);
  if (quotient.failed) return quotient;
  // A dividend with 28 decimals over a whole number comes back with 28, as OpenQuotient only ever
  // adds digits. The size is not checked, since this quotient may pass kResultLimit.
  LimitScale(quotient.number, kResultScale);
  if (quotient.number.IsZero()) return {Number{0, quotient.number.scale}, DECIMAL_ZERO_RESULT};
  return quotient;
}

Outcome DivideAtOperandScale(const Number& a, const Number& b, Rounding rounding) {
  const int scale = std::max(a.scale, b.scale);
  if (!IsResultScale(scale)) return DECIMAL_BAD_DECIMALS;
  if (b.IsZero()) return DECIMAL_DIVISION_BY_ZERO;
  if (a.IsZero()) return Number{0, scale};
  return CheckResult(WorkingQuotient(a, b, scale, rounding));
}

Outcome Modulo(const Number& a, const Number& b) {
  if (b.IsZero()) return DECIMAL_DIVISION_BY_ZERO;
  if (a.scale <= b.scale) {
    return Number{ScaledRemainder(a.magnitude, b.scale - a.scale, b.magnitude), b.scale, a.flags};
  }
  const auto divisor = MagnitudeMultiplyPow10(b.magnitude, a.scale - b.scale, kStorageLimit);
  // 7.5 modulo 2 becomes 75 % 20 = 15, or 1.5. A divisor too large to raise exceeds the dividend,
  // which is then its own remainder.
  return divisor ? Number{a.magnitude % *divisor, a.scale, a.flags} : a;
}

Outcome RoundTo(const Number& a, int decimals, Rounding rounding) {
  if (!IsResultScale(decimals)) return DECIMAL_BAD_DECIMALS;
  if (a.IsZero()) return Number{0, decimals};
  return CheckResult(DecRescale(a, decimals, rounding));
}

}  // namespace kxnumber
