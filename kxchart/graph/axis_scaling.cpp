// Scaling an axis to its data, and mapping values to device positions.
#include <algorithm>
#include <cmath>

#include "kernel/saturate.h"
#include "kxchart/graph/date_time_scale.h"
#include "kxchart/graph/graph.h"

namespace kxchart {
namespace {

// What an axis spans when all its data are equal.
constexpr DateTimeStep kEmptyTimeRange{RoundToUnit::Hours, 10};
constexpr DateTimeStep kEmptyDateRange{RoundToUnit::Months, 6};

// A missing value, or one without a number, counts as 0, so a number axis without data is scaled
// from 0 to 0.
double NumberOrZero(const GraphValue* value) {
  return value != nullptr && value->IsOrdered() ? value->GetNumber().value_or(0.0) : 0.0;
}

// The maximum may lie at the smaller position, which makes the length negative; halves round away
// from the minimum end either way. With ends 10 and 0 and fraction 0.25 the offset is trunc(-2.5 -
// 0.5) = -3, which gives 7. The length is taken in double because the difference of two large
// integers could overflow.
int32_t PositionAt(AxisEnds ends, double fraction) {
  const double length = static_cast<double>(ends.maximum) - ends.minimum;
  const double offset = std::trunc(fraction * length + (length < 0 ? -0.5 : 0.5));
  return kernel::Saturate<int32_t>(ends.minimum + offset);
}

// With length 5 at position 100 and the plot at smaller positions, Inside gives 95 to 100, Outside
// 100 to 105 and Straddle 95 to 105. None and codes without a name give an empty span.
TickSpan SpanOf(TickStyle style, int32_t length, int32_t position, TickSide side) {
  const TickSpan before{position - length, position};
  const TickSpan after{position, position + length};
  const bool plotIsBefore = side == TickSide::PlotAtSmallerPositions;
  switch (style) {
    case TickStyle::Inside: return plotIsBefore ? before : after;
    case TickStyle::Outside: return plotIsBefore ? after : before;
    case TickStyle::Straddle: return {before.start, after.end};
    default: return {position, position};
  }
}

}  // namespace

void GraphAxis::AutoScale(const GraphValue* smallest, const GraphValue* largest) {
  if (ListsCategories()) {
    TakeFirstCategory(smallest != nullptr && largest != nullptr);
  } else if (dataType_ == DataType::Number) {
    AutoScaleNumbers(NumberOrZero(smallest), NumberOrZero(largest));
  } else if (IsDateOrTime(dataType_)) {
    AutoScaleDateTime(smallest, largest);
  }
}

// Without data the bounds stay as they are. Otherwise the minimum follows the first label, and is
// unset when that label holds no date; the maximum is cleared only when autoscaling.
void GraphAxis::TakeFirstCategory(bool hasData) {
  if (!hasData) return;
  if (settings.autoScale != 0) maximumDateTime_.reset();
  if (const GraphValue* first = graph_.categories().GetAt(1)) {
    minimumDateTime_ = first->GetDateTime();
  }
}

// Division happens in scale units, so a logarithmic axis is divided by logarithms. The bounds are
// converted back, but majorStep_ stays in scale units. With autoscaling off, only the step and the
// divisions are derived.
void GraphAxis::AutoScaleNumbers(double smallest, double largest) {
  NumberScale scale;
  if (settings.autoScale == 0) {
    scale = DivideRange(ToScale(minimum_), ToScale(maximum_), settings.scaleType,
                        settings.majorDivisions);
  } else {
    scale = ScaleToData(ToScale(smallest), ToScale(largest), settings.scaleType,
                        settings.majorDivisions, ToScale(settings.roundTo));
    minimum_ = FromScale(scale.low);
    maximum_ = FromScale(scale.high);
  }
  majorStep_ = scale.step;
  divisionsInUse_ = scale.divisions;
}

void GraphAxis::AutoScaleDateTime(const GraphValue* smallest, const GraphValue* largest) {
  DateTimeRange range;
  // Fixed bounds count only when both are set; otherwise the data decide even with autoscaling
  // off.
  if (settings.autoScale == 0 && minimumDateTime_ && maximumDateTime_) {
    range = {*minimumDateTime_, *maximumDateTime_};
  } else {
    const auto first = smallest != nullptr ? smallest->GetDateTime() : std::nullopt;
    const auto last = largest != nullptr ? largest->GetDateTime() : std::nullopt;
    if (!first || !last) return;
    range = {dataType_ == DataType::Date ? *first : AtMidnight(*first), *last};
  }
  // Equal bounds would leave a range without width. A date axis whose data all fall on 1 March is
  // extended to 1 September, a time axis by 10 hours. If Advance fails, the bounds stay equal.
  if (CompareDateTimes(range.minimum, range.maximum) == 0) {
    const DateTimeStep span = dataType_ == DataType::Time ? kEmptyTimeRange : kEmptyDateRange;
    range.maximum = Advance(range.maximum, span).value_or(range.maximum);
  }

  dateTimeStep_ = {roundToUnit_, kernel::Saturate<int32_t>(settings.roundTo)};
  // The caller's step is used only with a count of at least 1 and a time unit.
  if (dateTimeStep_.count < 1 || !IsTimeUnit(dateTimeStep_.unit)) {
    dateTimeStep_ = ChooseStep(range, dataType_);
  }
  // Bounds set by the caller are not moved to step boundaries when autoscaling is off.
  if (settings.autoScale != 0) range = AlignRange(range, dateTimeStep_, dataType_);
  minimumDateTime_ = range.minimum;
  maximumDateTime_ = range.maximum;
  divisionsInUse_ =
      settings.majorDivisions != 0 ? settings.majorDivisions : CountDivisions(range, dateTimeStep_);
}

// Numbers are tried before dates, and whatever cannot be placed lands at the minimum end. Dates
// are measured in the unit that AutoScaleDateTime stored, so scaling has to come first.
int32_t GraphAxis::ValueToPosition(AxisEnds ends, const GraphValue* value) const {
  if (value == nullptr) return ends.minimum;
  if (const std::optional<double> number = value->GetNumber()) {
    return NumberToPosition(ends, *number);
  }

  const std::optional<DateTimeValue> dateTime = value->GetDateTime();
  if (!dateTime || !minimumDateTime_ || !maximumDateTime_) return ends.minimum;
  return PositionAt(
      ends, FractionOfRange({*minimumDateTime_, *maximumDateTime_}, *dateTime, dateTimeStep_.unit));
}

// On a logarithmic axis this puts the numbers without a logarithm at the origin, or at the minimum
// when the origin is outside the range.
double GraphAxis::FractionOf(double number) const {
  const bool isLogarithmic =
      settings.scaleType == ScaleType::Log10 || settings.scaleType == ScaleType::LogE;
  if (isLogarithmic && number <= 0 && !HoldsOrigin()) return 0.0;
  const double low = ToScale(minimum_);
  const double fraction = (ToScale(number) - low) / (ToScale(maximum_) - low);
  // The equality test is needed because dividing by a zero width can give infinity, which clamping
  // would turn into 1. On a linear axis from 0 to 200, 50 gives 0.25 and 300 is clamped to 1.
  return ToScale(maximum_) == low || std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

// The origin is 0 in scale units, which is the number 1 on a logarithmic axis: a Log10 axis from
// 10 to 1000 does not hold it.
bool GraphAxis::HoldsOrigin() const { return ToScale(minimum_) <= 0 && ToScale(maximum_) >= 0; }

int32_t GraphAxis::NumberToPosition(AxisEnds ends, double number) const {
  return PositionAt(ends, FractionOf(number));
}

double GraphAxis::NumberToPositionExact(AxisEnds ends, double number) const {
  return ends.minimum + FractionOf(number) * (static_cast<double>(ends.maximum) - ends.minimum);
}

std::optional<int32_t> GraphAxis::OriginPosition(AxisEnds ends) const {
  if (IsDateOrTime(dataType_)) return ends.minimum;
  if (!HoldsOrigin()) return std::nullopt;
  return NumberToPosition(ends, FromScale(0.0));
}

std::optional<double> GraphAxis::OriginPositionExact(AxisEnds ends) const {
  if (IsDateOrTime(dataType_)) return ends.minimum;
  if (!HoldsOrigin()) return std::nullopt;
  return NumberToPositionExact(ends, FromScale(0.0));
}

int32_t GraphAxis::LogMinorTickPosition(int32_t start, int32_t end, int k) {
  // About the logarithms of 1 to 10.
  constexpr double kFractions[] = {0.0,        0.301029995, 0.477121254, 0.602059991, 0.698970004,
                                   0.77815125, 0.84509804,  0.903089987, 0.95424509,  1.0};
  // Clamping keeps the index in the table: k = 1 gives `start` and k = 10 gives `end`. From 0 to
  // 100, k = 5 gives 70.
  return PositionAt({start, end}, kFractions[std::clamp<int>(k, 1, std::size(kFractions)) - 1]);
}

TickSpan GraphAxis::MajorTickSpan(int32_t position, TickSide side) const {
  return SpanOf(settings.majorTick, majorTickLength, position, side);
}

TickSpan GraphAxis::MinorTickSpan(int32_t position, TickSide side) const {
  return SpanOf(settings.minorTick, minorTickLength, position, side);
}

}  // namespace kxchart
