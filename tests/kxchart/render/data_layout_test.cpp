/*
 * Checks where the items of each graph type land in pixels, which shapes and shades represent
 * them, and which part a click on them reports. Each test builds its data with MakePlain, changes
 * a few settings, draws with Record or ShowOn, and then reads back what was drawn. Expected
 * coordinates follow from the plot areas that MakePlain's comment gives, so a change of the
 * fixture's size, range or font metrics moves them. Clicks refer to the latest drawing, which is
 * why Record comes again after a changed setting.
 */
#include "tests/kxchart/render/drawn_graph.h"

namespace kxchart::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using DataLayout = DrawnGraph;

// In the second category the red slot at 180 to 214 stays empty and the green bar still starts at
// 214, so a null item doesn't pull its neighbour over. A value of 0 differs from null: it yields a
// box of no height on the baseline, the last green one.
TEST_F(DataLayout, ColumnsKeepTheirSlotsAroundANullItem) {
  MakePlain(BGR_TYPE_COLUMN, {{50, kNull, 100}, {25, 75, 0}});
  Record();
  // Bars of 341 / 10, and four gaps of 34.25.
  EXPECT_THAT(BoxesIn(kRed), ElementsAre(Rect{77, 151, 111, 263}, Rect{282, 39, 316, 263}));
  EXPECT_THAT(BoxesIn(kGreen), ElementsAre(Rect{111, 207, 145, 263}, Rect{214, 95, 248, 263},
                                           Rect{316, 263, 350, 263}));
}

// Bars are 64 high and each next series starts 32 further up, half a bar, as the overlap of 50
// asks. The point (100, 150) is inside both bars, since they share y 135 to 167, so the click
// shows which one is on top.
TEST_F(DataLayout, OverlappingBarsClimbWithTheFirstSeriesOnTop) {
  MakePlain(BGR_TYPE_BAR, {{100}, {50}});
  BGR_SETOVERLAP(graph_, 50);
  Record();
  EXPECT_THAT(BoxesIn(kRed), ElementsAre(Rect{29, 135, 374, 199}));
  EXPECT_THAT(BoxesIn(kGreen), ElementsAre(Rect{29, 103, 202, 167}));
  EXPECT_EQ(Click({100, 150}), (Clicked{BGR_PART_ITEM, 1, 1}));
}

// Zero is outside the range -100 to -20, so the bar hangs from -20, the upper edge at y 39. The
// value -60 is half of the range lower: 39 + 112 = 151.
TEST_F(DataLayout, BarsStartAtTheEndNearestToZero) {
  MakePlain(BGR_TYPE_COLUMN, {{-60}});
  SetRange(BGR_AXIS_VALUE, -100, -20, 4);
  Record();
  EXPECT_EQ(BoxesIn(kRed).at(0).top, 39);
  EXPECT_EQ(BoxesIn(kRed).at(0).bottom, 151);
}

// Zero is at y 151 and a unit is 2.8 pixels. Blue starts where red ended, 151 - 28 = 123, and
// climbs 56 to 67. Green goes down 14 from zero to 165, without disturbing the positive stack
// between them.
TEST_F(DataLayout, EachSignHasItsOwnStack) {
  MakePlain(BGR_TYPE_STACKED_COLUMN, {{10}, {-5}, {20}});
  SetRange(BGR_AXIS_VALUE, -40, 40, 4);
  Record();
  EXPECT_THAT(BoxesIn(kRed), ElementsAre(Rect{157, 123, 270, 151}));
  EXPECT_THAT(BoxesIn(kGreen), ElementsAre(Rect{157, 151, 270, 165}));
  EXPECT_THAT(BoxesIn(kBlue), ElementsAre(Rect{157, 67, 270, 123}));

  // Automatic scaling has to cover the total of each stack, 10 + 20 = 30 and -5, rather than the
  // largest item, 20. The limits are read after Record, once the graph has been drawn with them.
  BGR_SETAXISAUTOSCALE(graph_, BGR_AXIS_VALUE, 1);
  Record();
  EXPECT_GE(BGR_GETAXISMAXVAL(graph_, BGR_AXIS_VALUE), 30);
  EXPECT_LE(BGR_GETAXISMINVAL(graph_, BGR_AXIS_VALUE), -5);
}

