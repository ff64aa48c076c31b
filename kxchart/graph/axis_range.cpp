// The range of an axis, as a caller sets it.
#include "kxchart/graph/axis.h"
#include "kxcore/display_format.h"

namespace kxchart {
namespace {

constexpr Result kBadMinimumText = -1;
constexpr Result kBadMaximumText = -2;
constexpr Result kBoundsOutOfOrder = -3;

// Of the operations that set one bound.
constexpr Result kBadBoundText = -1;
// For one bound's text -2 means a wrong order, but for a pair of texts it means a bad maximum, so
// a result can only be read together with the operation that gave it.
constexpr Result kBoundTextOutOfOrder = -2;
constexpr Result kNoMinimumYet = -1;
constexpr Result kMaximumOutOfOrder = -4;

// Joins the status and the output parameter in one optional, so a number left by a failed
// conversion is not used.
std::optional<double> ReadNumber(std::string_view text) {
  double number = 0.0;
  return TextToDouble(number, text) == kDone ? std::optional(number) : std::nullopt;
}

std::optional<DateTimeValue> ReadDateTime(std::string_view text) {
  return ParseAnyDateTime(text, kLastHourOfTime);
}

/// Reads two bounds, and stores them with `store`, which may refuse their order.
template <typename Read, typename Store>
Result ReadBounds(std::string_view minimumText, std::string_view maximumText, Read read,
                  Store store) {
  // The minimum is read first, so two unreadable texts give -1, not -2.
  const auto minimum = read(minimumText);
  if (!minimum) return kBadMinimumText;
  const auto maximum = read(maximumText);
  if (!maximum) return kBadMaximumText;
  // Any refusal by `store` becomes -3. SetMinMax answers -1 for a wrong order, which would
  // otherwise read as a bad minimum text.
  return store(*minimum, *maximum) == kDone ? kDone : kBoundsOutOfOrder;
}

}  // namespace

Result GraphAxis::SetMinMax(double minimum, double maximum) {
  if (dataType_ != DataType::Number) return kUnchanged;
  // The negated comparison also refuses NaN. Equal bounds, such as 5 and 5, fail too.
  if (!(minimum < maximum)) return kBadArgument;
  minimum_ = minimum;
  maximum_ = maximum;
  return kDone;
}

Result GraphAxis::SetMinimumDateTime(const DateTimeValue& minimum) {
  if (maximumDateTime_ && !AreInOrder(minimum, *maximumDateTime_)) return kBoundsOutOfOrder;
  minimumDateTime_ = minimum;
  return kDone;
}

Result GraphAxis::SetMaximumDateTime(const DateTimeValue& maximum) {
  // The minimum has to be set first, while SetMinimumDateTime works without a maximum.
  if (!minimumDateTime_) return kNoMinimumYet;
  if (!AreInOrder(*minimumDateTime_, maximum)) return kMaximumOutOfOrder;
  maximumDateTime_ = maximum;
  return kDone;
}

Result GraphAxis::SetMinMaxDateTime(const DateTimeValue& minimum, const DateTimeValue& maximum) {
  if (!AreInOrder(minimum, maximum)) return kBoundsOutOfOrder;
  minimumDateTime_ = minimum;
  maximumDateTime_ = maximum;
  return kDone;
}

Result GraphAxis::SetBoundText(Bound bound, std::string_view text) {
  const bool isMinimum = bound == Bound::Minimum;
  if (dataType_ == DataType::Number) {
    const std::optional<double> number = ReadNumber(text);
    // An empty text is refused here whatever ReadNumber makes of it.
    if (text.empty() || !number) return kBadBoundText;
    const Result result = isMinimum ? SetMinimum(*number) : SetMaximum(*number);
    return result == kDone ? kDone : kBoundTextOutOfOrder;
  }
  if (!IsDateOrTime(dataType_)) return kUnchanged;

  const std::optional<DateTimeValue> dateTime = ReadDateTime(text);
  if (!dateTime) return kBadBoundText;
  // Pairs the new bound with the stored opposite one and checks them before storing, so a refused
  // text leaves the axis as it was. Without an opposite bound there is nothing to compare, so a
  // maximum may come first here, unlike in SetMaximumDateTime.
  const auto& minimum = isMinimum ? dateTime : minimumDateTime_;
  const auto& maximum = isMinimum ? maximumDateTime_ : dateTime;
  if (minimum && maximum && !AreInOrder(*minimum, *maximum)) return kBoundTextOutOfOrder;
  (isMinimum ? minimumDateTime_ : maximumDateTime_) = dateTime;
  return kDone;
}

Result GraphAxis::SetMinMaxText(std::string_view minimum, std::string_view maximum) {
  if (dataType_ == DataType::Number) {
    return ReadBounds(minimum, maximum, ReadNumber,
                      [this](double low, double high) { return SetMinMax(low, high); });
  }
  // A type without a range is a bad argument here, where SetBoundText answers kUnchanged.
  if (!IsDateOrTime(dataType_)) return kBadArgument;
  return ReadBounds(minimum, maximum, ReadDateTime, [this](const auto& low, const auto& high) {
    return SetMinMaxDateTime(low, high);
  });
}

// Always the general format, and never the axis's own: these texts must read back.
std::string GraphAxis::BoundText(double number,
                                 const std::optional<DateTimeValue>& dateTime) const {
  if (dataType_ == DataType::Number) return NumberToGeneralText(number);
  // Empty for an axis of another type and for a date bound that is not set.
  if (!IsDateOrTime(dataType_) || !dateTime) return {};
  return kxcore::FormatDateTime(kGeneralFormat, *dateTime).text;
}

}  // namespace kxchart
