#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "kxnumber/decimal.h"
#include "kxnumber/magnitude.h"

namespace kxnumber {

/// The most decimals of a normalised result, and of an intermediate product or quotient.
inline constexpr int kResultScale = DECIMAL_MAX_RESULT_SCALE;
inline constexpr int kWorkScale = 23;

// The four low words of a record are copied as one.
static_assert(std::endian::native == std::endian::little);

/// A DecimalValue unpacked for arithmetic.
struct Number {
  Magnitude magnitude = 0;
  int scale = 0;
  uint16_t flags = 0;

  static Number FromInteger(int64_t value) {
    const auto magnitude = static_cast<uint64_t>(value);
    return value < 0 ? Number{-magnitude, 0, DECIMAL_NEGATIVE} : Number{magnitude};
  }

  static Number Load(const DecimalValue& record) {
    uint64_t low = 0;
    std::memcpy(&low, record.magnitude, sizeof low);
    return {Magnitude{record.magnitude[4]} << 64 | low, record.scale, record.flags};
  }

  void Store(DecimalValue& record) const {
    record.flags = flags;
    record.scale = static_cast<int16_t>(scale);
    const auto low = static_cast<uint64_t>(magnitude);
    std::memcpy(record.magnitude, &low, sizeof low);
    record.magnitude[4] = static_cast<uint16_t>(magnitude >> 64);
  }

  bool IsZero() const { return magnitude == 0; }
  /// True of a negative zero too.
  bool HasSignFlag() const { return (flags & DECIMAL_NEGATIVE) != 0; }
  int Sign() const { return IsZero() ? 0 : HasSignFlag() ? -1 : 1; }
  Number Negated() const {
    return {magnitude, scale, static_cast<uint16_t>(flags ^ DECIMAL_NEGATIVE)};
  }
  Number Absolute() const { return Sign() < 0 ? Negated() : *this; }
  /// The power of ten of the leading digit of a number that is not zero.
  int LeadingExponent() const { return CountDigits(magnitude) - scale - 1; }
};

/// The zero given when no operand suggests a scale.
inline constexpr Number kPlainZero{0, 2};

/// What an operation comes to: a number, a number with a warning, or an error.
struct Outcome {
  Number number;
  DecimalCode code = DECIMAL_OK;
  bool failed = false;

  Outcome(const Number& result, DecimalCode warning = DECIMAL_OK) : number(result), code(warning) {}
  Outcome(DecimalCode error) : code(error), failed(true) {}
};

}  // namespace kxnumber
