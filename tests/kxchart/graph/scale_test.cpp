// The ranges and ticks that the axes choose.
#include "tests/kxchart/graph/graph_fixture.h"

namespace kxchart::test {
namespace {

// Loads two values at a time into a scatter graph and compares the ticks that its value axis
// chooses, as texts. Plot prepares the data, Ticks reads the axis, and Summary shortens long lists
// to their first two ticks, the last and the count. Tests that give a scale type, a step or a unit
// do so after the data are in place and read the ticks again. Two tests look at drawn output
// instead: the labels of a date axis and the heights of bars.
class Scale : public GraphFixture {
 protected:
  /// Fills a scatter graph with two points, which have these texts as their y values.
  void Plot(const std::string& low, const std::string& high) {
    // Begins with an empty graph, so that points of an earlier case cannot widen the range. The x
    // values are 1 and 2, and both rows must be taken for the case to mean anything.
    BGR_RESET(graph_, BGR_RESET_ALL);
    BGR_SETGRAPHTYPE(graph_, BGR_TYPE_SCATTER);
    ASSERT_EQ(Import("S\t1\t" + low + "\r\nS\t2\t" + high), 2);
  }

  /// "first, second ... last (count)" of the value axis.
  std::string Summary() {
    const Strings ticks = Ticks();
    // The summary reads a second tick, which a shorter list does not have.
    if (ticks.size() < 2) return "too few";
    return ticks[0] + ", " + ticks[1] + " ... " + ticks.back() + " (" +
           std::to_string(ticks.size()) + ")";
  }
};

TEST_F(Scale, NumbersGetRoundTicksThatIncludeZero) {
  // The ticks are listed from zero upwards and then from zero downwards, so -35 comes last for -20
  // to 70. Both ends are rounded outwards to whole steps: 87 goes up to 90 in steps of 30, and for
  // -1 to 99 the single unit below zero costs a whole step down to -50. Two zeros still get a
  // range, 0 to 10.
  const struct {
    const char* low;
    const char* high;
    Strings ticks;
    const char* minimum;
  } cases[] = {
      {"1", "87", {"0", "30", "60", "90"}, "0"},
      {"0", "15", {"0", "5", "10", "15"}, "0"},
      {"0", "0", {"0", "5", "10"}, "0"},
      {"-20", "70", {"0", "35", "70", "-35"}, "-35"},
      {"-1", "99", {"0", "50", "100", "-50"}, "-50"},
      {"-60", "-5", {"0", "-10", "-20", "-30", "-40", "-50", "-60"}, "-60"},
      {"0", "0.3", {"0", "0.05", "0.1", "0.15", "0.2", "0.25", "0.3"}, "0"},
      {"0", "0.7", {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}, "0"},
  };
  for (const auto& [low, high, ticks, minimum] : cases) {
    Plot(low, high);
    EXPECT_EQ(Ticks(), ticks) << low << " to " << high;
    // Printed as a caller would, which tells -0 from 0.
    EXPECT_EQ(testing::PrintToString(BGR_GETAXISMINVAL(graph_, BGR_AXIS_VALUE)), minimum)
        << low << " to " << high;
  }
}

TEST_F(Scale, TestDataAreScaledAsTheyAreStacked) {
  BGR_CREATETESTDATA(graph_);
  EXPECT_THAT(Ticks(), ElementsAre("0", "200", "400", "600", "800", "1000"));
  // Stacked columns reach the sum of their category, not the largest single value. The largest sum
  // in the test data is 1439, so the axis ends at 1500, and at 1600 with steps of 800.
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_STACKED_COLUMN);
  EXPECT_THAT(Ticks(), ElementsAre("0", "500", "1000", "1500"));
  BGR_SETAXISROUNDTO(graph_, BGR_AXIS_VALUE, 800);
  EXPECT_THAT(Ticks(), ElementsAre("0", "800", "1600"));
}

TEST_F(Scale, ALogarithmicAxisStepsInDecadesWhateverItIsToRoundTo) {
  // The ends go outwards to whole powers of ten: 5 down to 1 and 500 up to 1000. The round-to
  // value changes nothing.
  Plot("5", "500");
  BGR_SETAXISSCALETYPE(graph_, BGR_AXIS_VALUE, BGR_SCALE_LOG10);
  for (const double roundTo : {0.0, 0.5, 1.0}) {
    BGR_SETAXISROUNDTO(graph_, BGR_AXIS_VALUE, roundTo);
    EXPECT_THAT(Ticks(), ElementsAre("1", "10", "100", "1000")) << roundTo;
  }
}

TEST_F(Scale, DatesAndTimesAreRoundedOutwardsToTheirUnit) {
  // Dates start near their lowest value and do not reach back to a zero: June 1900 to June 1999
  // becomes 1900 to 2000 in decades. Times of day do start at midnight, so 09:00 to 10:30 gives
  // 00:00 to 12:00 in steps of two hours. Equal values still get several ticks.
  const struct {
    const char* low;
    const char* high;
    const char* ticks;
  } cases[] = {
      {"1995-01-01", "1995-12-31", "1995-01-01, 1995-03-01 ... 1996-01-01 (7)"},
      {"1900-06-01", "1999-06-01", "1900-01-01, 1910-01-01 ... 2000-01-01 (11)"},
      {"1995-01-01", "1995-01-20", "1995-01-01, 1995-01-03 ... 1995-01-21 (11)"},
      {"1995-03-01", "1995-03-01", "1995-03-01, 1995-04-01 ... 1995-09-01 (7)"},
      {"09:00", "10:30", "00:00:00, 02:00:00 ... 12:00:00 (7)"},
      {"00:00", "00:00", "00:00:00, 02:00:00 ... 10:00:00 (6)"},
      {"00:00", "00:00:27", "00:00:00, 00:00:05 ... 00:00:30 (7)"},
      {"1995-01-01 08:00", "1995-01-09 08:00",
       "1995-01-01 00:00:00, 1995-01-02 00:00:00 ... 1995-01-10 00:00:00 (10)"},
  };
  for (const auto& [low, high, ticks] : cases) {
    Plot(low, high);
    EXPECT_EQ(Summary(), ticks);
  }
}

TEST_F(Scale, ImportedDatesMakeTheXAxisADateAxis) {
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_SCATTER);
  ASSERT_EQ(Import("S\t1995-01-01\t1\r\nS\t1995-12-31\t2"), 2);
  // The quoted "=" is printed in front of each date, which lets Drawn pick these labels out of all
  // the texts.
  Word(BGR_TEXT_CATEGORY_TICKS, nullptr, R"("="mmm yy)");
  EXPECT_THAT(Drawn("="),
              ElementsAre("Jan 95", "Mar 95", "May 95", "Jul 95", "Sep 95", "Nov 95", "Jan 96"));
}

