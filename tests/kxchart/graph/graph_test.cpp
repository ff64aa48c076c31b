// The life of a graph, and its graph-wide settings.
#include <set>

#include "kernel/module.h"
#include "kxgrid/grid.h"
#include "tests/kxchart/graph/graph_fixture.h"
#include "user/window.h"

// Drives the exported BGR_ calls on one graph and checks their answers, first for its life
// (creation, copying, recreation, destruction) and then for the settings that hold for the whole
// graph. The tests work on graph_, the fixture's current graph. Replace puts another graph in its
// place and destroys the former one, so a copy is examined only after its source is gone. What a
// graph holds is read back through getters, painted pixels and counts of live blocks and GDI
// objects.
extern "C" int32_t CountTestSeriesFromC(HGRAPH graph);

namespace kxchart::test {
namespace {

class Life : public GraphFixture {
 protected:
  // The argument is evaluated before the body runs, so Replace(BGR_COPYGRAPH(graph_)) still copies
  // from a living source. A null graph ends only this function: graph_ stays as it was and the
  // calling test goes on.
  void Replace(HGRAPH other) {
    ASSERT_NE(other, nullptr);
    // The exchange stores the new graph before the old one is destroyed, so graph_ does not name a
    // destroyed graph at any point.
    BGR_DESTROYGRAPH(std::exchange(graph_, other));
  }
};

TEST_F(Life, ANewGraphIsAColumnGraphWithFontsForItsHeight) {
  Replace(BGR_CREATEGRAPH(nullptr, storage_.Manager(), nullptr, 400, 250));
  EXPECT_EQ(BGR_GETLASTGRAPH(), graph_);
  EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), BGR_TYPE_COLUMN);
  EXPECT_EQ(BGR_GETGAP(graph_), 100);
  EXPECT_EQ(BGR_GETROTATION(graph_), -20);
  EXPECT_EQ(BGR_GETLEGEND(graph_), BGR_LEGEND_BOTTOM);
  EXPECT_EQ(BGR_GETSHADECOLOR(graph_), 0x7F7F7FU);
  EXPECT_STREQ(BGR_GETTITLE(graph_), "(None)");
  EXPECT_STREQ(BGR_GETAXISLABEL(graph_, BGR_AXIS_VALUE), "(None)");
  EXPECT_EQ(BGR_GETFONTHEIGHT(graph_, BGR_TEXT_LEGEND), 12);
  EXPECT_EQ(BGR_GETFONTHEIGHT(graph_, BGR_TEXT_TITLE), 18);
  EXPECT_EQ(CountTestSeriesFromC(graph_), 3);

  // Without a storage manager no graph is made. The failure also clears the last graph, although
  // graph_ from the first creation is still alive.
  EXPECT_EQ(BGR_CREATEGRAPH(nullptr, nullptr, nullptr, 400, 250), nullptr);
  EXPECT_EQ(BGR_GETLASTGRAPH(), nullptr);
}

TEST_F(Life, BadArgumentsAreRefused) {
  // Calls that return a number refuse with -1, and those that return a pointer refuse with null. A
  // valid graph does not help when a later argument is null or out of range.
  EXPECT_EQ(BGR_DESTROYGRAPH(nullptr), -1);
  EXPECT_EQ(BGR_COPYGRAPH(nullptr), nullptr);
  EXPECT_EQ(BGR_GETTITLE(nullptr), nullptr);
  EXPECT_EQ(BGR_SETSERIESCOLOR(nullptr, 1, 0), -1);
  EXPECT_EQ(BGR_SETTITLE(graph_, nullptr), -1);
  EXPECT_EQ(BGR_GETVALUEDATATYPE(graph_, nullptr), -1);
  EXPECT_EQ(BGR_SETAXISFRAME(graph_, 3, BGR_LINE_DOT), -1);
  EXPECT_EQ(BGR_GETFONTHEIGHT(graph_, 10), -1);
  EXPECT_EQ(BGR_RESET(graph_, 4), -1);
}

