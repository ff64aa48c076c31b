/*
 * Converts between instants and local calendar fields, and gives the current time as fields,
 * seconds or milliseconds, all read through `clockSeam`.
 */
#include "kernel/clock.h"

#include <ctime>

namespace kernel {
namespace {

using std::chrono::floor;
using std::chrono::microseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

constexpr int kTmBaseYear = 1900;

}  // namespace

constinit Seam<Instant()> clockSeam([] { return system_clock::now(); });

LocalTime GetLocalTime() {
  const Instant now = clockSeam();
  // Rounds down even before 1970, so the microsecond stays in 0 to 999999: 0.25 s before the epoch
  // is second -1 and 750000.
  const auto whole = floor<seconds>(now);
  const std::time_t time = system_clock::to_time_t(whole);
  std::tm fields{};
  localtime_r(&time, &fields);
  return {.year = fields.tm_year + kTmBaseYear,
          .month = fields.tm_mon + 1,
          .day = fields.tm_mday,
          .hour = fields.tm_hour,
          .minute = fields.tm_min,
          .second = fields.tm_sec,
          .microsecond = static_cast<int>(floor<microseconds>(now - whole).count())};
}

Instant ToInstant(const LocalTime& time) {
  // With tm_isdst at -1, mktime works out itself whether daylight saving applies.
  std::tm fields{.tm_sec = time.second,
                 .tm_min = time.minute,
                 .tm_hour = time.hour,
                 .tm_mday = time.day,
                 .tm_mon = time.month - 1,
                 .tm_year = time.year - kTmBaseYear,
                 .tm_isdst = -1};
  return system_clock::from_time_t(std::mktime(&fields)) + microseconds(time.microsecond);
}

int64_t SecondsSinceEpoch() { return floor<seconds>(clockSeam().time_since_epoch()).count(); }

// Milliseconds since the epoch, cut to 32 bits, so the count wraps about every 49.7 days.
uint32_t GetTickCount() {
  return static_cast<uint32_t>(
      floor<std::chrono::milliseconds>(clockSeam().time_since_epoch()).count());
}

}  // namespace kernel
