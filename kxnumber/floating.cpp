/*
 * Converts between decimals and doubles by scaling with a table of powers of ten, seeking the most
 * decimals that fit when the caller names none.
 */
#include "kxnumber/floating.h"

#include <cmath>

namespace kxnumber {
namespace {

// Literals, because a computed power may be a unit off in the last place.
constexpr std::array kDoublePowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                      1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17,
                                      1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25};
constexpr int kLargestDoublePower = kDoublePowers.size() - 1;

constexpr auto kDoubleResultLimit = static_cast<double>(kResultLimit);
constexpr double kSmallestVisible = 5e-19;

/// Takes trailing zeros off a long fraction, so that more of it converts exactly.
void ShortenFraction(Number& number) {
  constexpr int kShortScale = 10;
  constexpr int kStep = 4;
  // The test of the low 16 bits is a cheap filter ahead of the wide remainder. The scale is at
  // least 11 here, so it never falls below 7.
  while (number.scale > kShortScale && static_cast<uint16_t>(number.magnitude) == 0 &&
         number.magnitude % kPowersOfTen[kStep] == 0) {
    number.magnitude /= kPowersOfTen[kStep];
    number.scale -= kStep;
  }
}

}  // namespace

double ToDouble(Number number) {
  ShortenFraction(number);
  const auto part = [&](int shift) {
    return static_cast<double>(static_cast<uint32_t>(number.magnitude >> shift));
  };
  // Each 32-bit piece converts exactly; rounding can only enter as they are added.
  double value = part(0) + part(32) * 0x1p32 + part(64) * 0x1p64;
  // The table ends at 1e25, so scale 28 is divided by 1e25 and then by 1e3.
  if (number.scale >= kLargestDoublePower) value /= kDoublePowers[kLargestDoublePower];
  value /= kDoublePowers[number.scale % kLargestDoublePower];
  return number.Sign() < 0 ? -value : value;
}

std::optional<Number> FromDouble(double value) {
  if (value == 0) return kPlainZero;
  const double size = std::abs(value);
  if (size < kSmallestVisible) return std::nullopt;
  for (int decimals = kResultScale; decimals >= 0; --decimals) {
    // For 1234.5 the quotient is about 7.5e15, so 15 decimals are the first to pass. Infinity
    // skips every round, and NaN is turned down by the overload below.
    if (kDoublePowers[decimals] > kDoubleResultLimit / size) continue;
    if (const auto number = FromDouble(value, decimals)) return number;
  }
  return std::nullopt;
}

std::optional<Number> FromDouble(double value, int decimals) {
  if (value == 0) return kPlainZero;
  const double scaled = std::abs(value) * kDoublePowers[decimals];
  // Refuses a value that would round to zero, and keeps the cast to uint64_t in range.
  if (std::isnan(scaled) || scaled < 0.5 || scaled >= kDoubleResultLimit) return std::nullopt;
  const Number number{static_cast<uint64_t>(std::round(scaled)), decimals};
  return value < 0 ? number.Negated() : number;
}

}  // namespace kxnumber
