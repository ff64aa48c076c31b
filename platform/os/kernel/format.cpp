/*
 * Expands a printf-like format over a list of arguments. FormatList copies plain text up to each
 * '%', has TakeConversion strip the flags, width, precision and letter off the front of the
 * format, and has FieldFor turn the next argument into padded text. The format view itself is the
 * parsing state: the Take calls shorten it, so they must run in the order in which the parts are
 * written.
 */
#include "kernel/format.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "kernel/ascii.h"

namespace kernel {
namespace {

constexpr size_t kMaxFieldWidth = 1024;

struct Conversion {
  bool leftAligned = false;
  bool hexPrefix = false;
  bool zeroPadded = false;
  size_t width = 0;
  std::optional<size_t> precision;
  char kind = '\0';
};

bool Take(std::string_view& text, char wanted) {
  if (!text.starts_with(wanted)) return false;
  text.remove_prefix(1);
  return true;
}

size_t TakeCount(std::string_view& text) {
  size_t count = 0;
  for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
    // Clamping at each digit keeps a long run from overflowing: "99999" gives 1024.
    count = std::min(count * 10 + static_cast<size_t>(text.front() - '0'), kMaxFieldWidth);
  }
  return count;
}

/// Removes what follows a '%' from the format.
Conversion TakeConversion(std::string_view& format) {
  Conversion conversion;
  conversion.leftAligned = Take(format, '-');
  conversion.hexPrefix = Take(format, '#');
  conversion.zeroPadded = Take(format, '0');
  conversion.width = TakeCount(format);
  // A '.' without digits means precision 0, so "%.s" writes nothing.
  if (Take(format, '.')) conversion.precision = TakeCount(format);
  Take(format, 'l');
  if (!format.empty()) {
    conversion.kind = format.front();
    format.remove_prefix(1);
  }
  return conversion;
}

std::string NumberText(const Conversion& conversion, uint32_t number) {
  const bool hex = ToLower(conversion.kind) == 'x';
  const bool negative = !hex && conversion.kind != 'u' && static_cast<int32_t>(number) < 0;
  char digits[16];
  // Negating as unsigned is defined even for the least value: 0x80000000 prints as -2147483648
  // under 'd'.
  char* end =
      std::to_chars(digits, std::end(digits), negative ? -number : number, hex ? 16 : 10).ptr;
  const auto count = static_cast<size_t>(end - digits);

  std::string text = negative ? "-" : hex && conversion.hexPrefix ? "0x" : "";
  size_t least = conversion.precision.value_or(0);
  // Zeros go after the sign or prefix, which uses up part of the width: "%05d" with -42 needs 4
  // digits and gives "-0042".
  if (conversion.zeroPadded && !conversion.leftAligned && conversion.width > text.size()) {
    least = std::max(least, conversion.width - text.size());
  }
  text.append(std::max(least, count) - count, '0').append(digits, count);
  return conversion.kind == 'X' ? ToUpper(text) : text;
}

std::string FieldFor(const Conversion& conversion, const FormatArgument& argument) {
  std::string field;
  if (conversion.kind == 's') {
    field = argument.text.substr(0, conversion.precision.value_or(std::string_view::npos));
  } else if (conversion.kind == 'c') {
    field.push_back(static_cast<char>(argument.number));
  } else {
    field = NumberText(conversion, argument.number);
  }
  const size_t padding = std::max(conversion.width, field.size()) - field.size();
  field.insert(conversion.leftAligned ? field.size() : 0, padding, ' ');
  return field;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
  constexpr std::string_view kKinds = "cdiuxXs";
  std::string text;
  size_t next = 0;
  for (text += TakeUntil(format, '%'); !format.empty(); text += TakeUntil(format, '%')) {
    const Conversion conversion = TakeConversion(format);
    if (kKinds.find(conversion.kind) != std::string_view::npos) {
      // Once the arguments run out, a zero one stands in instead of reading past the span.
      text += FieldFor(conversion, next < arguments.size() ? arguments[next++] : FormatArgument(0));
    } else if (conversion.kind != '\0') {
      // "%%" gives "%", and an unknown letter stands for itself without using an argument.
      text += conversion.kind;
    }
  }
  return text;
}

}  // namespace kernel
