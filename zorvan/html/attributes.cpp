/*
 * Normalises a tag's text once, then answers each lookup by plain searching. Names are sought in a
 * lower-case copy, values cut from the original, so both must keep equal positions.
 */
#include "zorvan/html/attributes.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"

namespace zorvan {

Attributes::Attributes(std::string_view text) {
  text_.reserve(text.size());
  // Each round moves one equals sign across: `width = 5` becomes `width=5`.
  for (size_t at = text.find('='); at != std::string_view::npos; at = text.find('=')) {
    text_ += kernel::TrimRight(text.substr(0, at), " ");
    text_ += '=';
    text = kernel::TrimLeft(text.substr(at + 1), " ");
  }
  text_ += text;
  lowerText_ = kernel::ToLower(text_);
}

std::string_view Attributes::ReadAttribute(std::string_view name) const {
  // A missing name gives npos, from which ValueAfter finds nothing and returns empty.
  return ValueAfter(lowerText_.find(name));
}

std::string_view Attributes::ValueAfter(size_t position) const {
  const size_t equals = text_.find('=', position);
  if (equals == std::string::npos) return {};
  std::string_view rest = text().substr(equals + 1);
  if (!rest.starts_with('"')) return kernel::TakeUntil(rest, ' ');
  rest.remove_prefix(1);
  return kernel::TakeUntil(rest, '"');
}

int ReadNumber(std::string_view text) {
  return kernel::Saturate<int16_t>(kernel::ReadLeadingInteger(text).value);
}

int HexPairValue(std::string_view text, size_t index) {
  const auto digit = [text](size_t at) {
    return at < text.size() ? std::max(kernel::HexDigitValue(text[at]), 0) : 0;
  };
  // "4" at index 0 gives 4 * 16 + 0 = 64.
  return digit(index) * 16 + digit(index + 1);
}

}  // namespace zorvan
