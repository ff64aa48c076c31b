/*
 * Steps and compares dates and times that may lack one of the two parts. Advance passes its own
 * copy to Add, which enters a chain of adders at the step's unit. The adders of months and of
 * clock units keep the remainder in their field and carry the rest to the next larger unit. A
 * failure anywhere in the chain makes Advance return nothing, so the caller sees no half-changed
 * value.
 */
#include "kxchart/graph/date_time.h"

#include <compare>
#include <limits>
#include <tuple>

namespace kxchart {
namespace {

using kxcore::HasDate;
using kxcore::HasTime;

constexpr int64_t kHoursPerDay = 24;
constexpr int64_t kSixty = 60;

/// Adds to a field that counts up to `limit`, and returns the carry.
template <typename Field>
int64_t AddWithCarry(Field& field, int64_t count, int64_t limit) {
  const int64_t sum = field + count;
  field = static_cast<Field>(sum % limit);
  return sum / limit;
}

// False for a value without a date, so years, months and days cannot be added to a bare time. The
// largest number that the year field can hold is itself refused.
bool HasRoomFor(const DateTimeValue& value, int64_t years) {
  return HasDate(value) && value.year + years < std::numeric_limits<int16_t>::max();
}

bool AddYears(DateTimeValue& value, int64_t count) {
  if (!HasRoomFor(value, count)) return false;
  value.year = static_cast<int16_t>(value.year + count);
  return true;
}

bool AddMonths(DateTimeValue& value, int64_t count) {
  return AddYears(value, AddWithCarry(value.month, count, kMonthsPerYear));
}

bool AddDays(DateTimeValue& value, int64_t count) {
  // Checks a high estimate of the years gained before the date is touched: 400 days count as 400 /
  // 365 + 1 = 2 years.
  if (!HasRoomFor(value, count / kDaysPerYear + 1)) return false;
  if (count > 0) value = kxcore::AddDays(value, static_cast<int32_t>(count));
  return true;
}

bool AddHours(DateTimeValue& value, int64_t count) {
  if (HasDate(value)) return AddDays(value, AddWithCarry(value.hour, count, kHoursPerDay));
  // A bare time has no day to carry into, so a carry means failure: 127 + 1 gives 128, but 128 + 1
  // wraps to 0 with carry 1.
  return AddWithCarry(value.hour, count, kLastHourOfTime + 1) == 0;
}

bool AddMinutes(DateTimeValue& value, int64_t count) {
  return AddHours(value, AddWithCarry(value.minute, count, kSixty));
}

bool AddSeconds(DateTimeValue& value, int64_t count) {
  return AddMinutes(value, AddWithCarry(value.second, count, kSixty));
}

bool AddMicroseconds(DateTimeValue& value, int64_t count) {
  return AddSeconds(value, AddWithCarry(value.microseconds, count, kxcore::kMicrosecondsPerSecond));
}

bool Add(DateTimeValue& value, DateTimeStep step) {
  switch (step.unit) {
    case RoundToUnit::Years: return AddYears(value, step.count);
    case RoundToUnit::Months: return AddMonths(value, step.count);
    case RoundToUnit::Days: return AddDays(value, step.count);
    case RoundToUnit::Hours: return AddHours(value, step.count);
    case RoundToUnit::Minutes: return AddMinutes(value, step.count);
    case RoundToUnit::Seconds: return AddSeconds(value, step.count);
    case RoundToUnit::Microseconds: return AddMicroseconds(value, step.count);
    default: return false;
  }
}

}  // namespace

DataType KindOf(const DateTimeValue& value) {
  if (HasDate(value) == HasTime(value)) return DataType::DateTime;
  return HasDate(value) ? DataType::Date : DataType::Time;
}

int CompareDateTimes(const DateTimeValue& a, const DateTimeValue& b) {
  auto order = std::strong_ordering::equal;
  if (HasDate(a) && HasDate(b)) {
    order = std::tie(a.year, a.month, a.day) <=> std::tie(b.year, b.month, b.day);
  }
  // Times count only when the dates tie or cannot be compared. A date therefore equals a date-time
  // on the same day, and a bare date equals a bare time.
  if (std::is_eq(order) && HasTime(a) && HasTime(b)) {
    order = std::tie(a.hour, a.minute, a.second, a.microseconds) <=>
            std::tie(b.hour, b.minute, b.second, b.microseconds);
  }
  return std::is_gt(order) - std::is_lt(order);
}

bool AreInOrder(const DateTimeValue& earlier, const DateTimeValue& later) {
  return KindOf(earlier) == KindOf(later) && CompareDateTimes(earlier, later) < 0;
}

std::optional<DateTimeValue> ParseAnyDateTime(std::string_view text, int lastHour) {
  using kxcore::DateTextKind;
  for (const DateTextKind kind : {DateTextKind::Time, DateTextKind::Date, DateTextKind::DateTime}) {
    const auto value = kxcore::ParseDateTime(text, kind, lastHour);
    if (value) return value;
  }
  return std::nullopt;
}

DateTimeValue AtMidnight(DateTimeValue value) {
  value.hour = value.minute = value.second = 0;
  value.microseconds = 0;
  return value;
}

std::optional<DateTimeValue> Advance(DateTimeValue value, DateTimeStep step) {
  // Relies on the clock units coming after Days in the enumeration. A date plus 90 minutes starts
  // from 0:00, keeps 30 minutes and carries 1 hour, giving 1:30.
  if (step.unit > RoundToUnit::Days && !HasTime(value)) value = AtMidnight(value);
  if (!Add(value, step)) return std::nullopt;
  return value;
}

}  // namespace kxchart
