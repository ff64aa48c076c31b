#include "kxchart/graph/escapes.h"

#include "kernel/ascii.h"

namespace kxchart {
namespace {

constexpr char kEscape = '~';

/// Removes up to `most` digits of the radix from the text, and returns the byte that they spell.
/// Digits above 9 count only in upper case.
char TakeNumber(std::string_view& text, int radix, int most) {
  int value = 0;
  for (; most > 0 && !text.empty(); --most) {
    const int digit = kernel::IsLower(text.front()) ? -1 : kernel::HexDigitValue(text.front());
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
    text.remove_prefix(1);
  }
  return static_cast<char>(value);
}

/// Removes what follows a tilde, and returns the byte that it stands for.
char TakeEscape(std::string_view& text) {
  if (text.empty()) return '\0';
  const char first = text.front();
  if (kernel::IsDigit(first)) return TakeNumber(text, 10, 3);
  text.remove_prefix(1);
  switch (kernel::ToLower(first)) {
    case 'h': return TakeNumber(text, 16, 2);
    case 'o': return TakeNumber(text, 8, 3);
    case 'b': return '\b';
    case 'f':
    case 'v': return '\v';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return first;
  }
}

}  // namespace

std::string ExpandEscapes(std::string_view text) {
  std::string expanded;
  while (!text.empty()) {
    char character = text.front();
    text.remove_prefix(1);
    if (character == kEscape) character = TakeEscape(text);
    if (character == '\0') break;
    expanded += character;
  }
  return expanded;
}

std::string EscapeQuotes(std::string_view text, char quote) {
  std::string escaped;
  for (const char character : kernel::TrimRight(text, {&kEscape, 1})) {
    if (character == quote) escaped += kEscape;
    escaped += character;
  }
  return escaped;
}

}  // namespace kxchart