TEST_F(Life, ExportsAreFoundByOrdinal) {
  const kernel::Library library("KXCHART.DLL");
  EXPECT_EQ(library.Find<decltype(BGR_CREATEGRAPH)>(uint16_t{4}), &BGR_CREATEGRAPH);
  for (uint16_t ordinal = 1; ordinal <= 214; ++ordinal) {
    // These seven ordinals have no export. The comparison below works both ways: it fails for a
    // missing export and also for one that turns up at an unused ordinal.
    const bool unused = std::set{11, 12, 18, 19, 30, 54, 55}.contains(ordinal);
    EXPECT_EQ(kernel::GetProcAddress(library.Handle(), ordinal) == nullptr, unused) << ordinal;
  }
}

TEST_F(Life, ACopyOutlivesItsSourceAndLeavesNothingBehind) {
  // Counted before the canvases exist. They die with the inner block, so at the final comparison
  // only objects left behind by the two graphs could raise the number.
  const size_t objects = gdi::LiveObjectCount();
  {
    BGR_SETGRAPHTYPE(graph_, BGR_TYPE_LINE);
    BGR_CREATETESTDATA(graph_);
    // A text of this length needs memory of its own. A copy that merely pointed at it would read
    // freed memory once the source is destroyed.
    BGR_SETTITLE(graph_, "A title that is too long for a short string");
    BGR_SETITEMCOLOR(graph_, 1, 2, KX_COLOR_SYSTEM_INDEX | 2);
    BGR_SETITEMBITMAPENUM(graph_, 2, 2, 12);
    BGR_SETSERIESLINETYPEEX(graph_, 3, BGR_LINE_SOLID, 3);
    BGR_SETSERIESLINECOLOR(graph_, 3, kDarkRed);
    BGR_SETAXISMAJORGRIDLINE(graph_, BGR_AXIS_VALUE, BGR_LINE_DOT);
    Word(BGR_TEXT_VALUE_TICKS, nullptr, "[RED]0.0");
    const support::Canvas original(kSize);
    const support::Canvas copy(kSize);
    ShowOn(original);
    // The source is destroyed before the copy is first painted, so equal pixels show that the copy
    // depends on nothing in it.
    Replace(BGR_COPYGRAPH(graph_));
    ShowOn(copy);
    EXPECT_TRUE(copy.SamePixelsAs(original));
  }
  EXPECT_EQ(BGR_DESTROYGRAPH(std::exchange(graph_, nullptr)), 0);
  EXPECT_EQ(gdi::LiveObjectCount(), objects);
  EXPECT_EQ(kxcore::TotalUsage(storage_.Manager()).blocks, 0U);
}

TEST_F(Life, ACopyKeepsXValuesOutOfTheCategories) {
  // The first number is x and the second y. The copy must bring back 7 as x without making a
  // category "7" beside "A".
  const double point[] = {7, 70};
  BGR_CREATESERIES(graph_, "S", 0);
  BGR_INSERTITEM(graph_, 1, 0, 1, "A");
  BGR_SETITEMDOUBLE(graph_, 1, 1, point, 2);
  Replace(BGR_COPYGRAPH(graph_));
  EXPECT_THAT(Categories(), ElementsAre("A"));
  EXPECT_EQ(Items(1, BGR_ITEM_X), "7");
}

TEST_F(Life, ACopyKeepsThePositionsThatWereNeverSet) {
  // Each series has a value in one category only. Sorted descending the categories are D, C, so S
  // reads "- 3" and T reads "4 -"; a copy that closed the gaps would move the values to the wrong
  // category.
  Import("S\tC\t3\r\nT\tD\t4\r\n");
  BGR_SETCATEGORYSORT(graph_, BGR_SORT_DESCENDING);
  Replace(BGR_COPYGRAPH(graph_));
  EXPECT_EQ(Items(1), "- 3");
  EXPECT_EQ(Items(2), "4 -");
}

