// Finding the reserved words and the punctuation of a token list.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "kernel/ascii.h"
#include "kxscript/grammar/table_format.h"

namespace kxscript {

enum class TokenKind { Keyword, Punctuation, Other };

/// One line of a token list. A token's number is kFirstToken plus its position in the list.
struct TokenInfo {
  TokenKind kind;
  std::string_view text;
};

/// A token that is always written the same way.
struct FixedToken {
  std::string_view text;
  int token = kEndOfInput;
};

/// The tokens of one kind, found by their first character without regard to case.
template <const auto& kTokens, TokenKind kKind>
class FixedTokens {
 public:
  /// Those that begin with `first`, the longest first.
  static std::span<const FixedToken> StartingWith(char first) {
    const size_t key = Key(first);
    return {kSorted.data() + kStarts[key], kSorted.data() + kStarts[key + 1]};
  }

  /// The token that is written `text`, in any case.
  static std::optional<int> Find(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (const FixedToken& candidate : StartingWith(text.front())) {
      if (kernel::EqualsIgnoringCase(candidate.text, text)) return candidate.token;
    }
    return std::nullopt;
  }

 private:
  static constexpr size_t Key(char c) { return static_cast<unsigned char>(kernel::ToLower(c)); }

  static constexpr auto kSorted = [] {
    std::array<FixedToken, std::ranges::count(kTokens, kKind, &TokenInfo::kind)> sorted;
    auto next = sorted.begin();
    for (int token = kFirstToken; const TokenInfo& info : kTokens) {
      if (info.kind == kKind) *next++ = {info.text, token};
      ++token;
    }
    std::ranges::sort(sorted, {}, [](const FixedToken& entry) {
      return std::pair(Key(entry.text.front()), -std::ssize(entry.text));
    });
    return sorted;
  }();

  static constexpr auto kStarts = [] {
    std::array<uint8_t, UCHAR_MAX + 2> starts{};
    for (const FixedToken& entry : kSorted) ++starts[Key(entry.text.front()) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    return starts;
  }();
};

}  // namespace kxscript
