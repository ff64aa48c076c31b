#pragma once

#include <span>
#include <string_view>

#include "kxnumber/number.h"

namespace kxnumber {

struct ParsedNumber {
  Outcome outcome;
  /// The text was not zero, but too small to show.
  bool underflowed = false;
};

/// Cuts trailing blanks and tabs off `text` in place, and returns it without the leading ones.
std::string_view TrimInPlace(char* text);

/// Reads a trimmed text. Warns with DECIMAL_DIGITS_DROPPED when it had to round.
ParsedNumber Parse(std::string_view text);

/// Writes `number`, whose scale is valid, with all its decimals and a NUL.
void Format(const Number& number, std::span<char, DECIMAL_TEXT_SIZE> buffer);

}  // namespace kxnumber
