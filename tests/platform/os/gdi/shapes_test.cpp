/*
 * Pins down which pixels lines, outlines, fills and regions cover. Small canvases are compared as
 * text, with '#' for black, 'o' for red and '.' for white, or are measured by pixel counts and ink
 * bounds. The cases lie where rules differ: whether a last pixel or edge belongs to a shape, how
 * gaps in pens and hatches are treated, how crossing outlines are filled, and what happens to
 * coordinates at the limits of 32 bits.
 */
#include "gdi/shapes.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/canvas.h"

namespace gdi {
namespace {

using support::Canvas;

constexpr COLORREF kRed = Rgb(255, 0, 0);

TEST(Shapes, ThinLinesLeaveOutTheirLastPixelInEveryDirection) {
  // Each end is 4 pixels away along the longer axis, so a line that leaves out its last pixel has
  // 4 pixels whatever its slope.
  for (const Point end : {Point{8, 4}, {0, 4}, {4, 8}, {4, 0}, {8, 8}, {0, 0}, {0, 8}, {8, 6}}) {
    Canvas canvas({9, 9});
    Line(canvas.dc(), {4, 4}, end);
    EXPECT_EQ(canvas.At(4, 4), kBlack) << canvas.Sketch();
    EXPECT_EQ(canvas.At(end.x, end.y), kWhite) << canvas.Sketch();
    EXPECT_EQ(canvas.Count(kBlack), 4) << canvas.Sketch();
  }
  Canvas canvas({5, 4});
  Polyline(canvas.dc(), std::array<Point, 3>{{{0, 0}, {3, 0}, {3, 3}}});
  Line(canvas.dc(), {0, 2}, {1, 2});
  // A line that ends where it starts has nothing but its last pixel, so the bottom row stays
  // empty.
  Line(canvas.dc(), {1, 3}, {1, 3});
  EXPECT_EQ(canvas.Sketch(),
            "####.\n"
            "...#.\n"
            "#..#.\n"
            ".....\n");
}

TEST(Shapes, ThinOutlinesKeepEveryCorner) {
  const std::array<Point, 4> zigzag{{{1, 8}, {4, 1}, {7, 8}, {10, 1}}};
  // The fourth point is left out because it ends the open line and so is not drawn there. In the
  // closed shape every corner is followed by another edge.
  const auto corners = std::span(zigzag).first(3);
  const Canvas open({12, 10});
  const Canvas closed({12, 10});
  Polyline(open.dc(), zigzag);
  Polygon(closed.dc(), corners);
  for (const auto [x, y] : corners) {
    EXPECT_EQ(open.At(x, y), kBlack) << open.Sketch();
    EXPECT_EQ(closed.At(x, y), kBlack) << closed.Sketch();
  }
}

TEST(Shapes, DashesHaveClearGapsAndWidePensAreSolid) {
  Canvas canvas({24, 1});
  SetBkColor(canvas.dc(), kRed);
  const Owned dotted(CreatePen(PenStyle::Dot, 1, kBlack));
  SelectObject(canvas.dc(), dotted.get());
  Line(canvas.dc(), {0, 0}, {24, 0});
  // Half of the 24 pixels are dots. The gaps stay white, not red, so a pen does not use the
  // background colour even though the context is in its default mode.
  EXPECT_EQ(canvas.Count(kBlack), 12) << canvas.Sketch();
  EXPECT_EQ(canvas.Count(kWhite), 12);

  Canvas wide({24, 9});
  const Owned pen(CreatePen(PenStyle::Dot, 3, kBlack));
  SelectObject(wide.dc(), pen.get());
  // Both ends lie off the canvas, so the shape of the line's ends plays no part. A solid pen of
  // width 3 then fills rows 3 to 5 over all 24 columns.
  Line(wide.dc(), {-5, 4}, {30, 4});
  EXPECT_EQ(wide.InkBounds(), (Rect{0, 3, 24, 6}));
  EXPECT_EQ(wide.Count(kBlack), 3 * 24);
}

TEST(Shapes, RectanglesExcludeRightAndBottomWhilePolygonsIncludeTheirOutline) {
  Canvas canvas({17, 5});
  const Owned red(CreateSolidBrush(kRed));
  SelectObject(canvas.dc(), red.get());
  FillRect(canvas.dc(), {0, 0, 3, 3}, red.get());
  FrameRect(canvas.dc(), {4, 0, 7, 3}, red.get());
  Rectangle(canvas.dc(), {8, 0, 11, 3});
  // The same 3 by 3 box gives 4 by 4 pixels as a polygon, because the outline is drawn on the
  // right and bottom edges too.
  Polygon(canvas.dc(), Region(Rect{12, 0, 15, 3}).corners());
  EXPECT_EQ(canvas.Sketch(),
            "ooo.ooo.###.####.\n"
            "ooo.o.o.#o#.#oo#.\n"
            "ooo.ooo.###.#oo#.\n"
            "............####.\n"
            ".................\n");
}

TEST(Shapes, APolygonOfManyCornersFillsAsOneOfFew) {
  // It reaches over every side of the canvas.
  const std::array<Point, 5> star{{{20, -9}, {37, 48}, {-8, 14}, {49, 14}, {4, 48}}};
  std::vector<Point> repeated;
  // Each corner comes 200 times in a row, which makes 1000 corners and many edges of no length,
  // but the same shape.
  for (const Point corner : star) repeated.insert(repeated.end(), 200, corner);
  const Owned hatch(CreateHatchBrush(Hatch::DiagonalCross, kRed));
  const auto sketch = [&](std::span<const Point> corners) {
    const Canvas canvas({41, 41});
    const Selection selection(canvas.dc(), hatch.get());
    Polygon(canvas.dc(), corners);
    return canvas.Sketch();
  };
  EXPECT_EQ(sketch(repeated), sketch(star));
}

TEST(Shapes, PolygonsFillEvenOddButRegionsByWinding) {
  const std::array<Point, 5> star{{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}}};
  Canvas canvas({41, 41});
  const Owned red(CreateSolidBrush(kRed));
  SelectObject(canvas.dc(), red.get());
  Polygon(canvas.dc(), star);
  // The tip of the star is enclosed once and its middle twice. By the even-odd rule the middle
  // stays empty, while the region made from the same corners contains it.
  EXPECT_EQ(canvas.At(20, 10), kRed);
  EXPECT_EQ(canvas.At(20, 20), kWhite);

