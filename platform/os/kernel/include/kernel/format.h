#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kernel {

/// An integer, an enumerator or a text, as an argument of Format. A null text reads as empty.
struct FormatArgument {
  template <typename T>
  requires std::integral<T> || std::is_enum_v<T> FormatArgument(T value)
      : number(static_cast<uint32_t>(value)) {}
  FormatArgument(const char* value) : text(value ? value : "") {}
  FormatArgument(std::string_view value) : text(value) {}
  template <typename Allocator>
  FormatArgument(const std::basic_string<char, std::char_traits<char>, Allocator>& value)
      : text(value) {}

  uint32_t number = 0;
  std::string_view text;
};

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// Formats as the platform's wsprintf does: %[-][#][0][width][.precision][l]{c,d,i,u,x,X,s} and %%.
/// Numbers are 32 bits wide with or without "l". The result has no length limit, and a missing
/// argument reads as 0 or as empty, so a format from a string table is safe.
template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
  return FormatList(format, list);
}

}  // namespace kernel
