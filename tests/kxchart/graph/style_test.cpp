// The colours and marks of series and items.
#include "kernel/scope.h"
#include "tests/kxchart/graph/graph_fixture.h"

namespace kxchart::test {
namespace {

// Sets colours, fills, line types and marks on a small column graph and reads them back to see
// which level decides. A series takes its look from a palette by position until it is given its
// own, and an item follows its series until it is given its own. Changing the graph type or the
// order of the series makes these choices again. Some tests also paint, to count the boxes drawn
// in a colour or the GDI objects kept.
constexpr ColorValue kOwnColor = gdi::Rgb(1, 2, 3);

class Styles : public GraphFixture {
 protected:
  // Three series of two items each. The tests rely on these sizes: item 3 and series 4 do not
  // exist, and two series of one colour make four boxes.
  Styles() { MakePlain(BGR_TYPE_COLUMN, {{10, 20}, {30, 40}, {50, 60}}); }

  ColorValue SeriesColor(int32_t series) const {
    return Get<ColorValue>(BGR_GETSERIESCOLOR, series);
  }
  ColorValue ItemColor(int32_t item) const { return Get<ColorValue>(BGR_GETITEMCOLOR, 1, item); }
  ColorValue LineColor(int32_t item) const {
    return Get<ColorValue>(BGR_GETITEMLINECOLOR, 1, item);
  }
};

TEST_F(Styles, SeriesTakeThePaletteAgainWhenTheyMove) {
  EXPECT_EQ(Get<ColorValue>(BGR_GETSERIESSHADECOLOR, 1), kDarkRed);
  // The third palette colour is blue already, so setting it answers 1 for no change.
  EXPECT_EQ(BGR_SETSERIESCOLOR(graph_, 3, kBlue), 1);
  EXPECT_EQ(BGR_SETSERIESCOLOR(graph_, 3, kOwnColor), 0);
  BGR_CREATESERIES(graph_, "Z", 0);
  EXPECT_EQ(SeriesColor(3), kOwnColor);
  // Series 2 and 3 move up to 1 and 2 and are coloured by their new positions. The colour that
  // series 3 had been given is lost as well, although adding a series had left it alone.
  BGR_DESTROYSERIES(graph_, 1);
  EXPECT_EQ(SeriesColor(1), kRed);
  EXPECT_EQ(SeriesColor(2), kGreen);
}

TEST_F(Styles, AnItemFollowsItsSeriesUntilItHasColorsOfItsOwn) {
  // A fill alone gives the item a style of its own, which holds on to the colours of that moment.
  // Item 2 therefore stays red when the series changes, while item 1 follows.
  BGR_SETITEMFILL(graph_, 1, 2, 3);
  BGR_SETSERIESCOLOR(graph_, 1, kOwnColor);
  BGR_SETSERIESLINECOLOR(graph_, 1, kBlue);
  EXPECT_EQ(ItemColor(1), kOwnColor);
  EXPECT_EQ(LineColor(1), kBlue);
  EXPECT_EQ(ItemColor(2), kRed);
  EXPECT_EQ(LineColor(2), kRed);

  BGR_SETITEMLINECOLOR(graph_, 1, 2, kGreen);
  EXPECT_EQ(LineColor(2), kGreen);
  // The reset drops the fill along with the colours, so the item follows its series again and
  // takes the blue line set in the meantime.
  BGR_RESETITEMCOLORS(graph_, 1, 2);
  EXPECT_EQ(LineColor(2), kBlue);
  EXPECT_EQ(Get<int16_t>(BGR_GETITEMFILL, 1, 2), 0);

  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_PIE);
  // In a pie the items are coloured by position, so item 2 is green whatever the series was given.
  // Its shade halves each channel: 255 / 2 = 127.
  EXPECT_EQ(ItemColor(2), kGreen);
  EXPECT_EQ(Get<ColorValue>(BGR_GETITEMSHADECOLOR, 1, 2), gdi::Rgb(0, 127, 0));
}

TEST_F(Styles, SystemColorsFollowTheSchemeHoweverOftenTheyAreRead) {
  constexpr auto kEntry = gdi::SysColor::WindowText;
  // Puts the system colour back however the test ends, since other tests paint with it too. The
  // old value is read here, before the loop changes it.
  const kernel::ScopeExit restore(
      [old = gdi::GetSysColor(kEntry)] { gdi::SetSysColor(kEntry, old); });
  BGR_SETSERIESCOLOR(graph_, 1, KX_COLOR_SYSTEM_INDEX | static_cast<ColorValue>(kEntry));
  BGR_SETSERIESCOLOR(graph_, 2, KX_COLOR_WINDOWTEXT | KX_COLOR_BTNFACE);
  BGR_SETSERIESCOLOR(graph_, 3, KX_COLOR_SYSTEM_INDEX | kOwnColor);
  // Rgb(5, 0, 0) has the numeric value 5, which could also pass for the index of a system colour.
  for (const COLORREF color : {kBlue, gdi::Rgb(5, 0, 0), kGreen}) {
    gdi::SetSysColor(kEntry, color);
    // Writes back exactly what was read. It must count as no change: if the 5 were taken for an
    // index, the series would leave the window text colour and miss the next change of scheme.
    EXPECT_EQ(BGR_SETSERIESCOLOR(graph_, 1, SeriesColor(1)), 1);
    EXPECT_EQ(SeriesColor(1), KX_COLOR_SYSTEM_INDEX | color);
    EXPECT_EQ(SeriesColor(2), KX_COLOR_WINDOWTEXT | KX_COLOR_BTNFACE | color);
    EXPECT_EQ(SeriesColor(3), KX_COLOR_SYSTEM_INDEX | kOwnColor);
    Record();
    // Series 1 and 2 both resolve to this colour, with two items each.
    EXPECT_EQ(BoxesIn(color).size(), 4U);
  }
}

TEST_F(Styles, APaintKeepsOnlyThePensAndBrushesThatItUsed) {
  Record();
  // Counted after a first paint, so what one paint needs is included. Nine more colours must then
  // add nothing.
  const size_t objects = gdi::LiveObjectCount();
  for (ColorValue color = 1; color < 10; ++color) {
    BGR_SETSERIESCOLOR(graph_, 1, color);
    Record();
  }
  EXPECT_EQ(gdi::LiveObjectCount(), objects);
}

TEST_F(Styles, MarksComeFromTheFamilyAndThePosition) {
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESLINETYPE, 2), BGR_LINE_NONE);
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESBITMAPENUM, 2), 0);
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_LINE);
  // Adds eleven series, "a" to "k", which makes fourteen. Series 2 has mark 2, and by series 14
  // the marks have started again at 1.
  for (char name[] = "a"; name[0] < 'l'; ++name[0]) BGR_CREATESERIES(graph_, name, 0);
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESLINETYPE, 2), BGR_LINE_SOLID);
  EXPECT_EQ(Get<int16_t>(BGR_GETITEMBITMAPENUM, 2, 1), 2);
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESBITMAPENUM, 14), 1);
  EXPECT_EQ(Get<int16_t>(BGR_GETITEMBITMAPENUM, 2, 3), BGR_NO_SUCH_ITEM);
}

