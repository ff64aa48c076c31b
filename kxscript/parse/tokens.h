// Finding the reserved words and the punctuation of a token list.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "kernel/ascii.h"
#include "kxcore/keywords.h"
#include "kxscript/grammar/table_format.h"

namespace kxscript {

enum class TokenKind { Keyword, Punctuation, Other };

/// One line of a token list. A token's number is kFirstToken plus its position in the list.
struct TokenInfo {
  TokenKind kind;
  std::string_view text;
};

/// The tokens of one kind by their first character, in any case. Every word of a script is looked
/// up, and this takes a fraction of the time of a binary search.
template <const auto& kTokens, TokenKind kKind>
class TokenIndex {
 public:
  using Entry = kxcore::Keyword<int>;

  constexpr TokenIndex() {
    auto next = entries_.begin();
    for (int token = kFirstToken; const TokenInfo& info : kTokens) {
      if (info.kind == kKind) *next++ = {info.text, token};
      ++token;
    }
    std::ranges::sort(entries_, {}, [](const Entry& entry) {
      return std::pair(Key(entry.word.front()), -std::ssize(entry.word));
    });
    for (const Entry& entry : entries_) ++starts_[Key(entry.word.front()) + 1];
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
  }

  /// The longest first.
  constexpr std::span<const Entry> StartingWith(char first) const {
    return {entries_.data() + starts_[Key(first)], entries_.data() + starts_[Key(first) + 1]};
  }

  constexpr std::optional<int> Find(std::string_view word) const {
    if (word.empty()) return std::nullopt;
    for (const Entry& entry : StartingWith(word.front())) {
      if (kernel::EqualsIgnoringCase(entry.word, word)) return entry.token;
    }
    return std::nullopt;
  }

 private:
  static constexpr size_t Key(char c) { return static_cast<unsigned char>(kernel::ToLower(c)); }

  std::array<Entry, std::ranges::count(kTokens, kKind, &TokenInfo::kind)> entries_ = {};
  std::array<uint16_t, UCHAR_MAX + 2> starts_ = {};
};

}  // namespace kxscript
