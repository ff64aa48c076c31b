/*
 * Draws one graph through the BGR calls and judges it by pixel counts, by comparing whole
 * canvases, by recorded texts or by the number of live drawing objects. Several tests show the
 * graph by two routes and demand equal pixels, so no expected picture has to be stored. Settings
 * carry over from one show to the next, so the order of setting, showing and updating matters.
 */
#include <random>

#include "tests/kxchart/render/drawn_graph.h"
#include "user/clipboard.h"

namespace kxchart::test {
namespace {

using support::Canvas;
using Show = DrawnGraph;

TEST_F(Show, EveryTypeDrawsItsDataAndTexts) {
  BGR_CREATETESTDATA(graph_);
  BGR_SETTITLE(graph_, "Title");
  for (int16_t type = BGR_TYPE_AREA; type <= BGR_TYPE_LINE_3D; ++type) {
    SCOPED_TRACE(type);
    BGR_SETGRAPHTYPE(graph_, type);
    Record();
    const bool pie = type == BGR_TYPE_PIE || type == BGR_TYPE_PIE_3D;
    EXPECT_THAT(Texts(),
                testing::IsSupersetOf({"Title", pie ? "30.12%" : "Windows", pie ? "E" : "0"}));

    // Without the legend, whose keys have the same colours.
    BGR_SETLEGEND(graph_, BGR_LEGEND_NONE);
    const Canvas canvas(kSize);
    ShowOn(canvas);
    // The two reds are added up, so a type passes with either shade, while blue has to appear as
    // it is.
    EXPECT_GT(canvas.Count(kRed) + canvas.Count(kDarkRed), 10);
    EXPECT_GT(canvas.Count(kBlue), 10);
    BGR_SETLEGEND(graph_, BGR_LEGEND_BOTTOM);
  }
}

TEST_F(Show, PaintsOnlyWhenTheGraphOrItsSizeHasChanged) {
  MakePlain(BGR_TYPE_COLUMN, {{50}});
  const Canvas first(kSize);
  const Canvas second(kSize);
  ShowOn(first);

  // This setting does not count as a change, and drawing directly leaves the bitmap alone.
  BGR_SETAXISLABELEVERYN(graph_, BGR_AXIS_VALUE, 2);
  Record();
  ShowOn(second);
  // A repaint would have applied the new label spacing, so equal pixels show that the kept bitmap
  // was used again.
  EXPECT_TRUE(second.SamePixelsAs(first));

  BGR_SETSERIESCOLOR(graph_, 1, kBlue);
  ShowOn(second);
  EXPECT_EQ(second.Count(kBlue), first.Count(kRed));

  const Canvas wider({600, 300});
  ShowOn(wider);
  EXPECT_GT(wider.Count(kBlue), second.Count(kBlue));
}

TEST_F(Show, ATitleOfTheSameExtentIsDrawnAsAPaintWouldDrawIt) {
  BGR_CREATETESTDATA(graph_);
  // Both titles hold the same characters in another order, which keeps the extent and changes only
  // the pixels.
  BGR_SETTITLE(graph_, "Year 1995");
  const Canvas before(kSize);
  const Canvas retitled(kSize);
  const Canvas repainted(kSize);
  ShowOn(before);
  BGR_SETTITLE(graph_, "Year 1959");
  ShowOn(retitled);
  EXPECT_EQ(Click({200, 10}).kind, BGR_PART_TITLE);
  BGR_UPDATEGRAPH(graph_, repainted.dc());
  ShowOn(repainted);
  EXPECT_FALSE(retitled.SamePixelsAs(before));
  EXPECT_TRUE(retitled.SamePixelsAs(repainted));
}

TEST_F(Show, ANewAxisTitleIsShownAsAPaintWouldDrawIt) {
  for (const int16_t axis : {BGR_AXIS_CATEGORY, BGR_AXIS_VALUE}) {
    BGR_CREATETESTDATA(graph_);
    BGR_SETAXISLABEL(graph_, axis, "Year 1995");
    const Canvas before(kSize);
    const Canvas relabelled(kSize);
    const Canvas repainted(kSize);
    ShowOn(before);
    BGR_SETAXISLABEL(graph_, axis, "Year 1959");
    ShowOn(relabelled);
    BGR_UPDATEGRAPH(graph_, repainted.dc());
    ShowOn(repainted);
    EXPECT_FALSE(relabelled.SamePixelsAs(before)) << axis;
    EXPECT_TRUE(relabelled.SamePixelsAs(repainted)) << axis;
  }
}

TEST_F(Show, DirectDrawingAndTheClipboardEqualTheBitmap) {
  BGR_CREATETESTDATA(graph_);
  TurnTexts(BGR_TEXT_CATEGORY_TICKS, 450);
  TurnTexts(BGR_TEXT_VALUE_TICKS, 900);
  const Canvas shown({500, 350});
  const Canvas direct({500, 350});
  const gdi::Owned reference(gdi::CreateScreenDC());
  BGR_SHOWGRAPH(graph_, shown.dc(), 50, 20, kSize.width, kSize.height);
  BGR_SHOWGRAPHDIRECT(graph_, reference.get(), direct.dc(), 50, 20, kSize.width, kSize.height);
  EXPECT_TRUE(direct.SamePixelsAs(shown));
  // Drawing directly has to hand the context back with its origin where the caller had it.
  EXPECT_EQ(gdi::LPtoDP(direct.dc(), {}), Point{});

  ASSERT_EQ(BGR_CLIPBOARD(graph_), 0);
  const user::Clipboard clipboard;
  const Canvas pasted({500, 350});
  gdi::DrawBitmap(pasted.dc(), Rect::At({50, 20}, kSize), gdi::Owned(clipboard.GetBitmap()).get(),
                  Rect::At({}, kSize));
  EXPECT_TRUE(pasted.SamePixelsAs(shown));
  // The clipboard object above is still alive and holds the clipboard, so a second copy is
  // refused.
  EXPECT_EQ(BGR_CLIPBOARD(graph_), -2);
}

TEST_F(Show, TurnedLabelsStayInsideTheCallersClip) {
  BGR_CREATETESTDATA(graph_);
  TurnTexts(BGR_TEXT_CATEGORY_TICKS, 450);
  const Canvas canvas(kSize, kBlue);
  const Rect clip{0, 0, 200, 300};
  gdi::SelectClipRegion(canvas.dc(), gdi::Region(clip));
  BGR_SHOWGRAPHDIRECT(graph_, canvas.dc(), canvas.dc(), 0, 0, kSize.width, kSize.height);
  // The canvas starts blue so that the graph's own background counts as ink. The ink then has to
  // fill the clip exactly, and a label drawn outside it would widen the bounds.
  EXPECT_EQ(canvas.InkBounds(), clip);
}

TEST_F(Show, AMonochromeDeviceGetsHatches) {
  MakePlain(BGR_TYPE_COLUMN, {{100}});
  const Canvas canvas = Canvas::Monochrome(kSize);
  ShowOn(canvas);
  int black = 0;
  // One row of 64 pixels is sampled, from 180 to 243. A solid black fill would count 64 and an
  // empty one 0, so a count from 5 to 31 points to a pattern.
  for (int x = 180; x < 244; ++x) black += canvas.At(x, 150) == gdi::kBlack;
  EXPECT_GT(black, 4);
  EXPECT_LT(black, 32);
}

TEST_F(Show, AnySizeAndAnySettingsLeaveNoDrawingObjectBehind) {
  const Canvas canvas(kSize);
  const size_t objectsBefore = gdi::LiveObjectCount();
  // The fixed seed repeats the same sequence on each run. A draw added or removed inside the loop
  // changes the settings of the rounds after it.
  std::mt19937 random(13);
  const auto pick = [&](std::initializer_list<double> choices) {
    return choices.begin()[random() % choices.size()];
  };
  const auto code = [&](unsigned count) { return static_cast<int16_t>(random() % count); };

  for (int round = 0; round < 300; ++round) {
    std::vector<std::vector<double>> data(code(4));
    for (std::vector<double>& values : data) {
      values.resize(code(5));
      // With 1e308 and -1e308 in one graph the span between them exceeds the largest double, so
      // scaling has to cope with an infinite range.
      for (double& value : values) value = pick({kNull, 0, 1, 30, -40, 1e308, -1e308, 1e-300});
    }
    MakePlain(code(17), data);
    BGR_SETSERIESOVERLAY(graph_, code(4), 1);
    BGR_SETITEMPIEEXPLODEPERCENT(graph_, 1, 1, code(500));
    BGR_SETLEGEND(graph_, code(6));
    BGR_SETGAP(graph_, code(999));
    BGR_SETDEPTH(graph_, code(500));
    BGR_SETELEVATION(graph_, code(181) - 90);
    BGR_SETROTATION(graph_, code(181) - 90);
    BGR_SET3DOBJECTS(graph_, code(2));
    BGR_SETCOLOR(graph_, random());
    const int16_t axis = code(3);
    BGR_SETAXISAUTOSCALE(graph_, axis, code(2));
    BGR_SETAXISSCALETYPE(graph_, axis, code(3));
    BGR_SETAXISMINORDIVS(graph_, axis, code(12));
    BGR_SETAXISMINORGRIDLINE(graph_, axis, code(6));
    BGR_SETAXISDROPLINES(graph_, axis, code(6));
    TurnTexts(code(10), code(3600));
    // Sizes of -5 and 0 leave nothing to draw but still have to return 0.
    const auto side = [&] { return static_cast<int32_t>(pick({-5, 0, 1, 20, 60, 150, 300, 300})); };
    ASSERT_EQ(BGR_SHOWGRAPH(graph_, canvas.dc(), 0, 0, side(), side()), 0);
    Click({code(300), code(300)});
    // The graph may keep some objects between shows, hence the allowance of 50. The exact
    // comparison has to wait until the graph is destroyed.
    ASSERT_LT(gdi::LiveObjectCount(), objectsBefore + 50);
  }
  BGR_DESTROYGRAPH(std::exchange(graph_, nullptr));
  EXPECT_EQ(gdi::LiveObjectCount(), objectsBefore);
}

}  // namespace
}  // namespace kxchart::test
