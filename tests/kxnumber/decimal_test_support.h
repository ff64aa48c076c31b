#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "kxnumber/decimal.h"

namespace kxnumber::test {

using Wide = __uint128_t;
using BinaryOperation = DecimalValue* (*)(DecimalValue*, const DecimalValue*, const DecimalValue*);

inline DecimalValue Make(Wide magnitude, int scale, bool negative = false) {
  DecimalValue value{negative, static_cast<int16_t>(scale), {}};
  for (uint16_t& word : value.magnitude) {
    word = static_cast<uint16_t>(magnitude);
    magnitude >>= 16;
  }
  return value;
}

inline Wide MagnitudeOf(const DecimalValue& value) {
  Wide magnitude = 0;
  for (int word = 4; word >= 0; --word) magnitude = magnitude << 16 | value.magnitude[word];
  return magnitude;
}

/// The record with exactly these digits and decimals, which the library's reader might round.
inline DecimalValue Exactly(std::string_view text) {
  Wide magnitude = 0;
  for (const char c : text) {
    if (c >= '0') magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  }
  const size_t point = text.find('.');
  const size_t scale = point == std::string_view::npos ? 0 : text.size() - point - 1;
  return Make(magnitude, static_cast<int>(scale), text.starts_with('-'));
}

/// The library's text, but with the sign of a negative zero; "null" for a failure.
inline std::string Show(const DecimalValue* value) {
  if (value == nullptr) return "null";
  char text[DECIMAL_TEXT_SIZE];
  CONVDECIMALTOASCII(text, value);
  const bool hiddenSign = (value->flags & DECIMAL_NEGATIVE) != 0 && MagnitudeOf(*value) == 0;
  return (hiddenSign ? "-" : "") + std::string(text);
}

}  // namespace kxnumber::test
