/*
 * Checks that measured text and drawn text agree. A whole line has to match its characters drawn
 * one at a time, the cell behind the text has to match the extent at several angles and
 * alignments, and underlines have to be as long as the measured width. Font heights, fallback
 * faces and fixed pitch are checked through the metrics of the selected font.
 */
#include "gdi/text.h"

#include <gtest/gtest.h>

#include <clocale>

#include "tests/support/canvas.h"

namespace gdi {
namespace {

using support::Canvas;

// The font's handle is released on return while the font is still selected. It serves the context
// until another replaces it, so callers have nothing to keep.
void Use(const Canvas& canvas, const LOGFONT& description) {
  const Owned font(CreateFontIndirect(description));
  SelectObject(canvas.dc(), font.get());
}

TEST(Text, ALineDrawsAsItsCharactersDoAtTheirMeasuredWidths) {
  // Pairs such as "AV" and "fi" would shift or merge if a line were kerned or used ligatures, and
  // would then no longer match single characters set at their own widths.
  constexpr std::string_view kText = "AVATAR To fi \xE9\x80 Wj";
  for (const char* face : {"Times New Roman", "Arial", "fixedsys"}) {
    Canvas whole({300, 30});
    Canvas pieces({300, 30});
    for (const Canvas* canvas : {&whole, &pieces}) {
      Use(*canvas, MakeLogFont(face, -17));
      // An opaque cell would wipe out what the character before it draws beyond its own width.
      SetBkMode(canvas->dc(), BkMode::Transparent);
    }
    TextOut(whole.dc(), {3, 3}, kText);
    int x = 3;
    for (const char character : kText) {
      TextOut(pieces.dc(), {x, 3}, {&character, 1});
      x += GetFontMetrics(pieces.dc())->Width(character);
    }
    EXPECT_TRUE(whole.SamePixelsAs(pieces)) << face;
    EXPECT_EQ(x - 3, GetTextExtent(whole.dc(), kText).width);
    EXPECT_NEAR(whole.InkBounds().right, x, 4);
  }
}

TEST(Text, HeightsAndFacesMapAsDescribed) {
  Canvas canvas({1, 1});
  Use(canvas, MakeLogFont("Arial", 40));
  // A positive height is that of the whole cell; a negative one leaves out the internal leading.
  EXPECT_NEAR(GetTextMetrics(canvas.dc()).height, 40, 1);
  Use(canvas, MakeLogFont("Arial", -40));
  const TextMetrics metrics = GetTextMetrics(canvas.dc());
  EXPECT_EQ(metrics.height - metrics.internalLeading, 40);
  EXPECT_LT(GetFontMetrics(canvas.dc())->Width('i'), metrics.averageCharWidth);

  LOGFONT unknown = MakeLogFont("No Such Face", -40);
  unknown.lfPitchAndFamily = kFixedPitch;
  for (const LOGFONT& fixed : {MakeLogFont("FIXEDSYS", -40), unknown}) {
    Use(canvas, fixed);
    // With a fixed pitch even the narrow 'i' is as wide as the widest character. That must hold
    // for an unknown face too, when the description asks for it.
    EXPECT_EQ(GetFontMetrics(canvas.dc())->Width('i'), GetTextMetrics(canvas.dc()).maxCharWidth);
  }
  // Starting a Qt application can take the locale from the environment, which would change how
  // numbers are read and written.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(Text, TheOpaqueCellTurnsAboutTheAlignedPoint) {
  Canvas probe({1, 1});
  LOGFONT font = MakeLogFont("Arial", -20);
  Use(probe, font);
  const auto [width, height] = GetTextExtent(probe.dc(), " Hello ");
  const int ascent = GetTextMetrics(probe.dc()).ascent;
  using enum HorizontalAlign;
  using enum VerticalAlign;
  const struct {
    int16_t escapement;
    TextAlign align;
    Rect cell;
  } cases[] = {
      {0, {Left, Top}, {0, 0, width, height}},
      {0, {Right, Bottom}, {-width, -height, 0, 0}},
      {0, {Center, Baseline}, Rect::At({-width / 2, -ascent}, {width, height})},
      {900, {Left, Top}, {0, -width, height, 0}},
      {1800, {Left, Top}, {-width, -height, 0, 0}},
      {2700, {Right, Bottom}, {0, -width, height, 0}},
  };
  // Angles are in tenths of a degree, counterclockwise. At 900 the text runs upwards, so the cell
  // is height wide and width tall, above and to the right of the point.
  for (const auto& [escapement, align, cell] : cases) {
    Canvas canvas({200, 200});
    font.lfEscapement = escapement;
    Use(canvas, font);
    // A background that is not white counts as ink, so the ink bounds show the whole cell and not
    // just the letters.
    SetBkColor(canvas.dc(), kLightGray);
    SetTextAlign(canvas.dc(), align);
    TextOut(canvas.dc(), {100, 100}, " Hello ");
    EXPECT_EQ(canvas.InkBounds(), cell.Moved(100, 100)) << escapement;
    EXPECT_GT(canvas.Count(kBlack), 0);
  }
}

TEST(Text, UnderlineAndStrikeOutSpanTheMeasuredWidth) {
  Canvas canvas({60, 30});
  LOGFONT font = MakeLogFont("Times New Roman", -14);
  font.lfUnderline = font.lfStrikeOut = 1;
  Use(canvas, font);
  TextOut(canvas.dc(), {0, 0}, "     ");
  const Size extent = GetTextExtent(canvas.dc(), "     ");
  // Spaces leave no ink of their own, so the black pixels are those of two lines, each one pixel
  // thick.
  EXPECT_EQ(canvas.Count(kBlack), 2 * extent.width);
  EXPECT_LE(canvas.InkBounds().bottom, extent.height);
}

}  // namespace
}  // namespace gdi
