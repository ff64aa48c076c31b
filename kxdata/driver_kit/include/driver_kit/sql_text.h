// Finding one's way in SQL without parsing it. Positions are offsets; the size of the text means
// "not found".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/ascii.h"

namespace kxdata {

inline constexpr std::string_view kSqlSpace = " \t\r\n";

constexpr bool IsSqlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// Whether `c` can be part of a name that is written without delimiters.
constexpr bool IsNameCharacter(char c) {
  return kernel::IsAlnum(c) || c == '_' || c == '$' || static_cast<unsigned char>(c) > 0x7F;
}

/// The character at `position`, or NUL beyond the end.
constexpr char CharAt(std::string_view text, size_t position) {
  return position < text.size() ? text[position] : '\0';
}

struct QuotedText {
  std::string content;  ///< With each doubled quote made single.
  size_t end = 0;       ///< Behind the closing quote, or the end of the text.
  bool closed = false;
};

/// Reads the text that the character at `position` opens.
QuotedText ReadQuoted(std::string_view text, size_t position);

/// What stands between the delimiters, if all of `name` is one delimited identifier.
std::optional<std::string> Undelimited(std::string_view name, char delimiter);

/// What stands before the column in table.column or owner.table.column; empty without a period.
std::string_view QualifierOf(std::string_view column);

/// Each gives the position behind what starts at `position`, or `position` when nothing does.
size_t SkipQuoted(std::string_view text, size_t position);  ///< In single or double quotes.
size_t SkipComment(std::string_view text, size_t position);
size_t SkipQuotedOrComment(std::string_view text, size_t position);
size_t SkipSpace(std::string_view text, size_t position);
size_t SkipSpaceAndComments(std::string_view text, size_t position);

/// Whether `word` stands at `position`, in any case, and is not part of a name.
bool WordAt(std::string_view text, size_t position, std::string_view word);

template <typename Words>
bool AnyWordAt(std::string_view text, size_t position, const Words& words) {
  return std::ranges::any_of(words, [&](auto word) { return WordAt(text, position, word); });
}

/// The first position from `position` on, outside quotes and comments, that passes the test.
template <typename Test>
size_t FindInCode(std::string_view text, size_t position, Test test) {
  while (position < text.size()) {
    const size_t behind = SkipQuotedOrComment(text, position);
    if (behind == position && test(position)) return position;
    position = std::max(behind, position + 1);
  }
  return text.size();
}

/// Likewise, but also outside the parentheses that open from `position` on. An outermost "(" is
/// tested, and so is a ")" that closes nothing.
template <typename Test>
size_t FindAtTopLevel(std::string_view text, size_t position, Test test) {
  size_t depth = 0;
  return FindInCode(text, position, [&](size_t at) {
    if (depth == 0 && test(at)) return true;
    if (text[at] == '(') ++depth;
    if (text[at] == ')' && depth > 0) --depth;
    return false;
  });
}

/// The texts between the top-level commas from `position` up to where `isEnd` holds.
template <typename IsEnd>
std::vector<std::string_view> SplitItems(std::string_view text, size_t position, IsEnd isEnd) {
  std::vector<std::string_view> items;
  for (;;) {
    const size_t start = SkipSpaceAndComments(text, position);
    const size_t end =
        FindAtTopLevel(text, start, [&](size_t at) { return text[at] == ',' || isEnd(at); });
    if (end > start) items.push_back(kernel::TrimRight(text.substr(start, end - start), kSqlSpace));
    if (CharAt(text, end) != ',') return items;
    position = end + 1;
  }
}

/// The items of the select list, as they are written.
std::vector<std::string_view> SelectItems(std::string_view text);

/// Whether as many parentheses open as close, outside quotes and comments.
bool HasBalancedParentheses(std::string_view text);

/// The position behind the first `word` at the top level.
std::optional<size_t> BehindWord(std::string_view text, std::string_view word);

}  // namespace kxdata
