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

/// The tokens of one kind by their first character, in any case, and in a hash table for finding a
/// whole word: every word of a script is looked up.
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
    for (size_t index = 0; index < entries_.size(); ++index) {
      size_t slot = Hash(entries_[index].word);
      while (slots_[slot] != kEmptySlot) slot = (slot + 1) % kSlotCount;
      slots_[slot] = static_cast<uint8_t>(index + 1);
    }
  }

  /// The longest first.
  constexpr std::span<const Entry> StartingWith(char first) const {
    return {entries_.data() + starts_[Key(first)], entries_.data() + starts_[Key(first) + 1]};
  }

  constexpr std::optional<int> Find(std::string_view word) const {
    if (word.empty()) return std::nullopt;
    for (size_t slot = Hash(word); slots_[slot] != kEmptySlot; slot = (slot + 1) % kSlotCount) {
      const Entry& entry = entries_[slots_[slot] - 1];
      if (std::ranges::equal(entry.word, word, {}, {}, Fold)) return entry.token;
    }
    return std::nullopt;
  }

 private:
  static constexpr size_t kEntryCount = std::ranges::count(kTokens, kKind, &TokenInfo::kind);
  /// At least four times the entries, so that a search seldom looks at more than one.
  static constexpr size_t kSlotCount = 512;
  static constexpr uint8_t kEmptySlot = 0;
  static_assert(kEntryCount < UINT8_MAX && 4 * kEntryCount <= kSlotCount);
  // Find folds only the word it is given.
  static_assert(std::ranges::none_of(kTokens, [](const TokenInfo& info) {
    return info.kind == kKind &&
           std::ranges::any_of(info.text, [](char c) { return kernel::IsUpper(c); });
  }));

  static constexpr char Fold(char c) { return kernel::ToLower(c); }
  static constexpr size_t Key(char c) { return static_cast<unsigned char>(kernel::ToLower(c)); }

  static constexpr size_t Hash(std::string_view word) {
    return (word.size() * 37 + Key(word.front()) * 7 + Key(word.back())) % kSlotCount;
  }

  std::array<Entry, kEntryCount> entries_ = {};
  std::array<uint16_t, UCHAR_MAX + 2> starts_ = {};
  std::array<uint8_t, kSlotCount> slots_ = {};  ///< Each entry's index plus 1, or kEmptySlot.
};

}  // namespace kxscript
