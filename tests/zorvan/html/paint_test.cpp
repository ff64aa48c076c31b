/*
 * Paints pages on a recording context, or on a canvas where pixels matter, and compares positions,
 * fonts and colours with exact numbers. Layout and painting leave positions in the page, and the
 * hit tests, the placing of controls and the search for fragments read them together with the
 * view's scroll position. So a test paints before it asks where something is. The default window
 * is 624 by 400, and content starts 12 from its left and top edges.
 */
#include <gmock/gmock.h>

#include "tests/support/bmp_file.h"
#include "tests/support/canvas.h"
#include "tests/zorvan/html/shown_page.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/hit_test.h"

namespace zorvan {
namespace {

using gdi::Point;
using gdi::Rect;
using support::Canvas;

std::string LinkAt(const ShownPage& shown, Point point) {
  // Address and fragment are joined by a bar, so that an expected value shows which of the two a
  // hit supplied.
  const auto hit = HitTestAnchor(point, shown.page, shown.view);
  return hit ? hit->address + '|' + hit->fragment : "none";
}

TEST(Painting, TextTakesTheStylesAndColoursInForce) {
  ShownPage shown(
      "<body text=#010203 link=#040506><em>em</em><a href=x><b>link</b></a><a name=n>target</a>"
      "<kbd>key</kbd><font size=-3>small");
  shown.Paint();
  EXPECT_TRUE(shown.dc.Text("em").font.lfItalic);
  EXPECT_EQ(shown.dc.Text("em").font.lfWeight, gdi::kNormalWeight);
  const gdi::DrawString link = shown.dc.Text("link");
  EXPECT_TRUE(link.font.lfUnderline && link.font.lfWeight == gdi::kBoldWeight);
  EXPECT_EQ(link.color, gdi::Rgb(4, 5, 6));
  EXPECT_FALSE(link.background);
  // An anchor with just a name is a target, not a link, and keeps the look of plain text.
  EXPECT_FALSE(shown.dc.Text("target").font.lfUnderline);
  EXPECT_EQ(shown.dc.Text("target").color, gdi::Rgb(1, 2, 3));
  EXPECT_EQ(gdi::FaceName(shown.dc.Text("key").font), "fixedsys");
  EXPECT_EQ(shown.dc.Text("small").font.lfHeight, -16);
  // Smaller text is set 4 below the top of its line, not level with taller text.
  EXPECT_EQ(shown.At("small").y, 12 + 4);
}

TEST(Painting, UnclosedTagsDoNotRestyleTheNextPaint) {
  ShownPage shown("first<center><form><b><i>last");
  // The second paint is the one that counts: the centring, bold and italic still open at the end
  // of the first must not reach "first".
  shown.Paint().Paint();
  EXPECT_EQ(shown.At("first"), (Point{12, 12}));
  EXPECT_EQ(shown.dc.Text("first").font.lfWeight, gdi::kNormalWeight);
  EXPECT_EQ(shown.At("last"), (Point{(624 - 44) / 2, 35}));
}

TEST(Painting, ListsHaveDiscsSquaresAndNumbers) {
  ShownPage shown(
      "<ul><li>a<ul><li>b<ul><li>c</ul></ul></ul><ol><li><ol><li><li><ol><li><li><li>d");
  shown.Paint();
  const auto discs = shown.dc.All<gdi::DrawEllipse>();
  // Levels alternate: a disc, a hollow square, and a disc again at the third level.
  ASSERT_EQ(discs.size(), 2U);
  EXPECT_EQ(discs[0].box, (Rect{31, 19, 39, 27}));
  EXPECT_EQ(discs[0].fill->color, gdi::kBlack);
  const auto squares = shown.dc.All<gdi::DrawPolygon>();
  ASSERT_EQ(squares.size(), 1U);
  EXPECT_EQ(gdi::Region(squares[0].corners).Bounds(), (Rect{71, 42, 79, 50}));
  EXPECT_FALSE(squares[0].fill);
  // The number starts 22 to the left of the third indent of 120. Its seven characters take 70 and
  // a blank takes 10 before the item's text.
  EXPECT_EQ(shown.At("1.2.3. ").x, 12 + 120 - 22);
  EXPECT_EQ(shown.At("d").x, 12 + 120 - 22 + 70 + 10);
}

TEST(Painting, ARuleIsAGroove) {
  ShownPage shown("a<hr>b");
  const auto lines = shown.Paint().dc.All<gdi::DrawLines>();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_THAT(lines[0].points, testing::ElementsAre(Point{12, 41}, Point{612, 41}));
  // The second line lies two pixels below the first and is white, which gives the rule its sunken
  // look.
  EXPECT_EQ(std::tie(lines[1].points[0].y, lines[1].stroke.color), std::tuple(43, gdi::kWhite));
  EXPECT_EQ(shown.At("b").y, 52);
}

TEST(Painting, ImagesAlignWithTheTextBesideThem) {
  for (const auto& [align, textTop] : {std::pair{"top", 15}, {"middle", 27}, {"bottom", 42}}) {
    ShownPage shown(std::string("a<img src=30x50 align=") + align + ">");
    shown.Paint();
    // The line is 53 high and the text 23, so text at the bottom starts 30 below the line's top at
    // 12, and text in the middle 15 below it.
    EXPECT_EQ(shown.At("a").y, textTop) << align;
    EXPECT_EQ(shown.dc.All<gdi::DrawPixels>().at(0).area,
              Rect::At({22, std::min(textTop, align[0] == 't' ? 15 : 12)}, {30, 50}));
  }
}

TEST(Painting, ACentredImageWiderThanTheWindowKeepsItsLeftEdgeInReach) {
  ShownPage shown("<center><img src=900x10>");
  // Centring 900 in 624 would put the left edge at -138, where no scrolling could bring it into
  // view.
  EXPECT_EQ(shown.Paint().dc.All<gdi::DrawPixels>().at(0).area.left, 0);
}

TEST(Painting, ALineThatWrapsDifferentlyLeavesTheRestOfThePageInOrder) {
  // Measured bold it takes two lines; painted italic, one.
  ShownPage shown("<em>aaaa bbbbb</em><br><img src=30x50>c<br><center>d", {124, 400});
  shown.Paint();
  // In bold the ten characters take 120 of the 100 available, in italic they fit. What follows
  // must go by the single line as painted, so the image line starts at 12 + 23 = 35.
  EXPECT_EQ(shown.At("c").y, 35 + 30);
  EXPECT_EQ(shown.At("d"), (Point{57, 35 + 53}));
}

TEST(Painting, TheBackgroundIsFilledUnlessItIsTheDefault) {
  EXPECT_TRUE(ShownPage("<body bgcolor=#C0C0C0>").Paint().dc.Operations().empty());
  ShownPage shown("<body bgcolor=#FFFFFF>");
  // The fill reaches two pixels beyond the window on each side.
  EXPECT_EQ(shown.Paint().dc.All<gdi::FillArea>().at(0).area, (Rect{-2, -2, 626, 402}));
}

TEST(Painting, ControlsFollowTheirFieldsAndTheScrollPosition) {
  ShownPage shown(
      "<form action=a><input size=10><input type=hidden><input type=checkbox><br>"
      "<textarea rows=2 cols=10></textarea><br><select name=s></select>");
  shown.Paint().view.m_scrollY = 10;
  std::vector<Rect> rects;
  for (const auto& placement : PlaceControls(shown.page, shown.view)) {
    rects.push_back(placement.rect);
  }
  // The hidden field has no rectangle, and all tops are 10 higher for the scrolling.
  EXPECT_THAT(rects, testing::ElementsAre(Rect{16, 3, 126, 31}, Rect{126, 15, 143, 32},
                                          Rect{16, 41, 92, 99}, Rect{16, 111, 212, 256}));
}

TEST(HitTests, AWrappedLinkIsHitInTwoHalves) {
  ShownPage shown("aaaa<a href=p#f>bb cccc</a> d", {124, 400});
  shown.Paint();
  // For a wrapped link, left is where it starts on the first line and right is where it ends on
  // the last. Both are 52 here, so the rectangle has no width and cannot be tested like an
  // ordinary one.
  EXPECT_EQ(shown.page.m_anchors[0].rect, (Rect{52, 12, 52, 58}));
  // On the first line the link covers what is right of its start, on the last line what is left of
  // its end.
  EXPECT_EQ(LinkAt(shown, {123, 20}), "p|#f");
  EXPECT_EQ(LinkAt(shown, {13, 50}), "p|#f");
  for (const Point miss : {Point{52, 20}, {12, 50}, {52, 50}}) {
    EXPECT_EQ(LinkAt(shown, miss), "none");
  }

  // In the wider window the link fits on one line after the repaint, so the space to its right no
  // longer belongs to it.
  shown.view.m_drawArea.right = 624;
  EXPECT_EQ(LinkAt(shown.Paint(), {400, 20}), "none");
}

TEST(HitTests, ALinkedImageIsFramedAndHitWhereverItLands) {
  // Neither image fits beside the six letters, which leave 40 of the 100: both go to the next
  // line, at y 35, the second though it is wider than the window.
  for (const int width : {60, 300}) {
    ShownPage shown("aaaaaa<a href=map><img src=" + std::to_string(width) + "x80 ismap></a>",
                    {124, 400});
    shown.Paint();
    const Rect box = Rect::At({12, 35}, {width, 80});
    const gdi::DrawPolygon frame = shown.dc.All<gdi::DrawPolygon>().at(0);
    EXPECT_EQ(gdi::Region(frame.corners).Bounds(), box);
    EXPECT_EQ(std::tie(frame.stroke.width, frame.stroke.color), std::tuple(2, gdi::Rgb(0, 0, 255)));
    EXPECT_EQ(LinkAt(shown, {box.right - 1, box.bottom - 1}), "map|");
    shown.view.m_scrollY = 30;
    // The result is relative to the image: 85 in the window plus 30 scrolled, less the image's top
    // at 35, is 80. The right and bottom edges still count as hits.
    EXPECT_EQ(HitTestImage({box.right, 85}, shown.page, shown.view), (Point{width, 80}));
    EXPECT_FALSE(HitTestImage({11, 40}, shown.page, shown.view));
  }
}

TEST(HitTests, AnchorsFarDownInTablesCanBeFoundAndFollowed) {
  ShownPage shown("<table>" + Repeat("<tr><td>row", 3000) +
                  "<tr><td><a name=end>name</a><td><a href=#top>link</a></table>");
  shown.Paint();
  // Painting must skip the rows outside the window; drawing all 3000 would record thousands of
  // operations.
  EXPECT_LT(shown.dc.Operations().size(), 30U);
  // Names of fragments are matched with their case.
  EXPECT_FALSE(FindFragment("#End", shown.page, shown.view));
  shown.view.m_scrollY = FindFragment("#end", shown.page, shown.view).value();
  EXPECT_EQ(shown.view.m_scrollY, 3000 * 33 + 7);
  EXPECT_EQ(LinkAt(shown, {25, 20}), "none");
  EXPECT_EQ(LinkAt(shown, {80, 20}), "#top|");
}

TEST(Painting, PartialPaintsGiveThePixelsOfAFullOne) {
  constexpr gdi::Size kWindow{420, 240};
  const std::string rich = RichPage();
  ShownPage shown(rich + "<table border><td>" + rich + "<td>side</table>" + rich, kWindow);
  shown.page.m_backgroundImage = std::make_shared<DibImage>();
  // A tile of 3 by 2 pixels with an uneven pattern shows up a background that starts at the wrong
  // offset in a strip.
  shown.page.m_backgroundImage->LoadFromMemory(support::BmpFile{
      {3, 2},
      1,
      {gdi::kWhite, gdi::kLightGray},
      {"\x80\0\0\0\x40\0\0\0", 8}}.Bytes());
  const int height = shown.Layout(Canvas(kWindow).dc()).height;
  for (int scroll = 0; scroll < height; scroll += 173) {
    shown.view.m_scrollX = scroll % 7;
    shown.view.m_scrollY = scroll;
    const Canvas full(kWindow);
    shown.view.m_fullPaint = true;
    LayoutAndPaint(full.dc(), shown.page, shown.view, full.Area());

    const Canvas strips(kWindow);
    shown.view.m_fullPaint = false;
    for (int top = 0; top < kWindow.height; top += 31) {
      const Rect strip{0, top, kWindow.width, top + 31};
      // The clip region confines drawing to the strip, so content that crosses its edge has to be
      // completed by the neighbouring strips.
      gdi::SelectClipRegion(strips.dc(), gdi::Region(strip));
      LayoutAndPaint(strips.dc(), shown.page, shown.view, strip);
    }
    ASSERT_TRUE(strips.SamePixelsAs(full)) << "scrolled by " << scroll;
  }
}

TEST(Painting, LeavesTheContextAsItWas) {
  ShownPage shown(RichPage());
  shown.Paint();
  // Counting starts after a first paint, so objects that are made once and kept do not look like a
  // leak.
  const size_t objects = gdi::LiveObjectCount();
  shown.Paint();
  EXPECT_EQ(gdi::LiveObjectCount(), objects);
  // SelectObject returns the object it replaces, so this shows that the system font was back in
  // place. SetBkMode below tells the former mode in the same way.
  EXPECT_EQ(gdi::SelectObject(shown.dc.get(), gdi::SystemFont()), gdi::SystemFont());
  EXPECT_EQ(gdi::SetBkMode(shown.dc.get(), gdi::BkMode::Opaque), gdi::BkMode::Opaque);
}

}  // namespace
}  // namespace zorvan
