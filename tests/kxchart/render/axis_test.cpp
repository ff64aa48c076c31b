// Axes, legend and titles.
#include "tests/kxchart/render/drawn_graph.h"

namespace kxchart::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

using Axes = DrawnGraph;
using Legend = DrawnGraph;

// The range -50 to 150 in four divisions gives steps of 50. Zero lies at 263 - 50/200 * 224 = 207,
// and the label order starts there, climbs to 150 and then goes down to -50. "-50" sits at y 256,
// half of its 14 pixels above the plot's lower edge at 263.
TEST_F(Axes, LabelsRunFromZeroUpAndThenDown) {
  MakePlain(BGR_TYPE_COLUMN, {{10}});
  SetRange(BGR_AXIS_VALUE, -50, 150, 4);
  BGR_SETAXISMAJORGRIDLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_DOT);
  Record();
  EXPECT_THAT(Texts(), ElementsAre("A", "0", "50", "100", "150", "-50"));
  EXPECT_EQ(PositionOf("-50"), (Point{37, 256}));
  EXPECT_EQ(PositionOf("A"), (Point{214, 269}));
  EXPECT_THAT(LinesIn(gdi::kBlack, gdi::PenStyle::Dot), SizeIs(4));
  // The category axis is expected along y 207, where the value is zero, and not along the plot's
  // lower edge. The two short lines are the value tick at zero and the category tick at the middle
  // of the plot, x 214.
  EXPECT_THAT(LinesIn(gdi::kBlack),
              IsSupersetOf({Points{{43, 207}, {384, 207}}, Points{{39, 207}, {44, 207}},
                            Points{{214, 207}, {214, 212}}}));
  EXPECT_EQ(Click({60, 207}), (Clicked{BGR_PART_CATEGORY_AXIS, 0, -1}));
}

TEST_F(Axes, TheOriginLineIsAPartOfTheCrossingAxisUnlessItIsHidden) {
  const struct {
    int16_t type;
    // Zero is a quarter of the way along the value axis for both types: y 207 for columns, and 29
    // + 345/4, or x 115, for bars, whose value axis runs across.
    Point onOrigin;
  } kCases[] = {{BGR_TYPE_COLUMN, {60, 207}}, {BGR_TYPE_BAR, {115, 60}}};
  for (const auto& [type, onOrigin] : kCases) {
    MakePlain(type, {{10}});
    SetRange(BGR_AXIS_VALUE, -50, 150, 4);
    BGR_SETAXISORIGINLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_SOLID);
    Record();
    EXPECT_EQ(Click(onOrigin), (Clicked{BGR_PART_CATEGORY_AXIS, 0, -1})) << type;
    BGR_SETAXISORIGINLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_NONE);
    Record();
    EXPECT_EQ(Click(onOrigin), Clicked{}) << type;
  }
}

// Five points over x 22 to 374 are 88 apart, so the labelled A, C and E fall on 22, 198 and 374.
// Hiding the primary line of the value axis removes its numbers too, which is why the plot starts
// at 22 here and not at 43.
TEST_F(Axes, OnlyLabelledCategoriesHaveTicks) {
  MakePlain(BGR_TYPE_LINE, {{1, 2, 3, 4, 5}});
  BGR_SETAXISLABELEVERYN(graph_, BGR_AXIS_CATEGORY, 2);
  BGR_SETAXISPRIMARYLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_NONE);
  BGR_SETAXISORIGINLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_NONE);
  Record();
  EXPECT_THAT(Texts(), ElementsAre("A", "C", "E"));
  EXPECT_THAT(LinesIn(gdi::kBlack),
              ElementsAre(Points{{22, 263}, {374, 263}}, Points{{22, 263}, {22, 268}},
                          Points{{198, 263}, {198, 268}}, Points{{374, 263}, {374, 268}}));
}

