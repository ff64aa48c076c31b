/*
 * Checks that a point on a drawn graph leads back to the right part, at two levels of detail.
 * Click gives the exact part with its series and item, while PainterKindAt gives the larger part
 * that contains it, such as the whole legend. The points come from the recorded drawing, so Record
 * has to run before they are computed. The window test draws real pixels instead and checks where
 * a part is inverted.
 */
#include "kernel/scope.h"
#include "tests/kxchart/render/drawn_graph.h"
#include "user/paint.h"
#include "user/window.h"

namespace kxchart::test {
namespace {

class HitTest : public DrawnGraph {
 protected:
  int PainterKindAt(Point at) const {
    const POINT point{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)};
    int16_t kind = BGR_PART_NONE;
    BGR_GETPAINTEROBJECT(graph_, &point, &kind);
    return kind;
  }
};

TEST_F(HitTest, NamesEachPartOfAColumnGraph) {
  // Nothing has been drawn yet, so there is nothing to hit.
  EXPECT_EQ(Click({200, 150}), Clicked{});

  MakePlain(BGR_TYPE_COLUMN, {{50, 60, 70}, {20, 30, 40}});
  BGR_SETTITLE(graph_, "Sales");
  BGR_SETAXISLABEL(graph_, BGR_AXIS_CATEGORY, "Month");
  BGR_SETLEGEND(graph_, BGR_LEGEND_BOTTOM);
  BGR_SETAXISMAJORGRIDLINE(graph_, BGR_AXIS_CATEGORY, BGR_LINE_SOLID);
  Record();
  for (int item = 1; item <= 3; ++item) {
    EXPECT_EQ(Click(CenterOf(BoxesIn(kRed).at(item - 1))), (Clicked{BGR_PART_ITEM, 1, item}));
    EXPECT_EQ(Click(CenterOf(BoxesIn(kGreen).at(item - 1))), (Clicked{BGR_PART_ITEM, 2, item}));
  }
  // A label's recorded position is at its top, so 8 further down is inside the text. From there,
  // 20 more reaches the axis title, and 30 to the right falls between two labels, where the axis
  // itself is hit.
  const Point label{PositionOf("B").x, PositionOf("B").y + 8};
  EXPECT_EQ(Click(PositionOf("Sales")).kind, BGR_PART_TITLE);
  EXPECT_EQ(Click({label.x, label.y + 20}).kind, BGR_PART_CATEGORY_LABEL);
  EXPECT_EQ(Click(label), (Clicked{BGR_PART_CATEGORY, 0, 2}));
  EXPECT_EQ(PainterKindAt(label), BGR_PART_CATEGORY_AXIS);
  EXPECT_EQ(Click({label.x + 30, label.y}), Clicked{BGR_PART_CATEGORY_AXIS});
  // This point is inside the legend's box but beside its entries, so no series is named.
  EXPECT_EQ(Click({25, 270}), Clicked{BGR_PART_LEGEND});
  EXPECT_EQ(Click(PositionOf("S2")), (Clicked{BGR_PART_SERIES, 2, 0}));
  EXPECT_EQ(PainterKindAt(PositionOf("S2")), BGR_PART_LEGEND);
  EXPECT_EQ(Click({60, 60}), Clicked{});
}

TEST_F(HitTest, ForgetsWhatHasBeenDestroyedSinceThePaint) {
  MakePlain(BGR_TYPE_COLUMN, {{50, 50}, {50, 50}});
  Record();
  // Numbers close up after a removal: the green series was 2 and is 1 from here on, so the next
  // call deletes the second green item. The recording still shows the old boxes, and clicks in
  // them must give today's numbers, or nothing for what is gone.
  BGR_DESTROYSERIES(graph_, 1);
  BGR_DELETEITEM(graph_, 1, 2);
  EXPECT_EQ(Click(CenterOf(BoxesIn(kRed).at(0))), Clicked{});
  EXPECT_EQ(Click(CenterOf(BoxesIn(kGreen).at(0))), (Clicked{BGR_PART_ITEM, 1, 1}));
  EXPECT_EQ(Click(CenterOf(BoxesIn(kGreen).at(1))), Clicked{});
}

TEST_F(HitTest, FollowsTheProjectedBandsOfA3DGraph) {
  MakePlain(BGR_TYPE_BAR_3D, {{50, 50}});
  for (const int angle : {20, -20}) {
    BGR_SETELEVATION(graph_, angle);
    BGR_SETROTATION(graph_, -angle);
    Record();
    // Reversing both angles moves the axes to the opposite sides of the graph, so the step away
    // from the plot changes its sign. At elevation 20 it goes down from the value labels and left
    // from the category labels.
    const int outward = angle > 0 ? 4 : -4;
    const Point value =
        CenterOf({PositionOf("25").x, PositionOf("25").y, PositionOf("50").x, PositionOf("50").y});
    const Point category =
        CenterOf({PositionOf("A").x, PositionOf("A").y, PositionOf("B").x, PositionOf("B").y});
    EXPECT_EQ(Click({value.x, value.y + outward}), Clicked{BGR_PART_VALUE_AXIS});
    EXPECT_EQ(Click({category.x - outward, category.y}), Clicked{BGR_PART_CATEGORY_AXIS});
  }
}

TEST_F(HitTest, InvertsAPartWhereTheWindowShowsIt) {
  user::RegisterClass({.name = "graph host"});
  const HWND window = user::CreateWindow({.className = "graph host",
                                          .style = user::WS_POPUP | user::WS_VISIBLE,
                                          .rect = {0, 0, 500, 400}});
  // Declared before the device context, so it runs after that has been released, and also when the
  // test leaves early.
  const kernel::ScopeExit destroy([&] { user::DestroyWindow(window); });
  const user::WindowDC dc(window);
  BGR_CREATETESTDATA(graph_);
  BGR_SHOWGRAPH(graph_, dc.get(), 50, 20, kSize.width, kSize.height);

  // The legend's box starts at (20, 244) of the graph.
  EXPECT_EQ(BGR_INVERTPAINTEROBJECT(graph_, window, 50, 20, BGR_PART_LEGEND), 0);
  EXPECT_EQ(gdi::GetPixel(dc.get(), {72, 266}), gdi::kBlack);
  EXPECT_EQ(gdi::GetPixel(dc.get(), {68, 266}), gdi::kWhite);
  // Inverting twice restores the pixels, so the same call both marks a part and unmarks it.
  BGR_INVERTPAINTEROBJECT(graph_, window, 50, 20, BGR_PART_LEGEND);
  EXPECT_EQ(gdi::GetPixel(dc.get(), {72, 266}), gdi::kWhite);

  // The return value separates the kinds: a pie label is accepted with 0, while a series, which
  // Click reports but which is no part on this level, gives -1.
  EXPECT_EQ(BGR_INVERTPAINTEROBJECT(graph_, window, 0, 0, BGR_PART_PIE_LABEL), 0);
  EXPECT_EQ(BGR_INVERTPAINTEROBJECT(graph_, window, 0, 0, BGR_PART_SERIES), -1);
}

TEST(PartNames, CoverTheCodesThatHaveOne) {
  EXPECT_STREQ(BGR_GETCLICKEDOBJECTTYPENAME(BGR_PART_VALUE_AXIS), "Value Axis");
  EXPECT_STREQ(BGR_GETCLICKEDOBJECTTYPENAME(BGR_PART_OWNER), "Owner");
  EXPECT_STREQ(BGR_GETCLICKEDOBJECTTYPENAME(BGR_PART_PIE_LABEL), "Display Definition");
  // A code without a name gives a null pointer, not an empty string, so callers have to check
  // before printing.
  for (const int16_t code : {-1, 16, 49, 54}) {
    EXPECT_EQ(BGR_GETCLICKEDOBJECTTYPENAME(code), nullptr);
  }
}

}  // namespace
}  // namespace kxchart::test
