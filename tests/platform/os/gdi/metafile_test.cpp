/*
 * Records one drawing as a metafile, turns it into bytes and back, and compares the playback pixel
 * by pixel with the same drawing made directly. The damage test starts from the same bytes, cuts
 * or alters them, and expects either a refusal or a picture that plays.
 */
#include "gdi/metafile.h"

#include <gtest/gtest.h>

#include <array>

#include "gdi/text.h"
#include "tests/support/canvas.h"
#include "tests/support/mutator.h"

namespace gdi {
namespace {

using support::Canvas;

constexpr Size kFrame{80, 60};

// Several shapes reach past the 80 by 60 frame, which puts the bounds of a playback to the test.
// The small gray canvas is gone once it has been copied, so a recording has to keep its pixels.
void DrawEverything(HDC dc) {
  const Owned pen(CreatePen(PenStyle::Solid, 3, Rgb(0, 0, 255)));
  const Owned brush(CreateHatchBrush(Hatch::Cross, Rgb(255, 0, 0)));
  SelectObject(dc, pen.get());
  SelectObject(dc, brush.get());
  Line(dc, {0, 0}, {200, 50});
  Polygon(dc, std::array<Point, 3>{{{5, 20}, {30, 25}, {10, 50}}});
  Ellipse(dc, {40, 20, 70, 40});
  TextOut(dc, {20, 40}, "Note");
  BitBlt(dc, {60, 2, 64, 6}, Canvas({4, 4}, kGray).dc(), {});
  InvertRegion(dc, Region(Rect{0, 0, 9, 9}));
  SelectClipRegion(dc, Region(Rect{70, 50, 200, 200}));
  FillRect(dc, {0, 0, 200, 200}, kBlack);
}

std::string StoredPicture() {
  const HDC dc = CreateMetafileDC(kFrame);
  DrawEverything(dc);
  return GetMetafileBits(Owned(CloseMetafile(dc)).get());
}

TEST(Metafiles, AStoredPicturePlaysAsItWasDrawnAndStaysInItsBounds) {
  const size_t before = LiveObjectCount();
  const Owned picture(CreateMetafileFromBits(StoredPicture()));
  // Just the new picture is left: recording, closing and reading the bits leave no context, pen,
  // brush or first metafile behind.
  EXPECT_EQ(LiveObjectCount(), before + 1);
  const Canvas direct(kFrame);
  DrawEverything(direct.dc());
  const Canvas played(kFrame);
  ASSERT_TRUE(PlayMetafile(played.dc(), picture.get(), played.Area()));
  EXPECT_TRUE(played.SamePixelsAs(direct));

  const Canvas doubled({200, 200});
  const Rect bounds{10, 20, 170, 140};
  PlayMetafile(doubled.dc(), picture.get(), bounds);
  EXPECT_EQ(doubled.InkBounds(), bounds);
  // The bounds are 160 by 120, twice the frame, so the middle of the gray square at (62, 4) lands
  // on (134, 28).
  EXPECT_EQ(doubled.At(10 + 2 * 62, 20 + 2 * 4), kGray);
  FillRect(doubled.dc(), doubled.Area(), kGray);
  // This point lies outside the bounds, so the playback's clipping has not stayed behind in the
  // context.
  EXPECT_EQ(doubled.At(0, 0), kGray);
}

TEST(Metafiles, DamagedBytesAreRefusedOrPlaySafely) {
  const std::string bits = StoredPicture();
  for (size_t length = 0; length < bits.size(); ++length) {
    EXPECT_EQ(CreateMetafileFromBits(bits.substr(0, length)), nullptr) << length;
  }
  const Canvas canvas(kFrame);
  support::Mutator mutator(3);
  for (int round = 0; round < 2000; ++round) {
    const Owned picture(CreateMetafileFromBits(mutator.Mutate(bits)));
    // A refused picture is a null handle, and playing that must report false.
    EXPECT_EQ(PlayMetafile(canvas.dc(), picture.get(), canvas.Area()), static_cast<bool>(picture));
  }
}

}  // namespace
}  // namespace gdi
