// Ordering, reading and stepping the dates and times of a graph.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxchart/graph/codes.h"
#include "kxcore/date_time.h"

namespace kxchart {

/// A time without a date keeps counting its hours past midnight, up to this.
inline constexpr int kLastHourOfTime = 128;

inline constexpr int kDaysPerYear = 365;
inline constexpr int kMonthsPerYear = 12;

/// Date or Time for a value with only that part; else DateTime.
DataType KindOf(const DateTimeValue& value);

/// -1, 0 or 1, by the parts that both values have.
int CompareDateTimes(const DateTimeValue& a, const DateTimeValue& b);

/// Whether the values are of one kind, with `later` after `earlier`.
bool AreInOrder(const DateTimeValue& earlier, const DateTimeValue& later);

/// Reads a time, a date or both. `lastHour` is the limit for a time by itself.
std::optional<DateTimeValue> ParseAnyDateTime(std::string_view text, int lastHour);

DateTimeValue AtMidnight(DateTimeValue value);

/// A positive count of one of the units from Years to Microseconds.
struct DateTimeStep {
  RoundToUnit unit = RoundToUnit::Default;
  int32_t count = 0;
};

constexpr bool IsTimeUnit(RoundToUnit unit) {
  return unit >= RoundToUnit::Years && unit <= RoundToUnit::Microseconds;
}

/// The value one step later; a date that moves by less than days counts from its midnight. Nothing
/// when the record cannot hold the result.
std::optional<DateTimeValue> Advance(DateTimeValue value, DateTimeStep step);

}  // namespace kxchart
