/*
 * Turns text into numbers and doubles into text. The ReadLeading functions read the number that
 * the text begins with, clamp one that is out of range and tell how many characters they used,
 * blanks and sign included. The Parse functions build on them and return nothing when other text
 * follows or the number overflows. Writing goes through std::to_chars, so the locale does not
 * change the decimal point.
 */
#include "kernel/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "kernel/ascii.h"

namespace kernel {
namespace {

struct SignedText {
  bool negative;
  std::string_view rest;
};

SignedText SplitSign(std::string_view text) {
  text = TrimLeft(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return {negative, text};
}

/// Tells overflow from underflow for an unsigned number that is out of a double's range.
bool IsHuge(std::string_view number) {
  const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t firstDigit = mantissa.find_first_not_of("0.");
  const int64_t exponent = mantissa.size() < number.size()
                               ? ReadLeadingInteger(number.substr(mantissa.size() + 1)).value
                               : 0;
  // Weighs the exponent against the distance from the point to the first digit other than 0. For
  // 0.001e400 that is 400 > 4 - 1, so huge; for 0.001e-400 it is -400 > 3, which is false, so an
  // underflow.
  return exponent > static_cast<int64_t>(firstDigit) - static_cast<int64_t>(point);
}

template <typename Number>
std::optional<Number> Whole(std::string_view text, LeadingNumber<Number> number) {
  // Blanks may follow the number: "12 " is whole, "12x" is not.
  if (number.length == 0 || !Trim(text.substr(number.length)).empty()) return std::nullopt;
  return number.value;
}

std::string Text(double value, std::chars_format format, int precision) {
  constexpr size_t kMostWholeDigits = std::numeric_limits<double>::max_exponent10 + 1;
  constexpr size_t kPunctuation = 8;
  precision = std::max(precision, 0);
  std::string text(kMostWholeDigits + kPunctuation + static_cast<size_t>(precision), '\0');
  char* end = std::to_chars(text.data(), text.data() + text.size(), value, format, precision).ptr;
  return {text.data(), end};
}

}  // namespace

LeadingNumber<int64_t> ReadLeadingInteger(std::string_view text) {
  const auto [negative, digits] = SplitSign(text);
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), magnitude);
  if (error == std::errc::invalid_argument) return {};
  // A negative number may reach 2^63, one more than INT64_MAX. Negating that as unsigned and then
  // casting gives INT64_MIN without signed overflow.
  const uint64_t most = uint64_t{INT64_MAX} + negative;
  magnitude = error == std::errc::result_out_of_range ? most : std::min(magnitude, most);
  return {static_cast<int64_t>(negative ? -magnitude : magnitude),
          static_cast<size_t>(end - text.data())};
}

LeadingNumber<double> ReadLeadingDouble(std::string_view text) {
  const auto [negative, digits] = SplitSign(text);
  // from_chars would also take "inf", "nan" and a second minus sign.
  if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) return {};
  double value = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
  if (error == std::errc::invalid_argument) return {};
  if (error == std::errc::result_out_of_range) {
    value = IsHuge({digits.data(), end}) ? std::numeric_limits<double>::infinity() : 0;
  }
  return {negative ? -value : value, static_cast<size_t>(end - text.data())};
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  const std::string_view digits = SplitSign(text).rest;
  const std::optional<int64_t> value = Whole(text, ReadLeadingInteger(text));
  if (!value || (*value > INT64_MIN && *value < INT64_MAX)) return value;
  // A result at either limit may have been clamped, so its digits are compared:
  // 9223372036854775808 reads as 9223372036854775807 and is refused, while the latter is accepted,
  // with leading zeros or without.
  const bool saturated = TrimLeft(TrimRight(digits), "0") != TrimLeft(std::to_string(*value), "-");
  return saturated ? std::nullopt : value;
}

std::optional<double> ParseDouble(std::string_view text) {
  const std::optional<double> value = Whole(text, ReadLeadingDouble(text));
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string ShortestText(double value) {
  // The shortest text that reads back as the same double needs at most 24 characters.
  char text[32];
  return {text, std::to_chars(text, std::end(text), value).ptr};
}

std::string GeneralText(double value, int significantDigits) {
  return Text(value, std::chars_format::general, significantDigits);
}

std::string ScientificText(double value, int decimals) {
  return Text(value, std::chars_format::scientific, decimals);
}

}  // namespace kernel
