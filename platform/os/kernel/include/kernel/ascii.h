// Text is bytes: compared unsigned, classified and folded in ASCII only, whatever the locale.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kernel {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAlpha(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

/// The value of a hexadecimal digit, or -1.
constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  const char lower = ToLower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Below, equal to or above 0, comparing in lower case.
constexpr int CompareIgnoringCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int order =
        static_cast<unsigned char>(ToLower(a[i])) - static_cast<unsigned char>(ToLower(b[i]));
    if (order != 0) return order;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

/// The position of `part` at or after `from`, or npos.
size_t FindIgnoringCase(std::string_view text, std::string_view part, size_t from = 0);

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

constexpr std::string_view TrimLeft(std::string_view text, std::string_view set = kWhiteSpace) {
  return text.substr(std::min(text.find_first_not_of(set), text.size()));
}

constexpr std::string_view TrimRight(std::string_view text, std::string_view set = kWhiteSpace) {
  return text.substr(0, text.find_last_not_of(set) + 1);
}

constexpr std::string_view Trim(std::string_view text, std::string_view set = kWhiteSpace) {
  return TrimRight(TrimLeft(text, set), set);
}

/// Removes the text up to and including the first `separator`, or all of it, and returns what
/// stood before the separator.
constexpr std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view head = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(head.size() + 1, text.size()));
  return head;
}

/// `text` between two `quote`s, with each `quote` inside it doubled.
std::string Quoted(std::string_view text, char quote);

/// `text` with a carriage return before each line feed that lacks one, so that every line that
/// ends ends with CR LF.
std::string WithCarriageReturns(std::string_view text);

/// A caller's text; null reads as empty.
constexpr std::string_view View(const char* text) { return text ? text : std::string_view(); }

/// The text in a fixed field: up to its first NUL, or all of it.
constexpr std::string_view FieldText(std::span<const char> field) {
  const std::string_view all(field.data(), field.size());
  return all.substr(0, all.find('\0'));
}

/// Copies as much of `text` as fits before a NUL into a fixed field, which it may overlap.
/// Returns the number of characters copied.
size_t CopyToField(std::span<char> field, std::string_view text);

/// Hash and equality for case-blind unordered containers.
struct HashIgnoringCase {
  using is_transparent = void;
  size_t operator()(std::string_view text) const;
};

struct EqualIgnoringCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoringCase(a, b); }
};

/// Order for case-blind sorted containers.
struct LessIgnoringCase {
  using is_transparent = void;
  constexpr bool operator()(std::string_view a, std::string_view b) const {
    return CompareIgnoringCase(a, b) < 0;
  }
};

}  // namespace kernel
