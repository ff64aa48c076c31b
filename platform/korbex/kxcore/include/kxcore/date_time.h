// Arithmetic on DateTimeValue, in the Gregorian calendar. A day beyond the end of its month counts
// on into the next, and an hour beyond 23 is that many hours.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxcore/types.h"

namespace kxcore {

static_assert(sizeof(DateTimeValue) == 12);

inline constexpr int32_t kSecondsPerDay = 24 * 60 * 60;
inline constexpr int32_t kMicrosecondsPerSecond = 1'000'000;

/// Neither a date nor a time. Every field is named, so that a user's -Wextra misses none.
inline constexpr DateTimeValue kEmptyDateTime = {.microseconds = 0,
                                                 .year = kDateTimeNoDate,
                                                 .month = 0,
                                                 .day = 0,
                                                 .hour = kDateTimeNoTime,
                                                 .minute = 0,
                                                 .second = 0,
                                                 .padding = 0};

constexpr bool HasDate(const DateTimeValue& value) { return value.year != kDateTimeNoDate; }
constexpr bool HasTime(const DateTimeValue& value) { return value.hour != kDateTimeNoTime; }
constexpr int FullYear(const DateTimeValue& value) { return value.year + kDateTimeBaseYear; }

/// The value marked as having no time part, or no date part.
constexpr DateTimeValue DateOnly(DateTimeValue value) {
  value.hour = kDateTimeNoTime;
  return value;
}
constexpr DateTimeValue TimeOnly(DateTimeValue value) {
  value.year = kDateTimeNoDate;
  return value;
}

/// The months as a DateTimeValue counts them.
enum Month : int {
  kJanuary,
  kFebruary,
  kMarch,
  kApril,
  kMay,
  kJune,
  kJuly,
  kAugust,
  kSeptember,
  kOctober,
  kNovember,
  kDecember
};

/// Takes the full year and the month as the value stores it, from 0 for January. Nothing is
/// checked.
DateTimeValue MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int32_t microseconds = 0);

/// The local time of the kernel's clock.
DateTimeValue Now();

/// For a full year and a month from 1 to 12.
int DaysInMonth(int year, int month);

/// Days from 1900-01-01 to the value's date; 0 without a date part.
int32_t DayNumber(const DateTimeValue& value);

/// Whole seconds since midnight; 0 without a time part.
int32_t SecondOfDay(const DateTimeValue& value);

/// Whole days from b's date to a's date; 0 unless both have a date part.
int32_t DaysBetween(const DateTimeValue& a, const DateTimeValue& b);

/// Whole seconds from b to a. The days count only when both have a date part.
int64_t SecondsBetween(const DateTimeValue& a, const DateTimeValue& b);

/// The value moved by calendar days, as far as its year field reaches. A time stays as it is.
DateTimeValue AddDays(DateTimeValue value, int32_t days);

enum class DateTextKind { DateTime = 1, Date = 2, Time = 3 };

/// Reads a whole text as that kind of value; a date has no time part and a time no date part.
///
/// Dates: 1995-12-31, 1995/12/31, 12/31/1995, 12/31/95, "Dec 31, 1995", "31 December 1995",
/// 31-Dec-95. Times: 23:59, 23:59:58, 23:59:58.25, "11:59 PM". A date-time is a date, then white
/// space or a "T" and a time; without the time it is midnight.
///
/// A time by itself may count up to `lastHour`, for the times of an axis, which run past midnight.
std::optional<DateTimeValue> ParseDateTime(std::string_view text, DateTextKind kind,
                                           int lastHour = 23);

}  // namespace kxcore
