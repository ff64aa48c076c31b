// Display formats: how a text, a number or a date-time is shown. docs/formats.md has the syntax.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/types.h"
#include "kxcore/types.h"

namespace kxcore {

enum class FormatKind { Text, Number, DateTime };

/// A compiled format is the format's own text once it has been checked. With a NUL it fits a block
/// of this size.
inline constexpr size_t kCompiledFormatSize = 512;

/// Whether the format is well formed for that kind of value, and short enough.
bool IsValidFormat(FormatKind kind, std::string_view format);

/// The format that writes values of the keyword's shape so that they can be read back: as the
/// format itself, except that the number format "[General]" keeps every digit of a double instead
/// of 15. Nothing when the format is not valid.
std::optional<std::string> DeriveExactFormat(FormatKind kind, std::string_view format);

struct FormattedText {
  std::string text;
  COLORREF color = 0;  ///< The colour that the format names, or 0.
};

/// A format that is not valid for the kind of value acts as "[General]".
FormattedText FormatText(std::string_view format, std::string_view text);
FormattedText FormatNumber(std::string_view format, double number);
FormattedText FormatDateTime(std::string_view format, const DateTimeValue& value);

}  // namespace kxcore
