#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gdi/text.h"
#include "kxchart/graph/colors.h"
#include "kxchart/graph/drawing_tools.h"
#include "kxchart/records.h"

namespace kxchart {

inline constexpr std::string_view kGeneralFormat = "[General]";
inline constexpr std::string_view kTimeFormat = "[TIME]";

/// Text angles are counter-clockwise, in tenths of a degree.
inline constexpr int16_t kQuarterTurn = 900;
inline constexpr int16_t kFullTurn = 3600;

/// Automatically sized texts are this fraction of their graph's height.
inline constexpr int32_t kGraphHeightPerFontHeight = 20;

gdi::TextAlign TextAlignFlags(HorizontalAlignment horizontal, VerticalAlignment vertical);

/// The number as the general format shows it.
std::string NumberToGeneralText(double number);

/// Reads a whole text as a decimal number; the empty text is 0. On failure `number` is untouched.
inline constexpr Result kNotANumber = -2;
inline constexpr Result kNumberOutOfRange = -3;
Result TextToDouble(double& number, std::string_view text);

/// How a text of a graph is produced and how it looks. The texts given to the measuring and drawing
/// operations may hold escapes and line breaks.
class TextAttributes : public AttributeHolder {
 public:
  static constexpr Result kBadFormat = -2;

  /// The font that new attributes start with. Its height follows the graph made or shown last.
  static LOGFONT& DefaultLogFont();

  TextAttributes(const Pool& pool, const ColorSet& colors);
  TextAttributes(const Pool& pool, const TextAttributes& source);

  PartKind Kind() const override { return PartKind::DisplayDefinition; }

  LOGFONT font;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Bottom;
  int16_t autoSize = 1;  ///< Non-zero: the font's height follows the size of the graph.

  /// Sets the font's height, provided that it is automatic.
  void SetAutoHeight(int32_t height);

  /// Brings the font's escapement into 0 to 3599, and returns it.
  int16_t NormalizeEscapement();

  DataType dataType() const { return dataType_; }
  const PoolString& format() const { return format_; }
  const PoolString& expression() const { return expression_; }

  /// Sets the data type (Default keeps it) and, when it suits that type, the format.
  Result SetDisplayFormat(std::string_view format, DataType type);
  bool IsValidFormat(std::string_view format, DataType type = DataType::Default) const;

  /// Sets the data type, and exchanges the general and the time format where the type calls for it.
  void SetDataType(DataType type);

  /// The format to show values in; nothing when it does not suit the data type.
  std::optional<std::string_view> GetCompiledFormat();

  void SetDisplayExpression(std::string_view expression) { expression_ = expression; }

  /// The record's texts point into these attributes, and are valid until they change.
  void GetDisplayAttributes(DisplayAttributes& record) const;

  /// A format that does not suit the type is left out, as are null texts.
  void SetDisplayAttributes(const DisplayAttributes& record, DataType type = DataType::Default);

  /// The widest line by the height of all lines, as if unturned; nothing for an empty text.
  std::optional<gdi::Size> MeasureLines(DcPair dcs, std::string_view text) const;

  /// The upright box around the turned text; nothing for an empty text.
  std::optional<gdi::Size> RotatedExtent(DcPair dcs, std::string_view text);

  /// Where to anchor the text so that it lies in the box as it is aligned, centred vertically.
  /// The corner of the box for an empty text.
  gdi::Point AnchorPoint(DcPair dcs, std::string_view text, const gdi::Rect& box,
                         Alignment alignment = {}) const;

  /// Draws the lines from the anchor on, each cut to the box when that has a width. A format
  /// colour other than black replaces the text colour.
  void DrawLines(DcPair dcs, std::string_view text, gdi::Point anchor, Alignment alignment,
                 const gdi::Rect& box, COLORREF formatColor);

 private:
  Alignment Resolve(Alignment alignment) const;

  DataType dataType_ = DataType::String;
  PoolString format_;
  PoolString expression_;
  bool formatSuitsType_ = true;
};

}  // namespace kxchart
