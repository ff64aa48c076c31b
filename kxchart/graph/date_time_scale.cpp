/*
 * Divides a date or time axis into steps and finds the place of a value on it. ChooseStep picks a
 * unit and count from the length of the range, AlignRange rounds the ends to fit that step, and
 * CountDivisions counts the steps between them. FractionOfRange then measures in the same unit, so
 * one step has to serve all the calls for an axis.
 */
#include "kxchart/graph/date_time_scale.h"

#include <cmath>

#include "kernel/saturate.h"

namespace kxchart {
namespace {

using Unit = RoundToUnit;
using kxcore::kMicrosecondsPerSecond;
using kxcore::kSecondsPerDay;

constexpr int64_t kMostDivisions = 10;
constexpr int32_t kDaysPerMonth = 30;
constexpr int32_t kDaysPerWeek = 7;
constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kSecondsPerHour = 60 * kSecondsPerMinute;

int32_t DaysIn(const DateTimeRange& range) {
  return kxcore::DaysBetween(range.maximum, range.minimum);
}

int32_t MonthsIn(const DateTimeRange& range) {
  return (range.maximum.year - range.minimum.year) * kMonthsPerYear + range.maximum.month -
         range.minimum.month;
}

int64_t SecondsIn(const DateTimeRange& range) {
  return kxcore::SecondsBetween(range.maximum, range.minimum);
}

int64_t MicrosecondsIn(const DateTimeRange& range) {
  // The difference of the microseconds may be negative: from 0.9 to 2.1 seconds it is 2,000,000 +
  // 100,000 - 900,000 = 1,200,000.
  return SecondsIn(range) * kMicrosecondsPerSecond + range.maximum.microseconds -
         range.minimum.microseconds;
}

DateTimeStep StepOf(Unit unit, int64_t count) { return {unit, kernel::Saturate<int32_t>(count)}; }

/// The fewest units, each of `daysPerUnit`, that go into the days no more than ten times.
DateTimeStep StepOverDays(Unit unit, int32_t daysPerUnit, int32_t days) {
  // Dividing by eleven units and adding 1 keeps the divisions at ten or fewer: 30 days in units of
  // one day give 30 / 11 + 1 = 3, thus 10 divisions, and 10 days give 10 / 11 + 1 = 1.
  return StepOf(unit, days / (daysPerUnit * (kMostDivisions + 1)) + 1);
}

// Serves ranges of more than an hour and up to two days, so the most it yields is 48 / 6 = 8
// divisions. Exactly one day still gets 4 hours, because the limits are exclusive.
int32_t HoursPerStep(int64_t seconds) {
  if (seconds > kSecondsPerDay) return 6;
  if (seconds > kSecondsPerDay / 2) return 4;
  return seconds > kSecondsPerDay / 4 ? 2 : 1;
}

DateTimeStep ChooseTimeStep(const DateTimeRange& range) {
  const int64_t seconds = SecondsIn(range);
  if (seconds > 2 * int64_t{kSecondsPerDay}) return StepOf(Unit::Days, seconds / kSecondsPerDay);
  if (seconds > kSecondsPerHour) return {Unit::Hours, HoursPerStep(seconds)};
  if (seconds > kSecondsPerMinute) return StepOf(Unit::Minutes, seconds / kSecondsPerMinute);
  if (seconds >= 5) {
    // Above 10 seconds the step is 5, doubled if that makes more than ten divisions: 30 seconds
    // keep 5, but 55 give 55 / 5 = 11 and so get 10.
    const int64_t count = seconds > kMostDivisions ? 5 : 1;
    return StepOf(Unit::Seconds, seconds / count > kMostDivisions ? 2 * count : count);
  }
  int64_t count = 1;
  while (MicrosecondsIn(range) / count > kMostDivisions) count *= 10;
  return StepOf(Unit::Microseconds, count);
}

/// The start of the year, month, day, hour, minute or second in which the value lies.
DateTimeValue Floor(DateTimeValue value, Unit unit, DataType type) {
  if (unit == Unit::Years) value.month = 0;
  if (unit <= Unit::Months) value.day = 1;
  if (unit <= Unit::Days) return type == DataType::Date ? value : AtMidnight(value);
  if (unit == Unit::Hours) value.minute = 0;
  if (unit <= Unit::Minutes) value.second = 0;
  if (unit <= Unit::Seconds) value.microseconds = 0;
  return value;
}

DateTimeValue Ceiling(const DateTimeValue& value, Unit unit, DataType type) {
  const DateTimeValue floor = Floor(value, unit, type);
  // A value on a boundary stays there. By hours, 10:20 has the floor 10:00 and moves to 11:00.
  // When the next boundary cannot be represented, the value is returned unrounded.
  return CompareDateTimes(floor, value) < 0 ? Advance(floor, {unit, 1}).value_or(value) : floor;
}

/// The count of units that the step should divide, if the maximum is to fall on a tick.
int32_t UnitsToAlign(const DateTimeRange& range, Unit unit) {
  // Days count from the minimum, while the other units use their own field of the maximum. Years
  // give 0, so AlignRange adds nothing to their ceiling.
  switch (unit) {
    case Unit::Months: return range.maximum.month;
    case Unit::Days: return DaysIn(range);
    case Unit::Hours: return range.maximum.hour;
    case Unit::Minutes: return range.maximum.minute;
    case Unit::Seconds: return range.maximum.second;
    case Unit::Microseconds: return range.maximum.microseconds;
    default: return 0;
  }
}

int64_t WholeUnitsIn(const DateTimeRange& range, Unit unit) {
  switch (unit) {
    case Unit::Years: return range.maximum.year - range.minimum.year;
    case Unit::Months: return MonthsIn(range);
    case Unit::Days: return DaysIn(range);
    case Unit::Hours: return SecondsIn(range) / kSecondsPerHour;
    case Unit::Minutes: return SecondsIn(range) / kSecondsPerMinute;
    case Unit::Seconds: return SecondsIn(range);
    default: return MicrosecondsIn(range);
  }
}

/// In days for steps of years, in whole months for months, and in seconds for the rest.
double LengthOf(const DateTimeRange& range, Unit unit) {
  if (unit == Unit::Years) return DaysIn(range);
  if (unit == Unit::Months) return MonthsIn(range);
  if (unit == Unit::Days) return static_cast<double>(SecondsIn(range));
  return static_cast<double>(MicrosecondsIn(range)) / kMicrosecondsPerSecond;
}

}  // namespace

DateTimeStep ChooseStep(const DateTimeRange& range, DataType type) {
  const int32_t days = type == DataType::Time ? 0 : DaysIn(range);
  if (days > kDaysPerYear) return StepOverDays(Unit::Years, kDaysPerYear, days);
  if (days > kDaysPerMonth) return StepOverDays(Unit::Months, kDaysPerMonth, days);
  if (days > kDaysPerWeek) return StepOverDays(Unit::Days, 1, days);
  return type == DataType::Date ? DateTimeStep{Unit::Days, 1} : ChooseTimeStep(range);
}

DateTimeRange AlignRange(DateTimeRange range, DateTimeStep step, DataType type) {
  if (step.unit <= Unit::Days) range.minimum = Floor(range.minimum, step.unit, type);
  if (step.unit == Unit::Months) {
    range.minimum.month = static_cast<uint8_t>(range.minimum.month / step.count * step.count);
  }
  range.maximum = Ceiling(range.maximum, step.unit, type);
  // The remainder is taken after both ends are rounded, because days count from the new minimum.
  // With steps of 2 months, a maximum whose month field is 7 leaves 1 and moves on by 2 - 1 to 8.
  // The step's count must not be 0, as it is the divisor.
  if (const int32_t past = UnitsToAlign(range, step.unit) % step.count; past > 0) {
    range.maximum = Advance(range.maximum, {step.unit, step.count - past}).value_or(range.maximum);
  }
  return range;
}

int32_t CountDivisions(const DateTimeRange& range, DateTimeStep step) {
  return kernel::Saturate<int32_t>(WholeUnitsIn(range, step.unit) / step.count);
}

double FractionOfRange(const DateTimeRange& range, const DateTimeValue& value, Unit unit) {
  constexpr double kNoLength = 1e-7;
  if (CompareDateTimes(value, range.minimum) < 0) return 0.0;
  if (CompareDateTimes(value, range.maximum) > 0) return 1.0;
  const double total = LengthOf(range, unit);
  if (std::abs(total) < kNoLength) return 0.0;

  double offset = LengthOf({range.minimum, value}, unit);
  // LengthOf sees only whole months, so the elapsed part of the month is added here: 16 April adds
  // 15 / 30 = 0.5. The month field counts from 0, hence the 1 added for DaysInMonth.
  if (unit == Unit::Months) {
    const int month = value.month % kMonthsPerYear + 1;
    offset += (value.day - 1.0) / kxcore::DaysInMonth(kxcore::FullYear(value), month);
  }
  return offset / total;
}

}  // namespace kxchart
