/*
 * Builds small BMP files in memory, feeds them to pictures through files, streams and raw bytes,
 * and checks the result by saving, drawing on a canvas or querying GDI. Corners supplies the
 * common test picture, whose two marked pixels reveal flips, shifts and wrong clipping. The
 * palette behind SharedPalette is shared by the whole process, so a test that looks at its entries
 * empties it first. The last test goes through OpenImageDocument instead, from a file's extension
 * to the image on a page.
 */
#include "zorvan/html/dib.h"

#include <gmock/gmock.h>

#include <sstream>

#include "kernel/dos_path.h"
#include "kernel/file.h"
#include "tests/support/bmp_file.h"
#include "tests/support/canvas.h"
#include "tests/support/temp_folder.h"
#include "zorvan/html/reader.h"

namespace zorvan {
namespace {

using namespace std::string_literals;
using support::BmpFile;
using support::Canvas;

constexpr COLORREF kRed = gdi::Rgb(255, 0, 0);

/// A black pixel at the top left, and a red one at the bottom right.
DibImage Corners(int side) {
  // BMP rows are padded to a multiple of four bytes: a side of 5 takes 8 bytes a row, a side of 10
  // takes 12.
  const auto stride = static_cast<size_t>((side + 3) / 4 * 4);
  std::string pixels(stride * static_cast<size_t>(side), 0);
  // BMP rows are stored from the bottom up, so the first row in memory is the lowest and its last
  // pixel is the bottom right corner.
  pixels[static_cast<size_t>(side - 1)] = 2;
  pixels[pixels.size() - stride] = 1;
  DibImage image;
  image.LoadFromMemory(BmpFile{{side, side}, 8, {gdi::kWhite, gdi::kBlack, kRed}, pixels}.Bytes());
  return image;
}

TEST(Dibs, EveryDepthLoadsAndSavesUnchanged) {
  const std::vector colors{kRed, gdi::kBlack};
  const support::TempFolder folder;
  for (const BmpFile& file :
       {BmpFile{{1, 1}, 1, colors, "\0\0\0\0"s}, BmpFile{{1, 1}, 4, colors, "\0\0\0\0"s},
        BmpFile{{1, 1}, 8, colors, "\0\0\0\0"s}, BmpFile{{1, 1}, 24, {}, "\0\0\xFF\0"s},
        BmpFile{{1, 1}, 8, colors, "\1\0\0\0\0\1"s, 1}}) {
    DibImage image;
    // The extra bytes after the file must be ignored on loading and must not come back when the
    // picture is saved.
    ASSERT_TRUE(image.Load(folder.Write("in.bmp", file.Bytes() + "trailing")));
    EXPECT_EQ(image.GetColorCount(), std::ssize(file.colors));
    // The base class counts the full table of the depth, 256 for 8 bits, while DibImage counts the
    // two colours that the file really holds.
    EXPECT_EQ(image.SharedDib::GetColorCount(), file.colors.empty() ? 0 : 1 << file.bitsPerPixel);
    EXPECT_EQ(gdi::GetPixel(image.MakeBitmap(), {0, 0}), kRed);
    ASSERT_TRUE(image.Save(folder.Path("out.bmp")));
    EXPECT_EQ(folder.Read("out.bmp"), file.Bytes());
  }
}

TEST(Dibs, FailuresLeaveAnEmptyPictureThatIsSafeToUse) {
  DibImage image = Corners(2);
  EXPECT_FALSE(image.Save(support::TempFolder().Path("missing/a.bmp")));
  std::stringstream bytes;
  ASSERT_TRUE(image.WriteBmp(bytes));
  ASSERT_TRUE(image.Read(bytes));
  // Three ways to fail: a reversed signature, a file cut off after 68 bytes, and no bytes. The
  // stream's str() still gives the whole file although Read has consumed it.
  for (const std::string& bad : {"MB" + bytes.str().substr(2), bytes.str().substr(0, 68), ""s}) {
    EXPECT_FALSE(image.LoadFromMemory(bad));
  }
  EXPECT_EQ(image.GetWidth() + image.GetHeight() + image.GetColorCount(), 0);
  EXPECT_FALSE(image.WriteBmp(bytes));
  const Canvas canvas({2, 2});
  image.Draw(canvas.dc(), {}, {});
  image.DrawTiled(canvas.dc(), {}, canvas.Area());
  EXPECT_TRUE(canvas.InkBounds().IsEmpty());
}

TEST(Dibs, CopiesShareOneBitmapUntilTheLastIsGone) {
  const size_t objects = gdi::LiveObjectCount();
  DibImage first = Corners(2);
  const HBITMAP bitmap = first.MakeBitmap();
  SharedDib copy = first;
  first.Reset();
  EXPECT_EQ(copy.GetWidth(), 2);
  EXPECT_TRUE(gdi::GetBitmapInfo(bitmap));
  // This drops the last reference, so the count of GDI objects must fall back to what it was
  // before the picture was loaded.
  copy = SharedDib();
  EXPECT_EQ(gdi::LiveObjectCount(), objects);
}

TEST(Dibs, DistinctColoursJoinThePaletteOnceAndAsFarAsTheyFit) {
  SharedPalette() = {};
  DibImage image;
  image.LoadFromMemory(BmpFile{{1, 1}, 8, {kRed, gdi::kBlack, kRed}, "\0\0\0\0"s}.Bytes());
  const Canvas canvas({1, 1});
  image.Draw(canvas.dc(), {}, {});
  image.Draw(canvas.dc(), {}, {});
  EXPECT_THAT(SharedPalette().entries(), testing::ElementsAre(kRed, gdi::kBlack));
  // Two entries and 253 more make 255, which leaves one place of 256. Red, the first of the
  // picture's two distinct colours, takes it.
  SharedPalette().Append(std::vector<COLORREF>(253));
  image.MakePalette();
  EXPECT_EQ(SharedPalette().entries().size(), 256U);
  EXPECT_EQ(SharedPalette().entries().back(), kRed);
}

TEST(Dibs, TilesKeepToTheGridThatTheOffsetGives) {
  for (const int side : {10, 5}) {
    const Canvas canvas({130, 10});
    Corners(side).DrawTiled(canvas.dc(), {13, -10}, canvas.Area());
    // The offset moves the grid left by 13, so a tile starts at x 7 for side 10 and at x 2 for
    // side 5, both side - 3.
    EXPECT_EQ(canvas.At(side - 3, 0), gdi::kBlack);
    EXPECT_EQ(canvas.At(126, 9), kRed);
    EXPECT_EQ(canvas.Count(gdi::kBlack), 1300 / (side * side));
  }
}

TEST(Dibs, ACaptureIsCutToItsSourceAndConvertsBack) {
  const Canvas canvas({3, 4});
  // From x 2 a source four pixels wide has two columns left, so the width of 9 is cut to 2. The
  // negative top and the zero height end up as the full height of 4.
  SharedDib capture(canvas.dc(), Corners(4), {2, -1}, {9, 0});
  EXPECT_EQ((gdi::Size{capture.GetWidth(), capture.GetHeight()}), (gdi::Size{2, 4}));
  std::stringstream bytes;
  EXPECT_FALSE(capture.WriteBmp(bytes));
  capture.BitmapToDib();
  ASSERT_TRUE(capture.WriteBmp(bytes));
  DibImage reread;
  ASSERT_TRUE(reread.Read(bytes));
  reread.Draw(canvas.dc(), {}, {1, 0});
  // Red was at (3, 3) in the source, is at (1, 3) in the capture, and lands at (2, 3) when drawn
  // one pixel to the right.
  EXPECT_EQ(canvas.Sketch(), "...\n...\n...\n..o\n");
}

TEST(Dibs, AnImagePageLoadsByTheExtensionInItsPath) {
  const support::TempFolder folder;
  const std::string samples = KX_TEST_SOURCE_DIR "/../../platform/os/images/";
  const std::string bmp = BmpFile::Plain({16, 1}, kRed).Bytes();
  const std::tuple<const char*, std::string, bool> cases[] = {
      {"a.GIF", kernel::ReadFile(samples + "red_and_clear.gif").value(), true},
      {"a.jpg", kernel::ReadFile(samples + "blue.jpg").value(), true},
      {"a.bmp", bmp, true},
      {"b.gif", bmp, false},
      {"b.bmp", "BM", false},
  };
  // The extension picks the decoder, in either case of letters, so BMP bytes named .gif do not
  // load. The page gets its image element even then, just without a bitmap.
  for (const auto& [name, bytes, loads] : cases) {
    HtmlPage page;
    OpenImageDocument(kernel::ToDosPath(folder.Write(name, bytes)), page);
    const auto& bitmap = page.m_elements.at(0).Get<HtmlImage>()->bitmap;
    EXPECT_EQ(bitmap ? bitmap->GetWidth() : -1, loads ? 16 : -1) << name;
  }
}

}  // namespace
}  // namespace zorvan