// Numbers that would crowd lose whole labels at regular steps: the bar graph has a division each
// 1000 but a label each 2000. A category name instead keeps its place and loses characters.
TEST_F(Axes, CrowdedNumbersAreThinnedOutWhereNamesAreCut) {
  MakePlain(BGR_TYPE_BAR, {{1}});
  SetRange(BGR_AXIS_VALUE, -4000, 8000, 12);
  Record();
  EXPECT_THAT(Texts(), ElementsAre("A", "0", "2000", "4000", "6000", "8000", "-2000", "-4000"));

  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_COLUMN);
  SetRange(BGR_AXIS_VALUE, 0, 40000, 8);
  // An escapement of 900 is a quarter turn. The divisions are 5000 apart, and the labels that stay
  // are 10000 apart.
  TurnTexts(BGR_TEXT_VALUE_TICKS, 900);
  BGR_INSERTITEM(graph_, 1, 0, 1, std::string(40, 'b').c_str());
  Record();
  EXPECT_THAT(Texts(),
              ElementsAre("A", SizeIs(testing::Lt(40U)), "0", "10000", "20000", "30000", "40000"));
}

// Each of the two decades has lines at 2 to 9 times its start, 8 * 2 = 16, although one minor
// division is set. The first is at 2, and log10(2) = 0.301 of a decade: 263 - 0.301 * 112 = 229 in
// a column graph, 29 + 0.301 * 172.5 = 81 in a bar graph.
TEST_F(Axes, ALogarithmicAxisHasAMinorLineForEachMultiple) {
  for (const int16_t type : {BGR_TYPE_COLUMN, BGR_TYPE_BAR}) {
    MakePlain(type, {{5}});
    BGR_SETAXISSCALETYPE(graph_, BGR_AXIS_VALUE, BGR_SCALE_LOG10);
    SetRange(BGR_AXIS_VALUE, 1, 100, 2);
    BGR_SETAXISMINORDIVS(graph_, BGR_AXIS_VALUE, 1);
    BGR_SETAXISMINORGRIDLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_DOT);
    Record();
    const std::vector<Points> lines = LinesIn(gdi::kBlack, gdi::PenStyle::Dot);
    ASSERT_THAT(lines, SizeIs(16));
    EXPECT_EQ(lines[0][0], (type == BGR_TYPE_COLUMN ? Point{43, 229} : Point{81, 263}));
  }
}

TEST_F(Axes, ASlantedLabelIsClippedToAStripThatLeansWithIt) {
  MakePlain(BGR_TYPE_LINE, {{50}});
  TurnTexts(BGR_TEXT_CATEGORY_TICKS, 450);
  Record();
  // The label is 14 high when turned, so the band is 20; a single category has its whole width.
  EXPECT_EQ(PositionOf("A"), (Point{208, 270}));
  // The strip is as wide as the plot, 539 - 208 = 331 = 374 - 43. Its lower edge is 20 further
  // left at 20 further down, which is the slope of text turned by 45 degrees.
  const Points strip{{208, 270}, {539, 270}, {519, 290}, {188, 290}};
  EXPECT_THAT(recorder_.All<gdi::SetClip>().at(0).regions, ElementsAre(gdi::Region(strip)));
}

// A greater y is lower on the screen, so the series axis reads S3, S1, S2 from its lower end: the
// overlay comes first and the others keep their order.
TEST_F(Axes, TheSeriesAxisListsOverlaysFirst) {
  MakePlain(BGR_TYPE_COLUMN_3D, {{1}, {2}, {3}});
  BGR_SETSERIESOVERLAY(graph_, 3, 1);
  Record();
  EXPECT_GT(PositionOf("S3").y, PositionOf("S1").y);
  EXPECT_GT(PositionOf("S1").y, PositionOf("S2").y);
  EXPECT_EQ(Click({PositionOf("S2").x + 5, PositionOf("S2").y + 5}),
            (Clicked{BGR_PART_SERIES, 2, 0}));
}

