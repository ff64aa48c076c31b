/*
 * Turns attribute text into typed values through tables of word and value pairs, which Match
 * searches in order.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "kernel/ascii.h"
#include "zorvan/html/element.h"

namespace zorvan {

template <typename Value>
struct Keyword {
  std::string_view word;
  Value value;
};

/// The value of the first keyword that the text begins with, in any case.
template <typename Value, size_t kCount>
std::optional<Value> Match(std::string_view text, const Keyword<Value> (&keywords)[kCount]) {
  // The first hit wins, so a word that begins another must stand after the longer one. What
  // follows the word is ignored: "leftmost" gives Left.
  for (const auto& [word, value] : keywords) {
    if (kernel::StartsWithIgnoringCase(text, word)) return value;
  }
  // No match, as for an empty text, leaves the default to the caller.
  return std::nullopt;
}

inline constexpr Keyword<HorizontalAlign> kHorizontalAlignments[] = {
    {"left", HorizontalAlign::Left},
    {"center", HorizontalAlign::Center},
    {"right", HorizontalAlign::Right},
};

inline constexpr Keyword<VerticalAlign> kVerticalAlignments[] = {
    {"top", VerticalAlign::Top},
    {"middle", VerticalAlign::Middle},
    {"center", VerticalAlign::Middle},
    {"bottom", VerticalAlign::Bottom},
};

}  // namespace zorvan
