#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kxchart/graph/text_attributes.h"
#include "kxcore/display_format.h"
#include "kxcore/types.h"

namespace kxchart {

class GraphValue;
using kxcore::FormattedText;
using ValuePtr = PoolPtr<GraphValue>;

/// The row of a grid control and a column or field in it.
struct GridCell {
  HWND grid = nullptr;
  int32_t row = 1;
  int column = 0;
};

/// A string, number or date-time that a graph shows or plots. It refers to the attributes of its
/// owner, which must outlive it, until it needs attributes of its own. A value whose type is not
/// that of the attributes starts with its own, in the general format.
///
/// The factories make the value in the pool of the attributes.
class GraphValue : public PoolObject {
 public:
  static ValuePtr CreateString(TextAttributes& attributes, std::string_view text);
  static ValuePtr CreateNumber(TextAttributes& attributes, double number);
  static ValuePtr CreateDateTime(TextAttributes& attributes, const DateTimeValue& record);

  /// A time, date or date-time when the text reads as one; else a number; else a string.
  static ValuePtr CreateFromText(TextAttributes& attributes, std::string_view text);

  /// Null when there is no such grid or column.
  static ValuePtr CreateFromGridCell(TextAttributes& attributes, GridCell cell);

  /// Null for a null value, a value without its data, and a type that a graph cannot hold.
  static ValuePtr CreateFromRunTimeValue(TextAttributes& attributes, const RunValue& value);

  virtual DataType GetType() const = 0;

  /// Each is empty (null) for a value of another type.
  virtual const PoolString* GetText() const { return nullptr; }
  virtual std::optional<double> GetNumber() const { return std::nullopt; }
  virtual std::optional<DateTimeValue> GetDateTime() const { return std::nullopt; }

  /// -1, 0 or 1. Values of different types give -1 both ways.
  int Compare(const GraphValue& other) const;

  /// False for the values that have no place in the order of their type: not-a-number, and a
  /// date-time with neither part.
  virtual bool IsOrdered() const { return true; }

  virtual void PutInGrid(GridCell cell) const = 0;

  /// A copy that depends on nothing of the source's: it has its own attributes.
  ValuePtr CloneInto(const Pool& pool) const;

  /// The text by the display format, its escapes not yet expanded.
  FormattedText ToText() const;

  TextAttributes& attributes() const { return *attributes_; }

  /// The attributes for changing; shared ones are copied first.
  TextAttributes& OwnAttributes();

  /// Drops the value's own attributes, and shows it through `attributes` whatever their type.
  void ReferTo(TextAttributes& attributes);

  /// The upright box around the turned text; nothing when the text is empty.
  std::optional<gdi::Size> MeasureText(DcPair dcs) const;

  /// The box that the text covers when it is anchored at `anchor`.
  gdi::Rect MeasureAlignedText(DcPair dcs, gdi::Point anchor, Alignment alignment = {}) const;

  /// Each line is cut to the box when that has a width.
  void DrawText(DcPair dcs, gdi::Point anchor, Alignment alignment,
                const gdi::Rect& box = {}) const;

 protected:
  GraphValue(const Pool& pool, TextAttributes& attributes)
      : PoolObject(pool), attributes_(&attributes) {}

  /// Takes attributes of its own, in the general format, unless the present ones have this type.
  void RequireAttributesFor(DataType type);

 private:
  virtual int CompareToSameType(const GraphValue& other) const = 0;
  virtual FormattedText Format(std::string_view format) const = 0;
  virtual std::string PlainText() const = 0;

  /// A value with the same content that refers to `attributes`.
  virtual ValuePtr Duplicate(TextAttributes& attributes) const = 0;

  TextAttributes* attributes_;
  PoolPtr<TextAttributes> ownAttributes_;
};

/// Widens and heightens `largest` as far as the value's text needs.
void GrowToFit(gdi::Size& largest, const GraphValue& value, DcPair dcs);

class GraphStringValue final : public GraphValue {
 public:
  GraphStringValue(const Pool& pool, TextAttributes& attributes, std::string_view text);

  DataType GetType() const override { return DataType::String; }
  const PoolString* GetText() const override { return &text_; }
  void PutInGrid(GridCell cell) const override;

  const PoolString& text() const { return text_; }
  void SetFromText(std::string_view text) { text_ = text; }

 private:
  int CompareToSameType(const GraphValue& other) const override;
  FormattedText Format(std::string_view format) const override;
  std::string PlainText() const override { return std::string(text_); }
  ValuePtr Duplicate(TextAttributes& attributes) const override;

  PoolString text_;
};

}  // namespace kxchart
