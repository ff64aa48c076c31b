// The tables of reserved words and punctuation that derive from a token list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "kxcore/keywords.h"
#include "kxscript/grammar/table_format.h"

namespace kxscript {

enum class TokenKind { Keyword, Punctuation, Other };

/// One line of a token list. A token's number is kFirstToken plus its position in the list.
struct TokenInfo {
  TokenKind kind;
  std::string_view text;
};

template <size_t kCount>
struct TokenTable {
  kxcore::Keyword<int> entries[kCount];
};

/// The tokens of one kind, sorted by their texts.
template <const auto& kTokens, TokenKind kKind, typename Less>
constexpr auto SortedTokens(Less less) {
  TokenTable<std::ranges::count(kTokens, kKind, &TokenInfo::kind)> table{};
  auto* next = table.entries;
  for (int token = kFirstToken; const TokenInfo& info : kTokens) {
    if (info.kind == kKind) *next++ = {info.text, token};
    ++token;
  }
  std::ranges::sort(table.entries, less, &kxcore::Keyword<int>::word);
  return table;
}

}  // namespace kxscript