TEST_F(Styles, MarksAreCheckedAndPacked) {
  EXPECT_EQ(BGR_SETSERIESBITMAPENUM(graph_, 1, 77), -1);
  EXPECT_EQ(BGR_SETSERIESBITMAPENUM(graph_, 1, 14), -2);
  EXPECT_EQ(BGR_SETITEMBITMAPENUM(graph_, 1, 1, BGR_AS_SERIES), 0);
  EXPECT_EQ(BGR_SETITEMPIEEXPLODEPERCENT(graph_, 1, 1, 500), 0);
  EXPECT_EQ(BGR_SETITEMPIEEXPLODEPERCENT(graph_, 1, 1, 501), -1);
  int32_t percent = 0;
  // A missing item answers -1 and a missing series -2.
  EXPECT_EQ(BGR_GETITEMPIEEXPLODEPERCENT(graph_, 1, 3, &percent), -1);
  EXPECT_EQ(BGR_GETITEMPIEEXPLODEPERCENT(graph_, 4, 1, &percent), -2);

  BGR_SETSERIESLINETYPEEX(graph_, 1, BGR_LINE_DOT, 3);
  BGR_SETSERIESLINETYPEEX(graph_, 2, BGR_LINE_NONE, 3);
  // The width 3 is in the high byte and the style in the low byte, hence 0x0302. A line of no
  // style drops its width and reads as plain BGR_LINE_NONE.
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESLINETYPE, 1), 0x0302);
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESLINETYPE, 2), BGR_LINE_NONE);
  int16_t style = 0;
  // The item has no line type of its own and reports its series' one: the width is returned and
  // the style goes through the pointer.
  EXPECT_EQ(Get<int16_t>(BGR_GETITEMLINETYPEEX, 1, 1, &style), 3);
  EXPECT_EQ(style, BGR_LINE_DOT);
}

}  // namespace
}  // namespace kxchart::test
