// Numbers as text, without the C locale: decimal digits and "." only, never "nan", "inf" or hex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

/// The number at the start of a text. Without one, both fields are 0.
template <typename Number>
struct LeadingNumber {
  Number value = 0;
  size_t length = 0;  ///< The characters taken, white space in front included.
};

/// Reads white space, a sign and digits. A value that does not fit saturates.
LeadingNumber<int64_t> ReadLeadingInteger(std::string_view text);

/// Reads white space, a sign, digits with a point and an exponent. A value too large gives an
/// infinity, one too small a zero.
LeadingNumber<double> ReadLeadingDouble(std::string_view text);

/// The value of a text that is one finite number, with nothing but white space around it.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The shortest text that reads back as exactly `value`.
std::string ShortestText(double value);

/// As "%.*g" and "%.*e" write it.
std::string GeneralText(double value, int significantDigits);
std::string ScientificText(double value, int decimals);

}  // namespace kernel
