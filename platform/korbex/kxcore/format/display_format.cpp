#include "kxcore/display_format.h"

#include <algorithm>
#include <cmath>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "platform/korbex/kxcore/format/date_picture.h"
#include "platform/korbex/kxcore/format/number_picture.h"
#include "platform/korbex/kxcore/format/sections.h"

namespace kxcore {
namespace {

constexpr std::string_view kGeneralFormat = "[General]";

/// One section of a text format.
class TextPicture {
 public:
  static std::optional<TextPicture> Read(const FormatSection& section) {
    const auto isKnown = [](const FormatPiece& piece) {
      return piece.IsPlainText() || IsPlaceholder(piece);
    };
    if (!std::ranges::all_of(section.pieces, isKnown)) return std::nullopt;
    return TextPicture(section.pieces);
  }

  /// Each "@" shows one character; the last one, or "[General]", shows all that are left.
  std::string Write(std::string_view text) const {
    auto placeholders = std::ranges::count_if(pieces_, IsPlaceholder);
    std::string shown;
    for (const FormatPiece& piece : pieces_) {
      if (IsPlaceholder(piece)) {
        const bool takesRest = --placeholders == 0 || piece.Symbol() != '@';
        const std::string_view taken = takesRest ? text : text.substr(0, 1);
        shown += taken;
        text.remove_prefix(taken.size());
      } else {
        shown += piece.text;
      }
    }
    return shown;
  }

 private:
  explicit TextPicture(std::vector<FormatPiece> pieces) : pieces_(std::move(pieces)) {}

  static bool IsPlaceholder(const FormatPiece& piece) {
    return piece.Symbol() == '@' ||
           (piece.kind == FormatPiece::Kind::Keyword && piece.text == kGeneralKeyword);
  }

  std::vector<FormatPiece> pieces_;
};

template <typename Picture>
struct Section {
  Picture picture;
  COLORREF color;
};

// A number has sections for positive, negative, zero and null values; the others for a value and
// for null. Nothing here formats a null, but formats from a catalog name it.
template <typename Picture>
constexpr size_t kMaxSections = std::is_same_v<Picture, NumberPicture> ? 4 : 2;

/// Empty when the format is not valid.
template <typename Picture>
std::vector<Section<Picture>> Read(std::string_view format) {
  const auto sections = ReadSections(format, kMaxSections<Picture>);
  std::vector<Section<Picture>> pictures;
  if (!sections) return pictures;
  for (const FormatSection& section : *sections) {
    std::optional<Picture> picture = Picture::Read(section);
    if (!picture) return {};
    pictures.push_back({std::move(*picture), section.color});
  }
  return pictures;
}

/// Callers format many values with one format, so the last one that was read is kept.
template <typename Picture>
const std::vector<Section<Picture>>& ReadOrGeneral(std::string_view format) {
  static std::string lastFormat;
  static std::vector<Section<Picture>> sections;
  if (sections.empty() || format != lastFormat) {
    sections.clear();
    lastFormat = format;
    sections = Read<Picture>(format);
    if (sections.empty()) sections = Read<Picture>(kGeneralFormat);
  }
  return sections;
}

}  // namespace

bool IsValidFormat(FormatKind kind, std::string_view format) {
  if (format == kGeneralFormat) return true;
  switch (kind) {
    case FormatKind::Text: return !Read<TextPicture>(format).empty();
    case FormatKind::Number: return !Read<NumberPicture>(format).empty();
    case FormatKind::DateTime: return !Read<DatePicture>(format).empty();
  }
  return false;
}

std::optional<std::string> DeriveExactFormat(FormatKind kind, std::string_view format) {
  if (!IsValidFormat(kind, format)) return std::nullopt;
  if (kind == FormatKind::Number && kernel::EqualsIgnoringCase(format, kGeneralFormat)) {
    return "[" + std::string(kExactKeyword) + "]";
  }
  return std::string(format);
}

FormattedText FormatText(std::string_view format, std::string_view text) {
  const auto& section = ReadOrGeneral<TextPicture>(format).front();
  return {section.picture.Write(text), section.color};
}

FormattedText FormatNumber(std::string_view format, double number) {
  constexpr size_t kNegativeSection = 1;
  constexpr size_t kZeroSection = 2;
  if (!std::isfinite(number)) return {kernel::ShortestText(number)};

  const auto& sections = ReadOrGeneral<NumberPicture>(format);
  size_t index = number < 0 ? kNegativeSection : number == 0 ? kZeroSection : 0;
  if (index >= sections.size()) index = 0;
  return {sections[index].picture.Write(number, /*withSign=*/index == 0), sections[index].color};
}

FormattedText FormatDateTime(std::string_view format, const DateTimeValue& value) {
  const auto& section = ReadOrGeneral<DatePicture>(format).front();
  return {section.picture.Write(value), section.color};
}

}  // namespace kxcore
