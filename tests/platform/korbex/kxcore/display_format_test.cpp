/*
 * Checks how number, text and date formats turn values into shown text and colour, and which
 * formats are refused for which kind of value. The table tests pair a format with a value and the
 * exact text wanted, and print the format when a case fails. The last two tests go beyond fixed
 * examples: one sends doubles to text and back, the other feeds randomly altered formats to the
 * formatters.
 */
#include "kxcore/display_format.h"

#include <gtest/gtest.h>

#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "tests/support/mutator.h"

namespace kxcore {
namespace {

TEST(DisplayFormat, Numbers) {
  // Rounding goes by the decimal digits: the double nearest 1.005 lies just below it, yet 1.01 is
  // wanted. A value that rounds to zero loses its minus sign, and a negative section replaces it,
  // so -3 gives (3). Digits fill placeholders from the right: 5551234 in 000-0000 is 555-1234.
  const struct {
    const char* format;
    double number;
    const char* expected;
  } kCases[] = {
      {"[general]", 0.1 + 0.2, "0.3"},
      {"[General]", -0.0, "0"},
      {"", -1e20, "-1e+20"},
      {"0.00%", 0.30120, "30.12%"},
      {"0.00", 1.005, "1.01"},
      {"0.00", -0.001, "0.00"},
      {"0.00", 0.006, "0.01"},
      {"0", 999.5, "1000"},
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0", 0, "0"},
      {"#.##", 0.5, ".5"},
      {"0.##", 2, "2"},
      {".0", 12.25, "12.3"},
      {"000-0000", 5551234, "555-1234"},
      {"$0' net'", -3, "-$3 net"},
      {"0;(0);\"none\"", -3, "(3)"},
      {"0;(0);\"none\"", 0, "none"},
      {"0.0##############e+##0", 3e9, "3.0e+9"},
      {"0.0E-00", 0.000999, "1.0E-03"},
      {"yyyy", 2.5, "2.5"},
  };
  for (const auto& [format, number, expected] : kCases) {
    EXPECT_EQ(FormatNumber(format, number).text, expected) << format;
  }
}

TEST(DisplayFormat, ReturnsTheColourOfTheSectionUsed) {
  EXPECT_EQ(FormatNumber("0;[RED]0", 1).color, 0);
  // Colours hold red in the lowest byte and blue in the third, hence 0x0000FF for red. The colour
  // belongs to the section chosen by the sign, so 1 above gets none.
  EXPECT_EQ(FormatNumber("0;[RED]0", -1).color, 0x0000FF);
  EXPECT_EQ(FormatText("[blue]", "x").color, 0xFF0000);
  EXPECT_EQ(FormatText("[blue]", "x").text, "x");
}

TEST(DisplayFormat, DatesLeaveOutThePartsThatAreAbsent) {
  const DateTimeValue moment = MakeDateTime(1995, kMarch, 7, 15, 4, 5, 250000);
  // A missing part is not the same as a zero one. DateOnly drops the time, but February 31 rolls
  // over to March 3 with a midnight that is present and therefore shown. In the last case mmm is
  // the month, while mm before ss is minutes.
  const struct {
    const char* format;
    DateTimeValue value;
    const char* expected;
  } kCases[] = {
      {"[SHORTDATE] [TIME]", moment, "1995-03-07 15:04:05.25"},
      {"[General]", DateOnly(moment), "1995-03-07"},
      {"[General]", TimeOnly(moment), "15:04:05.25"},
      {"[General]", kEmptyDateTime, ""},
      {"[General]", MakeDateTime(1995, kFebruary, 31), "1995-03-03 00:00:00"},
      {"[LongDate]", moment, "Tuesday, March 7, 1995"},
      {"m/d/yy h:mm AM/PM", moment, "3/7/95 3:04 PM"},
      {"ddd dd-mmm (mm:ss.fff)", moment, "Tue 07-Mar (04:05.250)"},
  };
  for (const auto& [format, value, expected] : kCases) {
    EXPECT_EQ(FormatDateTime(format, value).text, expected) << format;
  }
}

TEST(DisplayFormat, TheLastTextPlaceholderTakesTheRest) {
  // The first two placeholders take one character each, 1 and 2, and the last takes 345.
  EXPECT_EQ(FormatText("(@@) @", "12345").text, "(12) 345");
}

TEST(DisplayFormat, RefusesWhatIsMalformedOrOfAnotherKind) {
  for (const std::string format :
       {"[Nosuch]0", "0.0.0", "\"open", "[Red", "0e0", "abc", "@", "0;0;0;0;0"}) {
    EXPECT_FALSE(IsValidFormat(FormatKind::Number, format)) << format;
  }
  // A format made of valid placeholders is still refused when its length reaches
  // kCompiledFormatSize.
  EXPECT_FALSE(IsValidFormat(FormatKind::Number, std::string(kCompiledFormatSize, '0')));
  EXPECT_FALSE(IsValidFormat(FormatKind::DateTime, "0.00"));
  EXPECT_FALSE(IsValidFormat(FormatKind::Text, "[Time]"));
}

TEST(DisplayFormat, TheExactFormatReadsBackAsTheSameDouble) {
  const std::string exact = DeriveExactFormat(FormatKind::Number, "[GENERAL]").value();
  // These include the smallest and the largest finite double and values that need 17 digits, where
  // a shorter text would read back as a neighbour.
  for (const double number :
       {0.1 + 0.2, -1.0 / 3, 5e-324, 1.7976931348623157e308, 9007199254740993.0}) {
    EXPECT_EQ(kernel::ParseDouble(FormatNumber(exact, number).text), number);
  }
  EXPECT_EQ(FormatNumber(exact, 100000).text, "100000");
}

TEST(DisplayFormat, SurvivesDamagedFormatsAndValues) {
  // The fixed seed repeats the same damage on each run. There are no expectations, since it is
  // enough that the calls return.
  support::Mutator mutator(1);
  const DateTimeValue absurd = {INT32_MIN, INT16_MAX, 255, 255, 254, 255, 255};
  for (int round = 0; round < 3000; ++round) {
    const std::string format =
        mutator.Mutate(round % 2 ? "[red]#,##0.0#e+00%;(0)" : "dddd mmmm h:mm:ss.ff a/p");
    for (const double number : {0.0, -1e308, 5e-324}) FormatNumber(format, number);
    FormatDateTime(format, absurd);
    FormatText(format, "text");
  }
}

}  // namespace
}  // namespace kxcore
