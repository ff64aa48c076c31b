/*
 * Draws bitmaps and decoded BMP files on small canvases and compares the outcome as text, where
 * '#' is black, 'o' is red and '.' is the white or gray ground. The first tests cover raster
 * operations, copies, monochrome bitmaps and PNG files. The DIB tests share one table of
 * encodings: each entry has to decode to the same picture, and each is then cut short, given false
 * sizes and damaged at random.
 */
#include "gdi/bitmap.h"

#include <gtest/gtest.h>

#include <array>

#include "gdi/dib.h"
#include "gdi/text.h"
#include "platform/os/gdi/qt/bridge.h"
#include "tests/support/bmp_file.h"
#include "tests/support/canvas.h"
#include "tests/support/mutator.h"
#include "tests/support/temp_folder.h"

namespace gdi {
namespace {

using namespace std::string_literals;
using support::BmpFile;
using support::Canvas;

constexpr COLORREF kRed = Rgb(255, 0, 0);

// Gives "refused" when no bitmap comes out, so that tests can compare a failure and a picture in
// the same way.
std::string SketchOf(std::string_view bmpFile) {
  const Owned bitmap(CreateDibBitmap(bmpFile));
  if (!bitmap) return "refused";
  const Canvas canvas(GetBitmapInfo(bitmap.get())->size);
  DrawBitmap(canvas.dc(), canvas.Area(), bitmap.get(), canvas.Area());
  return canvas.Sketch();
}

TEST(Bitmaps, AMaskAndAPaintLeaveASymbolWithClearSurroundings) {
  const Owned symbol(CreateMonochromeBitmap({2, 2}, std::array<uint8_t, 2>{0x40, 0x80}));
  const Owned source(CreateCompatibleDC(nullptr));
  SelectObject(source.get(), symbol.get());
  Canvas canvas({5, 4}, kGray);
  StretchBlt(canvas.dc(), {0, 0, 4, 4}, source.get(), {0, 0, 2, 2}, RasterOp::SrcAnd);
  // The first pass blackened the symbol's shape and left the gray around it. Now the shape is
  // painted red, and the black of its surroundings, combined by OR, changes nothing. Two source
  // pixels, each stretched to 2 by 2, give the 8 red ones counted below.
  SetTextColor(canvas.dc(), kRed);
  SetBkColor(canvas.dc(), kBlack);
  StretchBlt(canvas.dc(), {0, 0, 4, 4}, source.get(), {0, 0, 2, 2}, RasterOp::SrcPaint);
  EXPECT_EQ(canvas.Sketch(),
            "oo...\n"
            "oo...\n"
            "..oo.\n"
            "..oo.\n");
  EXPECT_EQ(canvas.Count(kRed), 8);
}

TEST(Bitmaps, TransfersStayInsideTheSourceAndMayOverlap) {
  Canvas source({2, 1}, kBlack);
  Canvas canvas({6, 2});
  BitBlt(canvas.dc(), canvas.Area(), source.dc(), {-1, 0});
  EXPECT_EQ(canvas.Sketch(), ".##...\n......\n");
  // Source and target overlap by all but one column. Copying in place from left to right would
  // spread the white first pixel over the row and lose the black ones.
  BitBlt(canvas.dc(), {1, 0, 6, 1}, canvas.dc(), {0, 0});
  EXPECT_EQ(canvas.Sketch(), "..##..\n......\n");
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, {100'000, 100'000}), nullptr);
}

TEST(Bitmaps, AMonochromeBitmapHoldsOnlyBlackAndWhite) {
  const Canvas canvas = Canvas::Monochrome({60, 20});
  FillRect(canvas.dc(), {0, 0, 5, 5}, kRed);
  TextOut(canvas.dc(), {10, 0}, "Text");
  // The filled square covers 25 pixels, so a higher count needs ink from the text too.
  EXPECT_GT(canvas.Count(kBlack), 25);
  EXPECT_EQ(canvas.Count(kBlack) + canvas.Count(kWhite), 60 * 20);
  EXPECT_EQ(ReadDibInfo(GetDib(canvas.bitmap()))->bitsPerPixel, 1);
  EXPECT_EQ(SketchOf(GetDib(canvas.bitmap())), canvas.Sketch());
}

TEST(Bitmaps, SaveAsPng) {
  const support::TempFolder folder;
  const Canvas canvas({3, 2}, kRed);
  ASSERT_TRUE(SavePng(canvas.bitmap(), folder.Path("a.png")));
  EXPECT_EQ(QImage(folder.Path("a.png").c_str()), qt::ToImage(canvas.bitmap()));
  EXPECT_FALSE(SavePng(canvas.bitmap(), folder.Path("missing/a.png")));
}

const std::vector<COLORREF> kColors = {kWhite, kBlack, kRed};
// One picture in several encodings: rows run from the bottom up or, with a negative height, from
// the top down, and a trailing number selects a compression. A new entry must show the same
// picture, as one sketch serves for all.
const BmpFile kSamePicture[] = {
    {{3, 2}, 4, kColors, "\x00\x10\0\0\x12\x00\0\0"s},
    {{3, 2}, 8, kColors, "\0\0\1\0\1\2\0\0"s},
    {{3, -2}, 8, kColors, "\1\2\0\0\0\0\1\0"s},
    {{3, 2}, 24, {}, "\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0...\0\0\0\0\0\xFF\xFF\xFF\xFF..."s},
    {{3, 2}, 8, kColors, "\0\2\2\0\x09\1\0\0\0\3\1\2\0\0\0\1"s, 1},
    {{3, 2}, 4, kColors, "\0\3\x00\x10\0\0\2\x12\0\1"s, 2},
};

TEST(Dibs, EveryDepthAndCompressionDecodes) {
  for (const BmpFile& file : kSamePicture) {
    EXPECT_EQ(SketchOf(file.Bytes()), "#o.\n..#\n") << file.bitsPerPixel << file.compression;
  }
  EXPECT_EQ(SketchOf(BmpFile{{3, 1}, 1, {kWhite, kRed}, "\xA0\0\0\0"s}.Bytes()), "o.o\n");
}

TEST(Dibs, TruncatedAndLyingFilesAreRefused) {
  support::Mutator mutator(7);
  for (const BmpFile& file : kSamePicture) {
    const std::string bytes = file.Bytes();
    for (size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_FALSE(ReadDibInfo(bytes.substr(0, length))) << length;
    }
    // These are empty and negative sizes, one with far more pixels than the file has bytes for,
    // and a height whose sign cannot be turned within 32 bits.
    for (const Size size : {Size{0, 2}, {-3, 2}, {3, 0}, {8000, 8000}, {INT32_MAX, INT32_MIN}}) {
      BmpFile lying = file;
      lying.size = size;
      EXPECT_EQ(SketchOf(lying.Bytes()), "refused");
    }
    for (int round = 0; round < 500; ++round) {
      const std::string damaged = mutator.Mutate(bytes);
      // Random damage may leave a file valid, so no fixed outcome is expected. What must hold is
      // that the header check and the decoder agree.
      EXPECT_EQ(static_cast<bool>(Owned(CreateDibBitmap(damaged))),
                ReadDibInfo(damaged).has_value());
    }
  }
}

}  // namespace
}  // namespace gdi