TEST_F(DataLayout, ObjectsHaveATopAndAShadedSide) {
  MakePlain(BGR_TYPE_SOLID_COLUMN, {{100}});
  Record();
  // The plot gives up 44 for the depth, which leaves bars 99 wide and 35 deep.
  EXPECT_THAT(BoxesIn(kRed), ElementsAre(Rect{142, 48, 276, 83}, Rect{142, 83, 241, 263}));
  EXPECT_THAT(BoxesIn(kDarkRed), ElementsAre(Rect{241, 48, 276, 263}));
}

// Six points over 331 pixels are 66.2 apart. An item's line style applies to the segment that
// leads to it, so the dash set on item 4 covers 175 to 242. Item 6 has a null before it and
// nothing after it, so it gets no line, though it does get a drop line. Item 1, on the baseline,
// has none.
TEST_F(DataLayout, ALineBreaksAtANullItemAndAtAChangeOfStyle) {
  MakePlain(BGR_TYPE_LINE, {{0, 50, 100, 50, kNull, 25}});
  BGR_SETITEMLINETYPE(graph_, 1, 4, BGR_LINE_DASH);
  BGR_SETAXISDROPLINES(graph_, BGR_AXIS_CATEGORY, BGR_LINE_DOT);
  Record();
  EXPECT_THAT(LinesIn(kRed), ElementsAre(Points{{43, 263}, {109, 151}, {175, 39}}));
  EXPECT_THAT(LinesIn(kRed, gdi::PenStyle::Dash), ElementsAre(Points{{175, 39}, {242, 151}}));
  EXPECT_THAT(LinesIn(gdi::kBlack, gdi::PenStyle::Dot),
              ElementsAre(Points{{109, 151}, {109, 263}}, Points{{175, 39}, {175, 263}},
                          Points{{242, 151}, {242, 263}}, Points{{374, 207}, {374, 263}}));
  EXPECT_EQ(Click({376, 205}), (Clicked{BGR_PART_ITEM, 1, 6}));
  // Half way along the dashed segment no item is near, so the hit names the series alone, with
  // item -1.
  EXPECT_EQ(Click({208, 95}), (Clicked{BGR_PART_SERIES, 1, -1}));
}

TEST_F(DataLayout, SymbolsAreColoredAndClearAroundTheirShape) {
  MakePlain(BGR_TYPE_LINE, {{50, 50, 50}});
  BGR_SETSERIESLINETYPE(graph_, 1, BGR_LINE_NONE);
  BGR_SETSERIESBITMAPENUM(graph_, 1, 11);
  BGR_SETBKCOLOR(graph_, kBlue);
  const support::Canvas canvas({1200, 900});
  ShowOn(canvas);
  // With the connecting line off, red comes from the three symbols alone. A symbol must fill
  // between a quarter and three quarters of a 21 by 21 square, 110 to 330 pixels, so neither an
  // outline nor a filled square passes.
  const int oneSymbol = canvas.Count(kRed) / 3;
  EXPECT_GT(oneSymbol, 21 * 21 / 4);
  EXPECT_LT(oneSymbol, 21 * 21 * 3 / 4);
  // The background is blue, so white around a symbol would mean that its bitmap was copied as a
  // whole rectangle.
  EXPECT_EQ(canvas.Count(gdi::kWhite), 0);
}

