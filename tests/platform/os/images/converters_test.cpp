/*
 * Converts small GIF and JPEG files to BMP and checks single pixels of the decoded result. A file
 * that cannot be converted gives an empty string, whether it is missing, of the other format, cut
 * short or of an enormous size.
 */
#include "images/converters.h"

#include <gtest/gtest.h>

#include "gdi/bitmap.h"
#include "gdi/dib.h"
#include "kernel/file.h"
#include "tests/support/temp_folder.h"

namespace images {
namespace {

constexpr char kGif[] = KX_TEST_SOURCE_DIR "/red_and_clear.gif";
constexpr char kJpeg[] = KX_TEST_SOURCE_DIR "/blue.jpg";

COLORREF ColorAt(const std::string& bmpFile, gdi::Point position) {
  return gdi::GetPixel(gdi::Owned(gdi::CreateDibBitmap(bmpFile)).get(), position).value();
}

TEST(Converters, GiveWholeBmpFiles) {
  const std::string gif = GIF2BMP(kGif);
  EXPECT_EQ(gdi::ReadDibInfo(gif).value().colors.size(), 2U);
  EXPECT_EQ(ColorAt(gif, {0, 0}), gdi::Rgb(255, 0, 0));
  EXPECT_EQ(ColorAt(gif, {15, 7}), gdi::kLightGray);

  const COLORREF blue = ColorAt(JPG2BMP(kJpeg), {15, 15});
  // JPEG compression is lossy, so the colour is only expected to be close to pure blue.
  EXPECT_GT(gdi::BlueOf(blue), 250);
  EXPECT_LT(gdi::RedOf(blue), 5);

  const std::string withTrailer = kernel::ReadFile(kJpeg).value() + "a film \xFF\xDA follows";
  // The temporary folder lives to the end of the whole expression, so the file is still there
  // while it is converted.
  EXPECT_EQ(JPG2BMP(support::TempFolder().Write("trailer.jpg", withTrailer)), JPG2BMP(kJpeg));
}

TEST(Converters, RefuseMissingForeignTruncatedAndHugeFiles) {
  const support::TempFolder folder;
  EXPECT_EQ(GIF2BMP(folder.Path("none.gif")), "");
  EXPECT_EQ(GIF2BMP(kJpeg), "");
  EXPECT_EQ(JPG2BMP(kGif), "");

  std::string gif = kernel::ReadFile(kGif).value();
  const std::string jpeg = kernel::ReadFile(kJpeg).value();
  EXPECT_EQ(GIF2BMP(folder.Write("cut.gif", gif.substr(0, gif.size() - 4))), "");
  EXPECT_EQ(JPG2BMP(folder.Write("cut.jpg", jpeg.substr(0, jpeg.size() - 4))), "");
  constexpr size_t kScreenSizeOffset = 6;
  // A GIF stores its width and height at this offset in two bytes each, so both become 0x7F7F, or
  // 32639. The string is changed in place, which is why this case comes after the cut one.
  EXPECT_EQ(GIF2BMP(folder.Write("huge.gif", gif.replace(kScreenSizeOffset, 4, 4, '\x7F'))), "");
}

}  // namespace
}  // namespace images
