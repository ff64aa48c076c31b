/*
 * Checks the date arithmetic, the clock reading and the text parser of kxcore. Results are mostly
 * compared as text, passing through Shown and the [General] format, so a change in that format
 * would fail these tests too.
 */
#include "kxcore/date_time.h"

#include <gtest/gtest.h>

#include "kernel/clock.h"
#include "kxcore/display_format.h"

namespace kxcore {
namespace {

// Gives an empty result a text of its own, so that a table can list refused input next to accepted
// dates.
std::string Shown(const std::optional<DateTimeValue>& value) {
  return value ? FormatDateTime("[General]", *value).text : "refused";
}

TEST(DateTime, CountsAcrossLeapYearsAndCenturies) {
  const DateTimeValue start = MakeDateTime(1900, kFebruary, 28, 12);
  // Years are stored from 1900 and months from 0, so February 1900 is year 0, month 1.
  EXPECT_EQ(start.year, 0);
  EXPECT_EQ(start.month, 1);
  EXPECT_EQ(Shown(AddDays(start, 1)), "1900-03-01 12:00:00");
  // 28 days back is January 31, another 31 is December 31, and the sixtieth day is December 30.
  EXPECT_EQ(Shown(AddDays(start, -60)), "1899-12-30 12:00:00");
  // Whole days, without the time: 36525 from March 1900 to March 2000, and one more from February
  // 28. The seconds below do count the time, so the noon start takes off 43200.
  EXPECT_EQ(DaysBetween(MakeDateTime(2000, kMarch, 1), start), 36526);
  EXPECT_EQ(SecondsBetween(MakeDateTime(2000, kMarch, 1), start), int64_t{36526} * 86400 - 43200);
  // With a date on one side only, just the times are compared: 13:00 less 12:00.
  EXPECT_EQ(SecondsBetween(TimeOnly(MakeDateTime(2000, kMarch, 1, 13)), start), 3600);
  EXPECT_TRUE(HasDate(AddDays(start, INT32_MIN)));
}

TEST(DateTime, NowFollowsTheClock) {
  const auto fixed = kernel::clockSeam.Override([] {
    return kernel::ToInstant({1995, 3, 1, 2, 3, 4, 50});
  });
  // The last field, 50, counts microseconds and is shown without its closing zero.
  EXPECT_EQ(Shown(Now()), "1995-03-01 02:03:04.00005");
}

TEST(DateTime, ParsesTheWholeTextStrictlyByKind) {
  using enum DateTextKind;
  // Two-digit years fall in either century: 96 is 1996 and 07 is 2007. February 29 is refused for
  // 1995, which is no leap year, and so are mixed separators.
  const struct {
    DateTextKind kind;
    const char* text;
    const char* expected;
  } kCases[] = {
      {Date, " 1995-12-31 ", "1995-12-31"},
      {Date, "2/29/96", "1996-02-29"},
      {Date, "Dec 31, 1995", "1995-12-31"},
      {Date, "5-jan-07", "2007-01-05"},
      {Date, "31 December 1995", "1995-12-31"},
      {Date, "1995-02-29", "refused"},
      {Date, "1995-12/31", "refused"},
      {Date, "1995-12-31 10:00", "refused"},
      {Date, "1 2 95", "refused"},
      {Time, "12:05 am", "00:05:00"},
      {Time, "23:59:58.25", "23:59:58.25"},
      {Time, "24:00", "refused"},
      {Time, "13:00 PM", "refused"},
      {Time, "1995-12-31", "refused"},
      {DateTime, "1995-12-31T1:02:03", "1995-12-31 01:02:03"},
      {DateTime, "1995-12-31", "1995-12-31 00:00:00"},
      {DateTime, "10:00", "refused"},
  };
  for (const auto& [kind, text, expected] : kCases) {
    EXPECT_EQ(Shown(ParseDateTime(text, kind)), expected) << text;
  }
  // These are refused as every kind, since none of them is a whole date or time.
  for (const char* text : {"Jan", "1995", "3.25", ""}) {
    for (const DateTextKind kind : {Date, Time, DateTime}) {
      EXPECT_FALSE(ParseDateTime(text, kind)) << text;
    }
  }
  // The third argument raises the limit for hours, so 128 passes here while 24:00 is refused above
  // without it.
  EXPECT_EQ(Shown(ParseDateTime("128:00:00", Time, 128)), "128:00:00");
}

}  // namespace
}  // namespace kxcore
