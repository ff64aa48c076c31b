/*
 * Tests a text for at least one of several parts; case counts, so callers list each spelling.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace zorvan {

inline bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::ranges::any_of(
      parts, [text](std::string_view part) { return text.find(part) != std::string_view::npos; });
}

}  // namespace zorvan