TEST_F(Scale, ADateAxisTakesTheCallersStepWhenItCanBeTaken) {
  Plot("1995-01-01", "1995-12-31");
  // Without a unit the 6 has no effect and the axis keeps its own step of two months. Once the
  // unit is months, 6 gives January, July, January. Half a month cannot be taken, so the axis
  // chooses for itself again.
  BGR_SETAXISROUNDTO(graph_, BGR_AXIS_VALUE, 6);
  EXPECT_EQ(Summary(), "1995-01-01, 1995-03-01 ... 1996-01-01 (7)");
  BGR_SETAXISROUNDTOUNIT(graph_, BGR_AXIS_VALUE, BGR_UNIT_MONTHS);
  EXPECT_EQ(Summary(), "1995-01-01, 1995-07-01 ... 1996-01-01 (3)");
  BGR_SETAXISROUNDTO(graph_, BGR_AXIS_VALUE, 0.5);
  EXPECT_EQ(Summary(), "1995-01-01, 1995-03-01 ... 1996-01-01 (7)");
}

TEST_F(Scale, DatesLieAtTheirShareOfTheAxis) {
  MakePlain(BGR_TYPE_COLUMN, {});
  SetRange(BGR_AXIS_VALUE, -50, 50, 0);  // Of no account once the axis holds dates.
  ASSERT_EQ(Import("S\tA\t1995-02-15\r\nS\tB\t1995-04-01\r\nS\tC\t1999-01-01"), 3);
  // The axis spans 181 days. 15 February lies 45 days in, about a quarter, and 1 April 90 days in,
  // about half. The value from 1999 is cut at the top, so the tallest bar gives the full height to
  // measure the others by.
  ASSERT_EQ(BGR_SETAXISMINMAXVALSTRING(graph_, BGR_AXIS_VALUE, "1995-01-01", "1995-07-01"), 0);
  Record();
  std::vector<int> heights;
  for (const Rect& bar : BoxesIn(kRed)) heights.push_back(bar.Height());
  // The order in which the boxes were recorded does not matter once they are sorted by height.
  std::ranges::sort(heights);
  ASSERT_EQ(heights.size(), 3U);
  EXPECT_NEAR(heights[0], heights[2] / 4.0, 1);
  EXPECT_NEAR(heights[1], heights[2] / 2.0, 1);
}

TEST_F(Scale, ExtremeDataAndStepsComeToAnEnd) {
  // The first span, 3.4e308, is more than a double can hold, and the second lies among the
  // subnormal numbers. The third has no positive value for a logarithm to work with.
  const std::pair<const char*, const char*> ranges[] = {
      {"-1.7e308", "1.7e308"}, {"1e-320", "1e-319"},         {"-5", "0"},
      {"00:00", "23:59:59.5"}, {"1000-01-01", "9999-12-31"},
  };
  for (const auto& [low, high] : ranges) {
    Plot(low, high);
    for (const int16_t scale : {BGR_SCALE_LINEAR, BGR_SCALE_LOG10, BGR_SCALE_LOGE}) {
      // Adding 1e-300 to a large number leaves it unchanged, so a loop that simply added the step
      // would not end. At the other extreme, one step is far longer than the whole range.
      for (const double roundTo : {0.0, 1e-300, 1e9, 1e308}) {
        BGR_SETAXISSCALETYPE(graph_, BGR_AXIS_VALUE, scale);
        BGR_SETAXISROUNDTO(graph_, BGR_AXIS_VALUE, roundTo);
        BGR_SETAXISROUNDTOUNIT(graph_, BGR_AXIS_VALUE, BGR_UNIT_YEARS);
        BGR_SETAXISROUNDTOUNIT(graph_, BGR_AXIS_VALUE, BGR_UNIT_HOURS);
        // Hours are in force when the ticks are read; years only pass through the setter. Twelve
        // ticks is the bound for every combination.
        EXPECT_LE(Ticks().size(), 12U)
            << low << " to " << high << ", scale " << scale << ", round to " << roundTo;
      }
    }
  }
}

}  // namespace
}  // namespace kxchart::test
