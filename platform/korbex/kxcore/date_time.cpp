#include "kxcore/date_time.h"

#include <algorithm>
#include <chrono>

#include "kernel/clock.h"

namespace kxcore {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(kDateTimeBaseYear) / 1 / 1;

// What both the year field and the standard calendar can hold.
constexpr chrono::sys_days kFirstDay =
    chrono::year(kDateTimeNoDate + 1 + kDateTimeBaseYear) / 1 / 1;
constexpr chrono::sys_days kLastDay = chrono::year::max() / 12 / 31;

}  // namespace

DateTimeValue MakeDateTime(int year, int month, int day, int hour, int minute, int second,
                           int32_t microseconds) {
  return {.microseconds = microseconds,
          .year = static_cast<int16_t>(year - kDateTimeBaseYear),
          .month = static_cast<uint8_t>(month),
          .day = static_cast<uint8_t>(day),
          .hour = static_cast<uint8_t>(hour),
          .minute = static_cast<uint8_t>(minute),
          .second = static_cast<uint8_t>(second)};
}

DateTimeValue Now() {
  const kernel::LocalTime now = kernel::GetLocalTime();
  return MakeDateTime(now.year, now.month - 1, now.day, now.hour, now.minute, now.second,
                      now.microsecond);
}

int DaysInMonth(int year, int month) {
  const chrono::day last = (chrono::year(year) / std::clamp(month, 1, 12) / chrono::last).day();
  return static_cast<int>(static_cast<unsigned>(last));
}

int32_t DayNumber(const DateTimeValue& value) {
  if (!HasDate(value)) return 0;
  const int year = std::min(FullYear(value) + value.month / 12, int{chrono::year::max()});
  const chrono::sys_days first = chrono::year(year) / (value.month % 12 + 1) / 1;
  return static_cast<int32_t>((first - kDayZero).count()) + value.day - 1;
}

int32_t SecondOfDay(const DateTimeValue& value) {
  return HasTime(value) ? (value.hour * 60 + value.minute) * 60 + value.second : 0;
}

int32_t DaysBetween(const DateTimeValue& a, const DateTimeValue& b) {
  return HasDate(a) && HasDate(b) ? DayNumber(a) - DayNumber(b) : 0;
}

int64_t SecondsBetween(const DateTimeValue& a, const DateTimeValue& b) {
  return int64_t{DaysBetween(a, b)} * kSecondsPerDay + SecondOfDay(a) - SecondOfDay(b);
}

DateTimeValue AddDays(DateTimeValue value, int32_t days) {
  if (!HasDate(value)) return value;
  const chrono::sys_days moved = kDayZero + chrono::days(int64_t{DayNumber(value)} + days);
  const chrono::year_month_day date = std::clamp(moved, kFirstDay, kLastDay);
  value.year = static_cast<int16_t>(int{date.year()} - kDateTimeBaseYear);
  value.month = static_cast<uint8_t>(unsigned{date.month()} - 1);
  value.day = static_cast<uint8_t>(unsigned{date.day()});
  return value;
}

}  // namespace kxcore