TEST_F(DataLayout, OverlaysRunThroughTheMiddleOfTheBars) {
  for (const int16_t type : {BGR_TYPE_COLUMN, BGR_TYPE_BAR}) {
    MakePlain(type, {{25, 75}, {50, 50}});
    BGR_SETSERIESOVERLAY(graph_, 1, 1);
    Record();
    const std::vector<Rect> bars = BoxesIn(kGreen);
    const Points line = LinesIn(kRed).at(0);
    // Categories advance along x for columns and along y for bars. A pointer to member lets one
    // check serve both, and the tolerance of 1 absorbs the halving in CenterOf.
    const auto along = type == BGR_TYPE_COLUMN ? &Point::x : &Point::y;
    EXPECT_THAT(BoxesIn(kRed), IsEmpty());
    EXPECT_NEAR(line.at(0).*along, CenterOf(bars.at(0)).*along, 1);
    EXPECT_NEAR(line.at(1).*along, CenterOf(bars.at(1)).*along, 1);
  }
}

// Points are 110 apart, so item 4 alone sits at x 374 and has no neighbour to span to. It becomes
// a strip 2 pixels wide. A hit near an item's x, as at 154 for item 2 at 153, names the item,
// while one between items names the series with item 0.
TEST_F(DataLayout, AnAreaShowsAnIsolatedItemAsASliver) {
  MakePlain(BGR_TYPE_AREA, {{50, 100, kNull, 50}});
  Record();
  EXPECT_THAT(PolygonsIn(kRed),
              ElementsAre(Points{{44, 262}, {44, 151}, {153, 40}, {153, 262}},
                          Points{{371, 262}, {371, 151}, {373, 151}, {373, 262}}));
  EXPECT_EQ(Click({100, 200}), (Clicked{BGR_PART_SERIES, 1, 0}));
  EXPECT_EQ(Click({154, 200}), (Clicked{BGR_PART_ITEM, 1, 2}));
}

// The second point lies left of the first, so sorting by x would reverse the expected line.
TEST_F(DataLayout, ScatterPointsAreJoinedInTheOrderOfTheItems) {
  MakePlain(BGR_TYPE_SCATTER, {{}});
  SetRange(BGR_AXIS_CATEGORY, 0, 10, 2);
  for (const auto& point : {std::array{10.0, 0.0}, {0.0, 100.0}}) {
    BGR_INSERTITEMDOUBLE(graph_, 1, 0, point.data(), 2);
  }
  BGR_SETSERIESLINETYPE(graph_, 1, BGR_LINE_SOLID);
  Record();
  EXPECT_THAT(LinesIn(kRed), ElementsAre(Points{{374, 262}, {43, 39}}));
}

// The total is 4, so items 1 and 2 are quarters and item 4 is the left half. Item 3, with value 0,
// has neither wedge nor label but still counts, which is why the click on the left gives 4.
TEST_F(DataLayout, PieWedgesRunClockwiseFromTheTop) {
  MakePlain(BGR_TYPE_PIE, {{1, 1, 0, 2}});
  Record();
  EXPECT_THAT(Texts(), ElementsAre("25.00%", "25.00%", "50.00%"));
  // The centre is (200, 161), and the labels leave a radius of 107.
  EXPECT_THAT(BoxesIn(kRed), ElementsAre(Rect{200, 55, 307, 161}));
  EXPECT_EQ(Click({230, 190}), (Clicked{BGR_PART_ITEM, 1, 2}));
  EXPECT_EQ(Click({170, 190}), (Clicked{BGR_PART_ITEM, 1, 4}));
  EXPECT_EQ(recorder_.Text("50.00%").align.horizontal, gdi::HorizontalAlign::Right);

  // Room for the shift is taken from the radius: 107 / 1.5 is about 71. Half of that, 35.7, along
  // the diagonal moves the tip by 25 each way, from (200, 161) to (225, 136).
  BGR_SETITEMPIEEXPLODEPERCENT(graph_, 1, 1, 50);
  Record();
  EXPECT_THAT(BoxesIn(kRed), ElementsAre(Rect{225, 66, 296, 136}));
}

