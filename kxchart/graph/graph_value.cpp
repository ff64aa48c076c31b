/*
 * Holds the values that a graph shows as text: strings, numbers and date-times, each tied to text
 * attributes that decide its format and look. The Create functions make a value through the
 * attributes it will refer to. Several values may share one set of attributes, which must outlive
 * them; a value that needs something different first takes a copy of its own. ToText turns the
 * value into text, and measuring and drawing both start from it, so they agree on what is shown.
 * Comparison goes through Compare, which lets only values of the same type reach the typed
 * comparisons.
 */
#include "kxchart/graph/graph_value.h"

#include <algorithm>
#include <cmath>

#include "kernel/format.h"
#include "kernel/saturate.h"
#include "kxchart/graph/date_time.h"
#include "kxgrid/grid.h"

namespace kxchart {
namespace {

class GraphNumberValue final : public GraphValue {
 public:
  GraphNumberValue(const Pool& pool, TextAttributes& attributes, double number)
      : GraphValue(pool, attributes), number_(number) {
    // May move the value to attributes of its own, so later code has to go through the member and
    // not the constructor's parameter.
    RequireAttributesFor(DataType::Number);
  }

  DataType GetType() const override { return DataType::Number; }
  std::optional<double> GetNumber() const override { return number_; }
  // NaN has no place in an order; CompareToSameType would answer -1 for it in both directions.
  bool IsOrdered() const override { return !std::isnan(number_); }

  void PutInGrid(GridCell cell) const override {
    kxgrid::SetCellNumber(cell.grid, cell.row, cell.column, number_);
  }

 private:
  int CompareToSameType(const GraphValue& other) const override {
    // Dereferenced unchecked: Compare has already made sure that the other value is a number too.
    const double otherNumber = *other.GetNumber();
    if (number_ == otherNumber) return 0;
    return number_ > otherNumber ? 1 : -1;
  }

  FormattedText Format(std::string_view format) const override {
    return kxcore::FormatNumber(format, number_);
  }

  std::string PlainText() const override {
    // Rounds by adding a half before the fraction is cut off: 2.6 becomes 3.1 and prints as "3".
    return std::to_string(kernel::Saturate<int32_t>(number_ + 0.5));
  }

  ValuePtr Duplicate(TextAttributes& attributes) const override {
    return CreateNumber(attributes, number_);
  }

  double number_;
};

class GraphDateTimeValue final : public GraphValue {
 public:
  GraphDateTimeValue(const Pool& pool, TextAttributes& attributes, const DateTimeValue& record)
      : GraphValue(pool, attributes), record_(record) {
    RequireAttributesFor(DataType::DateTime);
    // Narrows the type to what the record really holds. `this->` is needed because the parameter
    // hides the member function, and the value may have just moved to a copy of its own.
    this->attributes().SetDataType(KindOf(record));
  }

  // The type depends on the record, so two records of different kinds count as different types in
  // Compare.
  DataType GetType() const override { return KindOf(record_); }
  std::optional<DateTimeValue> GetDateTime() const override { return record_; }
  bool IsOrdered() const override { return kxcore::HasDate(record_) || kxcore::HasTime(record_); }

  void PutInGrid(GridCell cell) const override {
    kxgrid::SetCellDateTime(cell.grid, cell.row, cell.column, record_);
  }

 private:
  int CompareToSameType(const GraphValue& other) const override {
    return CompareDateTimes(record_, *other.GetDateTime());
  }

  FormattedText Format(std::string_view format) const override {
    return kxcore::FormatDateTime(format, record_);
  }

  std::string PlainText() const override {
    // The record counts months from 0, so January is stored as 0 and printed as 1.
    return kernel::Format("%ld/%d/%d %d:%d %d.%ld", kxcore::FullYear(record_), record_.month + 1,
                          record_.day, record_.hour, record_.minute, record_.second,
                          record_.microseconds);
  }

  ValuePtr Duplicate(TextAttributes& attributes) const override {
    return CreateDateTime(attributes, record_);
  }

