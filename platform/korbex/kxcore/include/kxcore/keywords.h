#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "kernel/ascii.h"

namespace kxcore {

template <typename Token>
struct Keyword {
  std::string_view word;
  Token token;
};

/// The order of a keyword table: by the words in upper case, so '_' comes after the letters.
constexpr bool KeywordLess(std::string_view a, std::string_view b) {
  const auto folded = [](char c) { return static_cast<unsigned char>(kernel::ToUpper(c)); };
  return std::ranges::lexicographical_compare(a, b, {}, folded, folded);
}

/// For a static_assert beside a table.
template <typename Token, size_t N>
constexpr bool IsSorted(const Keyword<Token> (&table)[N]) {
  return std::ranges::is_sorted(table, KeywordLess, &Keyword<Token>::word);
}

/// The token of a word, in any case, in a sorted table.
template <typename Token, size_t N>
constexpr std::optional<Token> FindKeyword(const Keyword<Token> (&table)[N],
                                           std::string_view word) {
  const auto found = std::ranges::lower_bound(table, word, KeywordLess, &Keyword<Token>::word);
  if (found == std::end(table) || !kernel::EqualsIgnoringCase(found->word, word)) {
    return std::nullopt;
  }
  return found->token;
}

}  // namespace kxcore