  const Region region(star);
  EXPECT_TRUE(region.Contains({20, 20}));
  EXPECT_FALSE(region.Contains({20, 36}));
  const Region box(Rect{2, 2, 6, 6});
  EXPECT_TRUE(box.Contains({2, 2}));
  // A rectangular region has its left and top edges but not its right and bottom ones.
  EXPECT_FALSE(box.Contains({6, 3}) || box.Contains({3, 6}) || box.Contains({1, 3}));

  const std::string before = canvas.Sketch();
  // Inversion flips each colour channel, so red becomes (0, 255, 255), and a second pass restores
  // the picture.
  InvertRegion(canvas.dc(), region);
  EXPECT_EQ(canvas.At(20, 20), kBlack);
  EXPECT_EQ(canvas.At(20, 10), Rgb(0, 255, 255));
  InvertRegion(canvas.dc(), region);
  EXPECT_EQ(canvas.Sketch(), before);
}

TEST(Shapes, HatchGapsFollowTheBackgroundMode) {
  const Owned hatch(CreateHatchBrush(Hatch::Vertical, kBlack));
  Canvas canvas({8, 2});
  SetBkColor(canvas.dc(), kRed);
  FillRect(canvas.dc(), {0, 0, 8, 1}, hatch.get());
  SetBkMode(canvas.dc(), BkMode::Transparent);
  FillRect(canvas.dc(), {0, 1, 8, 2}, hatch.get());
  // Both rows have the hatch line at x = 4. The opaque row fills the gaps with the background
  // colour, the transparent one leaves them alone.
  EXPECT_EQ(canvas.Sketch(),
            "oooo#ooo\n"
            "....#...\n");
}

TEST(Shapes, TheBlackModeMakesADiscOfAnEllipse) {
  Canvas canvas({12, 12});
  SetDrawMode(canvas.dc(), DrawMode::Black);
  Ellipse(canvas.dc(), {2, 2, 10, 10});
  EXPECT_EQ(canvas.InkBounds(), (Rect{2, 2, 10, 10}));
  // The inside is black as well, so the mode overrides the brush and not just the pen.
  EXPECT_EQ(canvas.At(6, 6), kBlack);
  EXPECT_EQ(canvas.At(2, 2), kWhite);
}

TEST(Shapes, FarCoordinatesStillDrawWhatIsInView) {
  Canvas canvas({4, 4});
  // The length of this line, and the width and height of the rectangle below, do not fit in 32
  // bits, so plain int arithmetic on them would overflow.
  Line(canvas.dc(), {1, INT32_MIN}, {1, INT32_MAX});
  EXPECT_EQ(canvas.InkBounds(), (Rect{1, 0, 2, 4}));
  FillRect(canvas.dc(), {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, kRed);
  EXPECT_EQ(canvas.Count(kRed), 16);
}

}  // namespace
}  // namespace gdi
