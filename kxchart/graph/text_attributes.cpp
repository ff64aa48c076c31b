/*
 * Holds how the texts of a graph look and in which format their values are shown, and turns
 * numbers into text and back. The data type, the format and the flag that tells whether the two
 * suit each other are changed together in SetDisplayFormat, which the other setters go through.
 * GetCompiledFormat settles the format just before use and withholds it when the flag is off. A
 * DisplayAttributes record carries the settings out and in again.
 */
#include "kxchart/graph/text_attributes.h"

#include <cmath>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "kxcore/display_format.h"

namespace kxchart {
namespace {

constexpr uint8_t kDefaultPrecision = 0;
constexpr uint8_t kStrokePrecision = 3;
constexpr uint8_t kTrueTypeOnlyPrecision = 7;
constexpr uint8_t kClipTurnedTrueType = 0x30;
constexpr uint8_t kProofQuality = 2;
constexpr uint8_t kTrueTypePitch = 0x04;

// A type without a kind has no valid format at all, not even the general one.
std::optional<kxcore::FormatKind> FormatKindOf(DataType type) {
  if (type == DataType::Default || type == DataType::String) return kxcore::FormatKind::Text;
  if (type == DataType::Number) return kxcore::FormatKind::Number;
  if (IsDateOrTime(type)) return kxcore::FormatKind::DateTime;
  return std::nullopt;
}

/// Tells a true zero from a number that is too small for a double.
bool SpellsZero(std::string_view number) {
  // A search that finds nothing gives the largest position. "0.00" finds neither and counts as
  // zero, as does "0e5", whose 5 comes after the e. In "1e-400" the 1 comes before the e, so its
  // zero is a number that was too small.
  return number.find_first_of("123456789") >= number.find_first_of("eE");
}

}  // namespace

std::string NumberToGeneralText(double number) {
  return kxcore::FormatNumber(kGeneralFormat, number).text;
}

Result TextToDouble(double& number, std::string_view text) {
  const auto [value, length] = kernel::ReadLeadingDouble(text);
  // The number must take up the whole text, so "12abc" is refused. The empty text passes, with 0
  // of 0 characters read.
  if (length != text.size()) return kNotANumber;
  if (!std::isfinite(value) || (value == 0 && !SpellsZero(text))) return kNumberOutOfRange;
  number = value;
  return kDone;
}

// There is one such font, and callers can change it through the reference. A change reaches only
// the attributes made afterwards, since each takes a copy.
LOGFONT& TextAttributes::DefaultLogFont() {
  static LOGFONT font{.lfWeight = gdi::kNormalWeight,
                      .lfOutPrecision = kStrokePrecision,
                      .lfClipPrecision = kClipTurnedTrueType,
                      .lfQuality = kProofQuality,
                      .lfPitchAndFamily = gdi::kSwissFamily | kTrueTypePitch | gdi::kVariablePitch,
                      .lfFaceName = {'A', 'r', 'i', 'a', 'l'}};
  return font;
}

TextAttributes::TextAttributes(const Pool& pool, const ColorSet& colors)
    : AttributeHolder(pool, colors),
      font(DefaultLogFont()),
      format_(kGeneralFormat, memory()),
      expression_(memory()) {}

// The expression takes its allocator from format_, which therefore has to stay declared before it.
TextAttributes::TextAttributes(const Pool& pool, const TextAttributes& source)
    : AttributeHolder(pool, source.colors()),
      font(source.font),
      horizontal(source.horizontal),
      vertical(source.vertical),
      autoSize(source.autoSize),
      dataType_(source.dataType_),
      format_(source.format_, memory()),
      expression_(source.expression_, format_.get_allocator()),
      formatSuitsType_(source.formatSuitsType_) {}

void TextAttributes::SetAutoHeight(int32_t height) {
  if (autoSize != 0) font.lfHeight = static_cast<int16_t>(height);
}

int16_t TextAttributes::NormalizeEscapement() {
  // The remainder of a negative number is negative in C++, hence the added turn: -900 becomes
  // 2700. The second remainder brings 900 + 3600 back to 900.
  font.lfEscapement = static_cast<int16_t>((font.lfEscapement % kFullTurn + kFullTurn) % kFullTurn);
  // Turned text asks for TrueType fonts only, as GDI cannot turn raster fonts freely.
  font.lfOutPrecision = font.lfEscapement != 0 ? kTrueTypeOnlyPrecision : kDefaultPrecision;
  return font.lfEscapement;
}

Result TextAttributes::SetDisplayFormat(std::string_view format, DataType type) {
  if (type == DataType::Default) type = dataType_;
  if (format == format_ && type == dataType_) return kUnchanged;
  // The type is set before the check, which reads it, and it stays even when the format is
  // refused.
  dataType_ = type;
  const bool valid = IsValidFormat(format);
  if (valid) format_ = format;
  // After a refusal the old format remains, and it may or may not suit the new type, so it is
  // checked again.
  formatSuitsType_ = valid || IsValidFormat(format_);
  return valid ? kDone : kBadFormat;
}

bool TextAttributes::IsValidFormat(std::string_view format, DataType type) const {
  const auto kind = FormatKindOf(type == DataType::Default ? dataType_ : type);
  return kind && (format == kGeneralFormat || kxcore::IsValidFormat(*kind, format));
}

// Going to Time turns "[General]" into "[TIME]", and going on to Number turns it back. An empty
// format becomes the usual one, while any other, such as "0.00", is kept.
void TextAttributes::SetDataType(DataType type) {
  const bool isTime = type == DataType::Time;
  const std::string_view usual = isTime ? kTimeFormat : kGeneralFormat;
  const std::string_view unfit = isTime ? kGeneralFormat : kTimeFormat;
  const bool exchange = format_.empty() || kernel::EqualsIgnoringCase(format_, unfit);
  SetDisplayFormat(exchange ? usual : format_, type);
}

std::optional<std::string_view> TextAttributes::GetCompiledFormat() {
  // This fills in an empty format and exchanges an unfit one, so the call can change the
  // attributes. The returned view points into format_ and is valid only until that changes.
  SetDataType(dataType_);
  if (!formatSuitsType_) return std::nullopt;
  return format_;
}

void TextAttributes::GetDisplayAttributes(DisplayAttributes& record) const {
  record.textColor = colors().color.Refresh();
  record.backColor = colors().back.Refresh();
  record.fillPattern = static_cast<int16_t>(colors().pattern);
  record.autoSize = autoSize;
  record.alignment = CodeOf(horizontal);
  record.font = font;
  // An automatic height depends on the graph, so the record shows 0 instead of the present one.
  if (autoSize != 0) record.font.lfHeight = 0;
  record.format = format_.c_str();
  record.expression = expression_.c_str();
}

void TextAttributes::SetDisplayAttributes(const DisplayAttributes& record, DataType type) {
  horizontal = HorizontalAlignment{record.alignment};
  // The code comes from outside as a plain number; all but Center and Right become Left, so no
  // unknown value is kept.
  if (horizontal != HorizontalAlignment::Center && horizontal != HorizontalAlignment::Right) {
    horizontal = HorizontalAlignment::Left;
  }
  autoSize = record.autoSize;
  font = record.font;
  // With a null format the type is ignored as well. A refused format is not reported, but the type
  // is still taken over.
  if (record.format != nullptr) SetDisplayFormat(record.format, type);
  if (record.expression != nullptr) SetDisplayExpression(record.expression);

  // The colours may be shared with others, so they are set in a set of this object's own.
  ColorSet& own = OwnColorSet();
  own.color.SetColor(record.textColor);
  own.back.SetColor(record.backColor);
  own.SetFillPattern(record.fillPattern);
}

}  // namespace kxchart