TEST_F(DataLayout, SeveralSeriesMakeRingsWithALabelEach) {
  MakePlain(BGR_TYPE_PIE, {{1, 1}, {1, 1}});
  Record();
  EXPECT_THAT(Texts(), UnorderedElementsAre("S1", "S2"));
  // Both points are left of the centre, in the second half of a ring. The one 40 away is in series
  // 1 and the one 80 away in series 2, so the first series is the inner ring.
  EXPECT_EQ(Click({160, 161}), (Clicked{BGR_PART_ITEM, 1, 2}));
  EXPECT_EQ(Click({120, 161}), (Clicked{BGR_PART_ITEM, 2, 2}));
}

TEST_F(DataLayout, AWholeSolidPieHasItsTop) {
  MakePlain(BGR_TYPE_PIE_3D, {{5}});
  Record();
  ASSERT_THAT(BoxesIn(kRed), SizeIs(1));
  EXPECT_GT(BoxesIn(kRed)[0].Width(), 140);
  // The top must be the last polygon drawn, or the side would cover it.
  EXPECT_EQ(recorder_.All<gdi::DrawPolygon>().back().fill->color, kRed);
}

TEST_F(DataLayout, ABoxShowsThreeFacesAndTheAxesFaceTheViewer) {
  MakePlain(BGR_TYPE_COLUMN_3D, {{50}});
  BGR_SETSERIESBKCOLOR(graph_, 1, kBlue);
  for (const int elevation : {20, -20}) {
    for (const int rotation : {-20, 20}) {
      SCOPED_TRACE(testing::Message() << elevation << ", " << rotation);
      BGR_SETELEVATION(graph_, elevation);
      BGR_SETROTATION(graph_, rotation);
      Record();
      // The comparisons add as 0 or 1. The front is red at all four angles, the top shows from
      // above, and the side is red or dark red by the direction of rotation. From below, the
      // underside takes the series' background color, blue. At 20, -20 that makes 2 + 1 + 0 = 3
      // faces.
      EXPECT_THAT(BoxesIn(kRed), SizeIs(1 + (elevation > 0) + (rotation > 0)));
      EXPECT_THAT(BoxesIn(kDarkRed), SizeIs(rotation < 0));
      EXPECT_THAT(BoxesIn(kBlue), SizeIs(elevation < 0));
      // The front face is the last red polygon, after the top and the side.
      const Point front = CenterOf(BoxesIn(kRed).back());
      EXPECT_EQ(Click(front), (Clicked{BGR_PART_ITEM, 1, 1}));
      EXPECT_EQ(PositionOf("A").y > front.y, elevation > 0);
      EXPECT_EQ(PositionOf("100").x < front.x, rotation < 0);
      EXPECT_EQ(PositionOf("S1").x > front.x, rotation < 0);
    }
  }
}

// The rise from 20 to 80 and the stub of the isolated 60 make two red polygons, and the fall from
// 80 to 40 makes the dark one. Shading follows the data here, so the counts hold for both
// rotations.
TEST_F(DataLayout, RibbonsAreShadedWhereTheyFallAndStubsShowIsolatedItems) {
  MakePlain(BGR_TYPE_LINE_3D, {{20, 80, 40, kNull, 60}});
  for (const int rotation : {-20, 20}) {
    BGR_SETROTATION(graph_, rotation);
    Record();
    EXPECT_THAT(PolygonsIn(kRed), SizeIs(2));
    EXPECT_THAT(PolygonsIn(kDarkRed), SizeIs(1));
  }
}

TEST_F(DataLayout, ASolidAreaIsSplitWhereItCrossesTheBaseline) {
  // The first value lies on the baseline, but its run hangs below it.
  MakePlain(BGR_TYPE_AREA_3D, {{-0.01, -50, 50, -50}});
  SetRange(BGR_AXIS_VALUE, -100, 100, 4);
  Record();
  // A front is told from the other faces by its outline, which repeats the first corner at the
  // end. Three are expected: below the baseline up to half way between items 2 and 3, above it up
  // to half way between items 3 and 4, and below it again.
  const auto isFront = [](const Points& corners) { return corners.front() == corners.back(); };
  EXPECT_EQ(std::ranges::count_if(PolygonsIn(kRed), isFront), 3);
}

}  // namespace
}  // namespace kxchart::test
