/*
 * Raises one decimal to the power of another, by multiplication or as e^(y ln x) on numbers with
 * 23 decimals. Power settles a zero base and picks the way; RealPower turns back a negative base
 * before Logarithm sees it. Intermediate results stay unnormalised until the end of Power, which
 * also checks their range.
 */
#include "kxnumber/power.h"

#include <string_view>

#include "kxnumber/arithmetic.h"

namespace kxnumber {
namespace {

// The last 23 digits are the decimals: the 23 digits of ln 2 make 0.693..., the 24 of ln 10 make
// 2.302...
constexpr Number AtWorkScale(std::string_view digits) {
  Magnitude magnitude = 0;
  for (const char digit : digits) magnitude = magnitude * 10 + static_cast<unsigned>(digit - '0');
  return {magnitude, kWorkScale};
}

constexpr Number kOne{1};
constexpr Number kLn2 = AtWorkScale("69314718055994530941723");
constexpr Number kInverseLn2 = AtWorkScale("144269504088896340735992");
constexpr Number kLn10 = AtWorkScale("230258509299404568401799");

// The logarithm's series starts from a number between this and its double.
constexpr Number kSeriesFloor{7, 1};
// Beyond these the exponential is too large for a result, or too small to show.
constexpr Number kLargestExponent{43};
constexpr Number kSmallestExponent{42, 0, DECIMAL_NEGATIVE};

constexpr Magnitude kSmallExponentLimit = 1 << 15;

// The series work on small numbers, so their steps cannot overflow.
Number operator+(const Number& a, const Number& b) { return WorkingSum(a, b).number; }
Number operator-(const Number& a, const Number& b) { return a + b.Negated(); }
Number operator*(const Number& a, const Number& b) { return WorkingProduct(a, b).number; }
Number operator/(const Number& a, const Number& b) {
  return WorkingQuotient(a, b, kWorkScale, Rounding::HalfUp).number;
}

/// ln x = m ln 10 - j ln 2 + 2 (t + t^3/3 + t^5/5 + ...), where x = y 10^m / 2^j with y near 1,
/// and t = (y - 1) / (y + 1).
Number Logarithm(const Number& x) {
  // `x` must be above zero, as a zero would be doubled below for ever. The new scale equals the
  // digit count, so 250 becomes 0.250 with m = 3, and two doublings then bring it to 1.
  const int integerDigits = x.LeadingExponent() + 1;
  Number y{x.magnitude, x.scale + integerDigits};
  if (y.scale > kWorkScale) y = DecRescale(y, kWorkScale).number;

  Number sum = Number::FromInteger(integerDigits) * kLn10;
  while (Compare(y, kSeriesFloor) <= 0) {
    y = y + y;
    sum = sum - kLn2;
  }

  // With y above 0.7 and at most 1.4, t stays within 0.18 of zero, so the terms shrink until one
  // rounds to zero and ends the loop.
  const Number t = (y - kOne) / (y + kOne);
  const Number tSquared = t * t;
  Number power = t + t;
  sum = sum + power;
  for (int divisor = 3;; divisor += 2) {
    power = power * tSquared;
    const Number term = power / Number::FromInteger(divisor);
    sum = sum + term;
    if (term.IsZero()) return sum;
  }
}

/// e^r = 1 + r + r^2/2! + ..., for a small r.
Number ExponentialSeries(const Number& r) {
  Number sum = kOne + r;
  Number term = r;
  int index = 2;
  do {
    term = term * r / Number::FromInteger(index++);
    sum = sum + term;
  } while (!term.IsZero());
  return sum;
}

/// e^x = 2^k e^r, where x = k ln 2 + r.
Outcome Exponential(const Number& x) {
  if (Compare(x, kLargestExponent) > 0) return DECIMAL_OVERFLOW;
  if (Compare(x, kSmallestExponent) < 0) return kPlainZero;

  // For x = 5, k is 7 and r about 0.148; the series gives 1.159, and 2^7 times that is 148.4. The
  // limits above hold k between -61 and 62, within the width of the shifts.
  const Number k = DecRescale(x * kInverseLn2, 0).number;
  if (k.IsZero()) return ExponentialSeries(x);
  Number sum = ExponentialSeries(x - k * kLn2);
  const int doublings = static_cast<int>(k.magnitude);
  if (k.Sign() > 0) return WorkingProduct(sum, Number{Magnitude{1} << doublings});
  sum.magnitude >>= doublings;
  return sum;
}

Outcome RepeatedSquaring(Number base, Magnitude exponent) {
  Outcome power = kOne;
  for (;;) {
    if ((exponent & 1) != 0) power = WorkingProduct(power.number, base);
    exponent >>= 1;
    // Exponent 5, binary 101, multiplies in x and x^4. Leaving before the next square matters: it
    // would go unused, and might overflow although the power fits.
    if (power.failed || exponent == 0) return power;
    const Outcome square = WorkingProduct(base, base);
    if (square.failed) return square;
    base = square.number;
  }
}

Outcome WholePower(const Number& x, const Number& n) {
  if (n.IsZero()) return x.Sign() > 0 ? Outcome(kOne) : DECIMAL_UNDEFINED_POWER;
  Outcome power = RepeatedSquaring(x.Absolute(), n.magnitude);
  if (n.Sign() < 0) {
    // A power too large to hold has a reciprocal too small to show.
    if (power.failed) return kPlainZero;
    power = WorkingReciprocal(power.number);
  }
  // The squaring ran on the absolute value, so an odd exponent brings the sign back: (-2)^3 is 8
  // with the flag set.
  if (x.Sign() < 0 && (n.magnitude & 1) != 0) power.number.flags |= DECIMAL_NEGATIVE;
  return power;
}

Outcome RealPower(const Number& x, const Number& y) {
  if (x.Sign() < 0) return DECIMAL_UNDEFINED_LOGARITHM;
  const Outcome exponent = WorkingProduct(y, Logarithm(x));
  return exponent.failed ? exponent : Exponential(exponent.number);
}

}  // namespace

Outcome Power(const Number& x, const Number& y) {
  if (x.IsZero()) return y.Sign() > 0 ? Outcome(kPlainZero) : DECIMAL_UNDEFINED_POWER;
  const bool whole = y.scale == 0 && y.magnitude < kSmallExponentLimit;
  const Outcome power = whole ? WholePower(x, y) : RealPower(x, y);
  return power.failed ? power : CheckResult(DecNormalize(power.number));
}

}  // namespace kxnumber
