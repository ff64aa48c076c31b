// A picture file from outside, as the browser loads one: a BMP file read from disk or from a
// stream, or a GIF or a JPEG through the layer's converters; then its palette, drawing, tiling and
// capturing, and writing it back as BMP and reading that again.
//
// Input: one byte for the format (kFormats), one for where to draw, two for the size of a tile,
// then the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "images/converters.h"
#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/canvas.h"
#include "tests/support/temp_folder.h"
#include "zorvan/html/dib.h"

namespace {

enum class Format { BmpFile, BmpStream, Gif, Jpeg };
constexpr Format kFormats[] = {Format::BmpFile, Format::BmpStream, Format::Gif, Format::Jpeg};
constexpr int kCanvasSide = 48;

const support::Canvas& Window() {
  static const support::Canvas canvas({kCanvasSide, kCanvasSide});
  return canvas;
}

bool Load(zorvan::DibImage& image, Format format, std::string_view file,
          const support::TempFolder& folder) {
  switch (format) {
    case Format::BmpFile: return image.Load(folder.Write("in.bmp", file));
    case Format::BmpStream: {
      std::istringstream in{std::string(file)};
      return image.Read(in);
    }
    case Format::Gif: return image.LoadFromMemory(images::GIF2BMP(folder.Write("in.gif", file)));
    case Format::Jpeg: return image.LoadFromMemory(images::JPG2BMP(folder.Write("in.jpg", file)));
  }
  return false;
}

void Show(zorvan::DibImage& image, gdi::Point at, gdi::Size tile) {
  const HDC dc = Window().dc();
  image.GetColorCount();
  image.SharedDib::GetColorCount();
  zorvan::SharedPalette() = {};
  image.MakePalette();
  image.Draw(dc, {}, at);
  image.Draw(dc, at, {}, tile, gdi::RasterOp::SrcAnd);
  image.DrawTiled(dc, at, Window().Area(), tile);
  zorvan::SharedDib capture(dc, image, at, tile);
  capture.BitmapToDib();
  capture.Draw(dc, {}, {});
}

void WriteBack(const zorvan::DibImage& image, const support::TempFolder& folder) {
  std::stringstream bytes;
  if (!image.WriteBmp(bytes)) return;
  zorvan::DibImage again;
  again.Read(bytes);
  again.Save(folder.Path("out.bmp"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const Format format = kFormats[input.Below(std::size(kFormats))];
  const int corner = input.Below(256);
  const gdi::Point at{corner % 16 - 4, corner / 16 - 4};
  const gdi::Size tile{input.Below(kCanvasSide), input.Below(kCanvasSide)};
  const support::TempFolder folder;
  zorvan::DibImage image;
  if (Load(image, format, input.Rest(), folder)) {
    Show(image, at, tile);
    WriteBack(image, folder);
  }
  return 0;
}
