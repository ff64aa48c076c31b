// Windows-1252, the code page in which text is drawn. All 256 bytes survive a round trip.
#pragma once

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

/// Whether the text holds no malformed sequence.
bool IsUtf8(std::string_view text);

}  // namespace kernel
