#pragma once

#include <string>
#include <vector>

#include "gdi/color.h"
#include "gdi/geometry.h"
#include "kernel/bytes.h"

namespace support {

/// The fields of a BMP file, each of which a test may falsify.
struct BmpFile {
  gdi::Size size;
  uint16_t bitsPerPixel = 8;
  std::vector<COLORREF> colors;
  std::string pixels;
  uint32_t compression = 0;

  /// A picture of one colour.
  static BmpFile Plain(gdi::Size size, COLORREF color) {
    const auto stride = static_cast<size_t>((size.width + 31) / 32 * 4);
    return {
        size, 1, {color, gdi::kWhite}, std::string(stride * static_cast<size_t>(size.height), 0)};
  }

  std::string Bytes() const {
    const auto pixelOffset = static_cast<uint32_t>(54 + 4 * colors.size());
    const auto pixelBytes = static_cast<uint32_t>(pixels.size());
    kernel::ByteWriter out;
    out.PutBytes("BM");
    for (const uint32_t field : {pixelOffset + pixelBytes, 0U, pixelOffset, 40U}) {
      out.Put<uint32_t>(field);
    }
    out.Put<int32_t>(size.width);
    out.Put<int32_t>(size.height);
    out.Put<uint16_t>(1);
    out.Put<uint16_t>(bitsPerPixel);
    const auto colorCount = static_cast<uint32_t>(colors.size());
    for (const uint32_t field : {compression, pixelBytes, 0U, 0U, colorCount, 0U}) {
      out.Put<uint32_t>(field);
    }
    for (const COLORREF color : colors) {
      out.Put<uint32_t>(gdi::Rgb(gdi::BlueOf(color), gdi::GreenOf(color), gdi::RedOf(color)));
    }
    out.PutBytes(pixels);
    return out.Take();
  }
};

}  // namespace support