// The graph title runs along the width of 400, while the value title is turned by 90 degrees and
// has to fit the height of 300. With nearly the same number of characters it therefore ends up
// smaller, and shrinking must leave its escapement alone.
TEST_F(Axes, TitlesShrinkUntilTheyFit) {
  MakePlain(BGR_TYPE_COLUMN, {{1}});
  const std::string title(48, 't');
  const std::string valueTitle(50, 'v');
  BGR_SETTITLE(graph_, title.c_str());
  BGR_SETAXISLABEL(graph_, BGR_AXIS_VALUE, valueTitle.c_str());
  Record();
  EXPECT_EQ(recorder_.Text(title).font.lfHeight, 13);
  EXPECT_EQ(recorder_.Text(valueTitle).font.lfHeight, 9);
  EXPECT_EQ(recorder_.Text(valueTitle).font.lfEscapement, 900);
}

TEST_F(Legend, TakesItsSideOfTheGraph) {
  const std::pair<int16_t, Rect> cases[] = {{BGR_LEGEND_LEFT, {10, 114, 75, 186}},
                                            {BGR_LEGEND_RIGHT, {315, 114, 380, 186}},
                                            {BGR_LEGEND_TOP, {20, 39, 380, 71}},
                                            {BGR_LEGEND_BOTTOM, {20, 244, 380, 276}}};
  MakePlain(BGR_TYPE_COLUMN, {{100}, {100}});
  for (const auto& [position, box] : cases) {
    BGR_SETLEGEND(graph_, position);
    Record();
    EXPECT_THAT(BoxesIn(gdi::kWhite), ElementsAre(box));
    // The plot has to make room for the legend, so a bar may not reach into its box on any side.
    EXPECT_FALSE(BoxesIn(kRed).front().Intersects(box));
    // The legend is drawn after the bars, so the last green box is its key for S2. A hit there
    // names the series with item 0, not an item.
    EXPECT_EQ(Click(CenterOf(BoxesIn(kGreen).back())), (Clicked{BGR_PART_SERIES, 2, 0}));
  }

  // Record clears the earlier drawing, so the empty list covers the bars as well as the legend:
  // with position 7 no polygon is drawn, yet showing the graph still returns 0.
  BGR_SETLEGEND(graph_, 7);
  Record();
  EXPECT_THAT(recorder_.All<gdi::DrawPolygon>(), IsEmpty());
}

TEST_F(Legend, ALineShowsItsSymbolOrElseItsLineOrElseABox) {
  // The series have no items, so whatever appears in their colors belongs to the legend. Its three
  // keys are centred on y 262 and lie 110 apart, at x 37, 147 and 257.
  MakePlain(BGR_TYPE_LINE, {{}, {}, {}});
  BGR_SETLEGEND(graph_, BGR_LEGEND_BOTTOM);
  BGR_SETSERIESBITMAPENUM(graph_, 2, 0);
  BGR_SETSERIESBITMAPENUM(graph_, 3, 0);
  BGR_SETSERIESLINETYPE(graph_, 3, BGR_LINE_NONE);
  Record();
  EXPECT_THAT(recorder_.All<gdi::DrawPixels>().at(0).area, (Rect{32, 257, 42, 267}));
  EXPECT_THAT(LinesIn(kGreen), ElementsAre(Points{{140, 262}, {154, 262}}));
  EXPECT_THAT(BoxesIn(kBlue), ElementsAre(Rect{250, 257, 264, 267}));
}

TEST_F(Legend, OfAPieListsTheCategoriesInTheColorsOfTheirWedges) {
  constexpr COLORREF kOrange = gdi::Rgb(255, 128, 0);
  MakePlain(BGR_TYPE_PIE, {{1, 1}});
  BGR_SETLEGEND(graph_, BGR_LEGEND_LEFT);
  BGR_SETITEMCOLOR(graph_, 1, 2, kOrange);
  Record();
  EXPECT_THAT(Texts(), Contains("B"));
  // One box is the wedge and the other its key in the legend. As the key is drawn last, back()
  // picks it, and a hit on it gives a category with series 0, because the entries of this legend
  // stand for categories.
  EXPECT_THAT(BoxesIn(kRed), SizeIs(2));
  ASSERT_THAT(BoxesIn(kOrange), SizeIs(2));
  EXPECT_EQ(Click(CenterOf(BoxesIn(kOrange).back())), (Clicked{BGR_PART_CATEGORY, 0, 2}));
}

}  // namespace
}  // namespace kxchart::test
