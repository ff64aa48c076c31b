#include "kxnumber/magnitude.h"

#include <algorithm>

namespace kxnumber {
namespace {

// A stored magnitude times a number of this many bits, or of this many digits, fits a Magnitude.
constexpr int kSpareBits = 48;
constexpr int kSpareDigits = 14;

// Dropping this many digits brings any product of two stored magnitudes within a Magnitude, and
// leaves one that did not fit far above kWorkLimit: the digit that decides the rounding stays.
constexpr int kWideProductDigits = 10;

/// `a * b / 10^kWideProductDigits`, truncated, by way of a product in two parts.
Magnitude NarrowedProduct(Magnitude a, Magnitude b) {
  constexpr Magnitude kLowMask = (Magnitude{1} << kSpareBits) - 1;
  constexpr Magnitude kDivisor = kPowersOfTen[kWideProductDigits];
  const Magnitude low = (a & kLowMask) * b;
  const Magnitude high = (a >> kSpareBits) * b + (low >> kSpareBits);
  const Magnitude rest = ((high % kDivisor) << kSpareBits) | (low & kLowMask);
  return ((high / kDivisor) << kSpareBits) + rest / kDivisor;
}

/// Long division, a run of digits at a time, for a scaled dividend that passes 128 bits.
std::optional<Magnitude> LongQuotient(Magnitude dividend, int digits, Magnitude divisor,
                                      Rounding rounding) {
  Magnitude quotient = dividend / divisor;
  Magnitude remainder = dividend % divisor;
  for (; digits > 0; digits -= kSpareDigits) {
    if (quotient >= kStorageLimit) return std::nullopt;
    const Magnitude power = kPowersOfTen[std::min(digits, kSpareDigits)];
    quotient = quotient * power + remainder * power / divisor;
    remainder = remainder * power % divisor;
  }
  return quotient + Quotient(remainder, divisor, rounding);
}

}  // namespace

int CountDigits(Magnitude value) {
  return static_cast<int>(std::ranges::upper_bound(kPowersOfTen, value) - kPowersOfTen.begin());
}

Reduced ReduceBelow(Magnitude value, Magnitude limit) {
  // Three digits for ten bits never drops too many, and is at most two short.
  int digits = std::max(0, BitWidth(value) - BitWidth(limit)) * 3 / 10;
  for (;; ++digits) {
    const Magnitude reduced = DropDigits(value, digits);
    if (reduced < limit) return {reduced, digits};
  }
}

Reduced ProductReduce(Magnitude a, Magnitude b) {
  Magnitude product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) {
    return product < kWorkLimit ? Reduced{product, 0} : ReduceBelow(product, kWorkLimit);
  }
  Reduced reduced = ReduceBelow(NarrowedProduct(a, b), kWorkLimit);
  reduced.droppedDigits += kWideProductDigits;
  return reduced;
}

std::optional<Magnitude> ScaledQuotient(Magnitude dividend, int digits, Magnitude divisor,
                                        Rounding rounding) {
  const auto scaled = MagnitudeMultiplyPow10(dividend, digits, ~Magnitude{0});
  const auto quotient = scaled ? Quotient(*scaled, divisor, rounding)
                               : LongQuotient(dividend, digits, divisor, rounding);
  if (!quotient || *quotient >= kStorageLimit) return std::nullopt;
  return quotient;
}

Magnitude ScaledRemainder(Magnitude dividend, int digits, Magnitude divisor) {
  Magnitude remainder = dividend % divisor;
  for (; digits > 0; digits -= kSpareDigits) {
    remainder = remainder * kPowersOfTen[std::min(digits, kSpareDigits)] % divisor;
  }
  return remainder;
}

}  // namespace kxnumber
