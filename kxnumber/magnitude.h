#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace kxnumber {

/// The digits of a decimal as one integer. A stored one has at most 80 bits.
using Magnitude = __uint128_t;

/// Normalised results lie below this.
inline constexpr Magnitude kResultLimit = Magnitude{1} << 63;
/// Operands and intermediate values lie below this.
inline constexpr Magnitude kWorkLimit = Magnitude{1} << 79;
/// What a record can hold lies below this. Only a sum passes kWorkLimit.
inline constexpr Magnitude kStorageLimit = Magnitude{1} << 80;

enum class Rounding { HalfUp, Truncate };

/// Every power of ten that a Magnitude holds.
inline constexpr auto kPowersOfTen = [] {
  std::array<Magnitude, 39> powers{1};
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();
inline constexpr int kMaxPowerOfTen = kPowersOfTen.size() - 1;

/// The number of bits up to and including the highest one set.
inline int BitWidth(Magnitude value) {
  const auto high = static_cast<uint64_t>(value >> 64);
  return static_cast<int>(high != 0 ? 64 + std::bit_width(high)
                                    : std::bit_width(static_cast<uint64_t>(value)));
}

/// The number of decimal digits; 0 for zero.
int CountDigits(Magnitude value);

/// `value * 10^digits`, or nothing when that would reach `limit`.
inline std::optional<Magnitude> MagnitudeMultiplyPow10(Magnitude value, int digits,
                                                       Magnitude limit) {
  if (value == 0 || digits == 0) return value;
  Magnitude product = 0;
  if (digits > kMaxPowerOfTen || __builtin_mul_overflow(value, kPowersOfTen[digits], &product) ||
      product >= limit) {
    return std::nullopt;
  }
  return product;
}

/// `dividend / divisor`; the divisor is not zero.
inline Magnitude Quotient(Magnitude dividend, Magnitude divisor, Rounding rounding) {
  const bool narrow = (dividend | divisor) >> 64 == 0;
  const Magnitude quotient = narrow
                                 ? static_cast<uint64_t>(dividend) / static_cast<uint64_t>(divisor)
                                 : dividend / divisor;
  const Magnitude remainder = dividend - quotient * divisor;
  return quotient + (rounding == Rounding::HalfUp && remainder >= divisor - remainder);
}

/// `value / 10^digits`.
inline Magnitude DropDigits(Magnitude value, int digits, Rounding rounding = Rounding::HalfUp) {
  return digits > kMaxPowerOfTen ? 0 : Quotient(value, kPowersOfTen[digits], rounding);
}

/// A magnitude that has lost its last digits.
struct Reduced {
  Magnitude magnitude;
  int droppedDigits;
};

/// Drops as few digits as bring `value` below `limit`, rounding once.
Reduced ReduceBelow(Magnitude value, Magnitude limit);

/// The product of two stored magnitudes, reduced below kWorkLimit.
Reduced ProductReduce(Magnitude a, Magnitude b);

/// `dividend * 10^digits / divisor` for stored magnitudes, or nothing when a record cannot hold it.
std::optional<Magnitude> ScaledQuotient(Magnitude dividend, int digits, Magnitude divisor,
                                        Rounding rounding);

/// `dividend * 10^digits` modulo `divisor` for stored magnitudes.
Magnitude ScaledRemainder(Magnitude dividend, int digits, Magnitude divisor);

}  // namespace kxnumber