  DateTimeValue record_;
};

}  // namespace

ValuePtr GraphValue::CreateString(TextAttributes& attributes, std::string_view text) {
  return attributes.Make<GraphStringValue>(attributes, text);
}

ValuePtr GraphValue::CreateNumber(TextAttributes& attributes, double number) {
  return attributes.Make<GraphNumberValue>(attributes, number);
}

ValuePtr GraphValue::CreateDateTime(TextAttributes& attributes, const DateTimeValue& record) {
  return attributes.Make<GraphDateTimeValue>(attributes, record);
}

int GraphValue::Compare(const GraphValue& other) const {
  // Between different types the answer is -1 whichever side asks, so there it means unequal and
  // not smaller.
  return GetType() == other.GetType() ? CompareToSameType(other) : -1;
}

// The copied attributes are made in the target pool, and Duplicate makes the clone through them.
// Usually the clone refers to that copy and must take it over, or it would be destroyed on return.
// If the clone's constructor already made attributes of its own, the copy is no longer needed and
// goes.
ValuePtr GraphValue::CloneInto(const Pool& pool) const {
  auto attributes = MakeInPool<TextAttributes>(pool, *attributes_);
  ValuePtr clone = Duplicate(*attributes);
  if (clone->ownAttributes_ == nullptr) clone->ownAttributes_ = std::move(attributes);
  return clone;
}

FormattedText GraphValue::ToText() const {
  const std::optional<std::string_view> format = attributes_->GetCompiledFormat();
  return format ? Format(*format) : FormattedText{PlainText()};
}

// Copies the attributes at the first call only; later calls give the same copy. As long as
// ownAttributes_ is set, attributes_ points to it.
TextAttributes& GraphValue::OwnAttributes() {
  if (ownAttributes_ == nullptr) {
    ownAttributes_ = Make<TextAttributes>(*attributes_);
    attributes_ = ownAttributes_.get();
  }
  return *attributes_;
}

void GraphValue::ReferTo(TextAttributes& attributes) {
  attributes_ = &attributes;
  // Frees the value's own copy only after attributes_ points elsewhere, and keeps it when the
  // value is told to refer to that very copy.
  if (attributes_ != ownAttributes_.get()) ownAttributes_.reset();
}

void GraphValue::RequireAttributesFor(DataType type) {
  // Changes the value's own copy, so that others sharing the attributes keep their type and
  // format. When the type already fits, the sharing goes on.
  if (attributes_->dataType() != type) OwnAttributes().SetDisplayFormat(kGeneralFormat, type);
}

std::optional<gdi::Size> GraphValue::MeasureText(DcPair dcs) const {
  return attributes_->RotatedExtent(dcs, ToText().text);
}

// Lays the box at the origin, finds where the anchor falls in it, and shifts the box by the
// difference. If a box 40 wide has its anchor point at 20 and the anchor is at 100, it moves by 80
// and spans 80 to 120. Text that cannot be measured gets an empty box.
gdi::Rect GraphValue::MeasureAlignedText(DcPair dcs, gdi::Point anchor, Alignment alignment) const {
  const std::string text = ToText().text;
  const auto box = gdi::Rect::At({}, attributes_->RotatedExtent(dcs, text).value_or(gdi::Size{}));
  const gdi::Point inBox = attributes_->AnchorPoint(dcs, text, box, alignment);
  return box.Moved(anchor.x - inBox.x, anchor.y - inBox.y);
}

void GraphValue::DrawText(DcPair dcs, gdi::Point anchor, Alignment alignment,
                          const gdi::Rect& box) const {
  const FormattedText formatted = ToText();
  attributes_->DrawLines(dcs, formatted.text, anchor, alignment, box, formatted.color);
}

void GrowToFit(gdi::Size& largest, const GraphValue& value, DcPair dcs) {
  const gdi::Size size = value.MeasureText(dcs).value_or(gdi::Size{});
  // Width and height grow separately: 30 by 10 and 20 by 15 give 30 by 15. A value that cannot be
  // measured counts as 0 by 0.
  largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
}

GraphStringValue::GraphStringValue(const Pool& pool, TextAttributes& attributes,
                                   std::string_view text)
    : GraphValue(pool, attributes), text_(text, memory()) {
  RequireAttributesFor(DataType::String);
}

void GraphStringValue::PutInGrid(GridCell cell) const {
  kxgrid::SetCellText(cell.grid, cell.row, cell.column, text_);
}

int GraphStringValue::CompareToSameType(const GraphValue& other) const {
  // A string comparison may give any positive or negative number; the clamp brings it to the -1, 0
  // or 1 that numbers answer too.
  return std::clamp(text_.compare(*other.GetText()), -1, 1);
}

FormattedText GraphStringValue::Format(std::string_view format) const {
  return kxcore::FormatText(format, text_);
}

ValuePtr GraphStringValue::Duplicate(TextAttributes& attributes) const {
  return CreateString(attributes, text_);
}

}  // namespace kxchart
