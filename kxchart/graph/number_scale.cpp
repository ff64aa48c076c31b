#include "kxchart/graph/number_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kernel/number_text.h"
#include "kernel/saturate.h"

namespace kxchart {
namespace {

constexpr int32_t kMostDivisions = 7;
constexpr int32_t kFallbackDivisions = 5;

/// Data beyond this lie at the end of the axis, so that rounding outwards cannot overflow.
constexpr double kLargestEnd = 1e307;

struct Magnitude {
  int firstDigit;
  int exponent;
};

/// Of a positive number, after rounding to seven decimals unless that leaves nothing.
Magnitude MagnitudeOf(double number) {
  constexpr double kSevenDecimals = 1e7;
  constexpr int kSafeDecimals = 14;
  const double rounded = std::round(number * kSevenDecimals) / kSevenDecimals;
  const std::string text = kernel::ScientificText(
      rounded > 0 && std::isfinite(rounded) ? rounded : number, kSafeDecimals);
  const auto exponent = kernel::ReadLeadingInteger(text.substr(text.find('e') + 1));
  return {text.front() - '0', static_cast<int>(exponent.value)};
}

double NaturalUnit(double range, ScaleType type) {
  if (type == ScaleType::Log10 || !std::isnormal(range) || range < 0) return 1.0;
  const auto [digit, exponent] = MagnitudeOf(range);
  const double power = std::pow(10.0, exponent);
  if (type != ScaleType::Linear || digit > 3) return power;
  if (exponent >= 0 || digit == 3) return power / 2;
  return digit == 1 ? power / 10 : power / 5;
}

/// Rounding 0 outwards gives -0, which a caller would print as "-0".
double WithoutNegativeZero(double value) { return value == 0 ? 0.0 : value; }

int32_t Reduce(int32_t divisions) {
  for (const int32_t factor : {2, 3, 5, 7}) {
    if (divisions % factor == 0) return divisions / factor;
  }
  return kFallbackDivisions;
}

int32_t ChooseDivisions(double range, double unit, int16_t requested) {
  if (requested > 0) return requested;
  auto divisions = kernel::Saturate<int32_t>(range / unit + 0.5);
  if (divisions == 1) return 4;
  while (divisions > kMostDivisions) divisions = Reduce(divisions);
  return divisions;
}

/// Moves one end outwards so that 0 falls on a tick.
NumberScale AroundOrigin(double low, double high, int32_t divisions) {
  divisions = std::max(divisions, 2);
  const double share = high / (high - low) * divisions;
  const auto nearest = kernel::Saturate<int32_t>(share + 0.5);
  const int32_t above = std::clamp(nearest, 1, divisions - 1);
  const int32_t below = divisions - above;
  if (nearest == divisions || (nearest != 0 && nearest < share)) {
    const double step = high / above;
    return {-below * step, high, step, divisions};
  }
  const double step = -low / below;
  return {low, above * step, step, divisions};
}

}  // namespace

NumberScale DivideRange(double low, double high, ScaleType type, int16_t divisions) {
  const double range = high - low;
  const int32_t count = ChooseDivisions(range, NaturalUnit(range, type), divisions);
  return {low, high, range / (count != 0 ? count : kFallbackDivisions), count};
}

NumberScale ScaleToData(double low, double high, ScaleType type, int16_t divisions,
                        double roundTo) {
  const bool isLinear = type == ScaleType::Linear;
  low = std::clamp(low, -kLargestEnd, 0.0);
  high = std::clamp(high, 0.0, kLargestEnd);
  if (low == high) high = isLinear ? 10.0 : 1.0;

  const bool canRound =
      roundTo > 0 && roundTo <= kLargestEnd && std::isfinite((high - low) / roundTo);
  const double unit = canRound ? roundTo : NaturalUnit(high - low, type);

  // Just short of 1, so that an end that misses a multiple only by a rounding error stays there.
  constexpr double kOutwards = 0.99999;
  high = std::trunc(high / unit + kOutwards) * unit;
  low = WithoutNegativeZero(std::trunc(low / unit - kOutwards) * unit);
  if (low == 0 && high == 0) high = ToScale(type, 100.0);

  const int32_t count = ChooseDivisions(high - low, unit, divisions);
  if (low < 0 && high > 0) return AroundOrigin(low, high, count);
  return {low, high, count != 0 ? (high - low) / count : 0.0, count};
}

double ToScale(ScaleType type, double value) {
  if (type == ScaleType::Log10) return value > 0 ? std::log10(value) : 0.0;
  if (type == ScaleType::LogE) return value > 0 ? std::log(value) : 0.0;
  return value;
}

double FromScale(ScaleType type, double scaled) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  if (type == ScaleType::Log10) return std::min(std::pow(10.0, scaled), kLargest);
  if (type == ScaleType::LogE) return std::min(std::exp(scaled), kLargest);
  return type == ScaleType::Linear ? scaled : 0.0;
}

}  // namespace kxchart