TEST_F(Life, ADefinitionIsTakenAsItStands) {
  // A gap of 2000 and an elevation of 120 lie beyond what BGR_SETGAP and BGR_SETELEVATION let
  // through (999 and 90). A definition is not clamped, so both come back unchanged.
  GraphDefinition definition{.type = BGR_TYPE_SCATTER, .width = 300, .height = 200, .gap = 2000};
  definition.elevation = 120;
  definition.legendPosition = BGR_LEGEND_TOP;
  definition.categoryAxis = {.label = "x", .minimum = 5, .maximum = 9};
  definition.graphText = {.textColor = kBlue, .expression = ""};
  definition.seriesSort = BGR_SORT_DESCENDING;
  Replace(BGR_RECREATEGRAPH(nullptr, storage_.Manager(), &definition));
  EXPECT_EQ(BGR_GETELEVATION(graph_), 120);
  EXPECT_EQ(BGR_GETGAP(graph_), 2000);
  EXPECT_EQ(BGR_GETLEGEND(graph_), BGR_LEGEND_TOP);
  EXPECT_STREQ(BGR_GETTITLE(graph_), "");
  EXPECT_STREQ(BGR_GETAXISLABEL(graph_, BGR_AXIS_CATEGORY), "x");
  EXPECT_EQ(BGR_GETAXISMAXVAL(graph_, BGR_AXIS_CATEGORY), 9);
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESSORT), BGR_SORT_DESCENDING);
  const auto legend = Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, BGR_TEXT_GRAPH);
  EXPECT_EQ(legend.textColor, kBlue);
  // The empty expression gives way to the default one, while the colour given beside it is kept.
  EXPECT_STREQ(legend.expression, "series");

  // With defaults asked for, the scatter type gives way to a column graph, but the back colour
  // still counts: the shade is half of it in each channel, 255 / 2 = 127 and 0 = 0.
  definition.useDefaults = 1;
  definition.backColor = gdi::Rgb(255, 0, 255);
  Replace(BGR_RECREATEGRAPH(nullptr, storage_.Manager(), &definition));
  EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), BGR_TYPE_COLUMN);
  EXPECT_EQ(BGR_GETSHADECOLOR(graph_), gdi::Rgb(127, 0, 127));
}

TEST_F(Life, OnlyAnAnchoredGridOutlivesItsGraph) {
  HWND grid = nullptr;
  ASSERT_EQ(BGR_SETEXPRESSIONANCHOR(graph_, nullptr, &grid), 0);
  BGR_SETTITLE(graph_, "Sales");
  // The title was set after the grid was handed out, so the grid follows later changes to the
  // graph.
  EXPECT_EQ(kxgrid::GetCellText(grid, 1, kxgrid::FindField(grid, "displaytitle")).value, "Sales");
  Replace(BGR_COPYGRAPH(graph_));
  // Destroying the window succeeds only if it outlived the graph. It also clears the window away,
  // which is the caller's task while the anchor holds.
  EXPECT_TRUE(user::DestroyWindow(grid));

  // The graph is now the copy, which needs an anchor of its own; the earlier one went with its
  // source.
  ASSERT_EQ(BGR_SETEXPRESSIONANCHOR(graph_, nullptr, &grid), 0);
  BGR_RELEASEEXPRESSIONANCHOR(graph_);
  Replace(BGR_COPYGRAPH(graph_));
  EXPECT_FALSE(user::IsWindow(grid));
}

using Settings = GraphFixture;

