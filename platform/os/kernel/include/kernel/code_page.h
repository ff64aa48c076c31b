// Windows-1252, the code page in which text is drawn. All 256 bytes survive a round trip.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

char16_t AnsiToUnicode(char byte);
std::u16string AnsiToUtf16(std::string_view text);
std::string AnsiToUtf8(std::string_view text);

/// A character that the code page lacks, or a malformed one, becomes '?'.
char UnicodeToAnsi(char32_t character);
std::string Utf16ToAnsi(std::u16string_view text);
std::string Utf8ToAnsi(std::string_view text);

/// Whether the text holds no malformed sequence: every one is the shortest spelling of a character
/// that is no surrogate.
bool IsUtf8(std::string_view text);

/// A page's text in the code page, when the page was written in UTF-8: when the text is UTF-8 and
/// holds a character beyond ASCII, each character becomes its byte or '?' and a byte-order mark at
/// the start is dropped. Nothing for any other text, which is read as it stands; for plain ASCII
/// that costs one look at each byte.
std::optional<std::string> Utf8PageToAnsi(std::string_view text);

}  // namespace kernel
