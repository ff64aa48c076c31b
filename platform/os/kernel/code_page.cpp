#include "kernel/code_page.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kernel {
namespace {

// The code page differs from Latin-1 only in these bytes; the five unassigned ones keep their
// value.
constexpr unsigned kFirstSpecial = 0x80;
constexpr std::u16string_view kSpecials =
    u"\u20AC\x0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x008D\u017D"
    u"\x008F\x0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x009D"
    u"\u017E\u0178";
static_assert(kSpecials.size() == 32);

constexpr char kUnknown = '?';

constexpr char32_t kLargestCharacter = 0x10FFFF;

/// What a malformed UTF-8 sequence decodes to: no character, so the code page lacks it.
constexpr char32_t kMalformed = kLargestCharacter + 1;

/// The least character that a sequence of each length may carry, so that none has two spellings.
constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
constexpr int kLongestSequence = 4;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr bool IsSpecial(char32_t code) { return code - kFirstSpecial < kSpecials.size(); }
constexpr bool IsLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }
constexpr bool IsSurrogate(char32_t code) { return code - 0xD800 < 0x800; }
constexpr bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }
constexpr bool IsAscii(char byte) { return (byte & 0x80) == 0; }
constexpr char Continuation(unsigned bits) { return static_cast<char>(0x80 | (bits & 0x3F)); }

/// Removes one UTF-8 sequence from a text that is not empty: a lead byte and the continuation
/// bytes that follow it, as many as it asks for at most.
char32_t TakeUtf8(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;

  char32_t code = lead & (0x7F >> length);
  int taken = 1;
  for (; taken < length && !text.empty() && IsContinuation(text.front()); ++taken) {
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  const bool whole = length > 1 && length <= kLongestSequence && taken == length;
  const bool isCharacter = code <= kLargestCharacter && !IsSurrogate(code);
  return whole && code >= kLeastOfLength[length] && isCharacter ? code : kMalformed;
}

/// How many bytes the text begins with that are ASCII. Pages are long and mostly ASCII, so this
/// looks at a block of words at a time.
size_t AsciiLength(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  std::array<uint64_t, 4> block{};
  size_t at = 0;
  for (; at + sizeof block <= text.size(); at += sizeof block) {
    std::memcpy(block.data(), text.data() + at, sizeof block);
    if (((block[0] | block[1] | block[2] | block[3]) & kHighBits) != 0) break;
  }
  while (at < text.size() && IsAscii(text[at])) ++at;
  return at;
}

}  // namespace

char16_t AnsiToUnicode(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return IsSpecial(code) ? kSpecials[code - kFirstSpecial] : code;
}

std::u16string AnsiToUtf16(std::string_view text) {
  std::u16string wide(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) wide[i] = AnsiToUnicode(text[i]);
  return wide;
}

std::string AnsiToUtf8(std::string_view text) {
  std::string utf8;
  for (const char byte : text) {
    const unsigned code = AnsiToUnicode(byte);
    if (code < 0x80) {
      utf8 += byte;
    } else if (code < 0x800) {
      utf8 += {static_cast<char>(0xC0 | code >> 6), Continuation(code)};
    } else {
      utf8 += {static_cast<char>(0xE0 | code >> 12), Continuation(code >> 6), Continuation(code)};
    }
  }
  return utf8;
}

char UnicodeToAnsi(char32_t character) {
  if (character <= 0xFF && !IsSpecial(character)) return static_cast<char>(character);
  if (character > 0xFFFF) return kUnknown;
  const size_t index = kSpecials.find(static_cast<char16_t>(character));
  return index == kSpecials.npos ? kUnknown : static_cast<char>(kFirstSpecial + index);
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string ansi;
  for (const char16_t unit : text) {
    if (!IsLowSurrogate(unit)) ansi += UnicodeToAnsi(unit);
  }
  return ansi;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    if (TakeUtf8(text) == kMalformed) return false;
  }
  return true;
}

std::string Utf8ToAnsi(std::string_view text) {
  std::string ansi;
  while (!text.empty()) ansi += UnicodeToAnsi(TakeUtf8(text));
  return ansi;
}

std::optional<std::string> Utf8PageToAnsi(std::string_view text) {
  const bool marked = text.starts_with(kByteOrderMark);
  if (marked) text.remove_prefix(kByteOrderMark.size());
  size_t ascii = AsciiLength(text);
  if (ascii == text.size() && !marked) return std::nullopt;

  std::string ansi;
  ansi.reserve(text.size());
  while (true) {
    ansi += text.substr(0, ascii);
    text.remove_prefix(ascii);
    if (text.empty()) return ansi;
    const char32_t character = TakeUtf8(text);
    if (character == kMalformed) return std::nullopt;
    ansi += UnicodeToAnsi(character);
    ascii = AsciiLength(text);
  }
}

}  // namespace kernel