TEST_F(Settings, AreClampedIntoTheirRanges) {
  // Setters answer 0 for a value taken as given and 1 for a clamped one. For the gap, 999 gives 0,
  // -1 gives 1 and reads 0, and 1000 gives 1 and reads 999. Starting at the highest value matters:
  // each clamp then has to move the setting to the opposite end, so a setter that ignored the call
  // would be noticed.
  const auto expect = [&](auto set, auto get, int lowest, int highest) {
    EXPECT_EQ(set(graph_, highest), 0);
    EXPECT_EQ(set(graph_, lowest - 1), 1);
    EXPECT_EQ(get(graph_), lowest);
    EXPECT_EQ(set(graph_, highest + 1), 1);
    EXPECT_EQ(get(graph_), highest);
  };
  expect(BGR_SETOVERLAP, BGR_GETOVERLAP, 0, 100);
  expect(BGR_SETGAP, BGR_GETGAP, 0, 999);
  expect(BGR_SETDEPTH, BGR_GETDEPTH, 10, 500);
  expect(BGR_SETELEVATION, BGR_GETELEVATION, -90, 90);
  expect(BGR_SETROTATION, BGR_GETROTATION, -90, 90);
  expect(BGR_SETPERSPECTIVE, BGR_GETPERSPECTIVE, 1, 100);
}

TEST_F(Settings, ATypeBringsItsDefaults) {
  // The graph is a column graph already, and setting the type it has answers 1. The calls refused
  // with -1 below do not apply to the type then in force.
  EXPECT_EQ(BGR_SETGRAPHTYPE(graph_, BGR_TYPE_COLUMN), 1);
  EXPECT_EQ(BGR_SET3D(graph_, 1), -1);
  EXPECT_EQ(BGR_SETGRAPHTYPE(graph_, BGR_TYPE_STACKED_SOLID_BAR), 0);
  EXPECT_TRUE(BGR_GETSTACKED(graph_) && BGR_GET3DOBJECTS(graph_) && !BGR_GET3D(graph_));
  EXPECT_EQ(BGR_SETOVERLAP(graph_, 10), -1);

  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_PIE_3D);
  // The settings are read after both changes, so they are what holds for type 20 once a 3D pie has
  // come before it.
  EXPECT_EQ(BGR_SETGRAPHTYPE(graph_, 20), 0);
  EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), 20);
  EXPECT_EQ(BGR_GETELEVATION(graph_), -60);
  EXPECT_EQ(BGR_GETDEPTH(graph_), 50);
  EXPECT_EQ(BGR_GET3D(graph_), 1);
  EXPECT_EQ(BGR_GETLEGEND(graph_), BGR_LEGEND_LEFT);
}

TEST_F(Settings, BuiltInDataFollowTypeOrderAndDataType) {
  BGR_CREATETESTDATA(graph_);
  EXPECT_THAT(SeriesNames(), ElementsAre("Mac", "Unix", "Windows"));
  EXPECT_EQ(Items(2), "250 150 200 130 100");

  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_SCATTER);
  EXPECT_EQ(Items(1, BGR_ITEM_X), "10 45 30 62 17");
  EXPECT_THAT(Categories(), ElementsAre());

  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_LINE);
  BGR_SETVALUEDATATYPE(graph_, BGR_DATA_DATETIME);
  const auto windowsInC = Get<DateTimeValue>(BGR_GETITEMDATETIME, 3, 3, BGR_ITEM_Y);
  // Months count from 0 in the structure, so 3 is the April of the text "1997-04-01".
  EXPECT_EQ(windowsInC.month, 3);
  EXPECT_EQ(TextOf(windowsInC), "1997-04-01 12:00:00");

  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_PIE);
  BGR_SETCATEGORYSORT(graph_, BGR_SORT_DESCENDING);
  EXPECT_THAT(SeriesNames(), ElementsAre("Unix"));
  // The pie has one series, and descending categories turn its values round: 250 150 200 130 100
  // is read from the end.
  EXPECT_EQ(Items(1), "100 130 200 150 250");

  BGR_CREATESAMPLEDATA(graph_, 0);
  // The new series does not appear: the names are still those of the sample data alone.
  BGR_CREATESERIES(graph_, "Mine", 0);
  EXPECT_EQ(BGR_SETCOLOR(graph_, gdi::kBlack), 1);
  EXPECT_THAT(SeriesNames(), ElementsAre("Series 1"));
}

}  // namespace
}  // namespace kxchart::test
