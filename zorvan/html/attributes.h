#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvan {

/// The attributes of a tag, which are found by searching for their names rather than by parsing.
class Attributes {
 public:
  explicit Attributes(std::string_view text);

  /// The text without the blanks around its equals signs.
  std::string_view text() const { return text_; }

  /// The value after the first equals sign that follows the first occurrence of `name` (in lower
  /// case), even inside another word. Empty when there is none.
  std::string_view ReadAttribute(std::string_view name) const;

  /// The value after the first equals sign at or after `position`.
  std::string_view ValueAfter(size_t position) const;

 private:
  std::string text_;
  std::string lowerText_;
};

/// The number that the text begins with, within 16 bits; 0 when there is none.
int ReadNumber(std::string_view text);

/// Two hexadecimal digits. One that is missing or is no digit counts as 0.
int HexPairValue(std::string_view text, size_t index);

}  // namespace zorvan
