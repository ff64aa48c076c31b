// Device-independent bitmaps, in the form of whole BMP files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/geometry.h"
#include "gdi/objects.h"

namespace gdi {

inline constexpr size_t kBmpFileHeaderSize = 14;
inline constexpr size_t kBmpInfoHeaderSize = 40;

struct DibInfo {
  Size size;
  int bitsPerPixel = 0;
  size_t stride = 0;       ///< Bytes in a row of pixels when it is not compressed.
  size_t pixelOffset = 0;  ///< From the start of the file.
  size_t pixelBytes = 0;
  std::vector<COLORREF> colors;  ///< The colour table; empty above 8 bits a pixel.
};

/// Nothing unless the headers are sound and everything that they announce is in the file.
std::optional<DibInfo> ReadDibInfo(std::string_view bmpFile);

/// Decodes plain or run-length pixels into a colour bitmap; null for a damaged file.
HBITMAP CreateDibBitmap(std::string_view bmpFile);

/// The bitmap as a BMP file of 1 or 24 bits a pixel; empty for a bad handle.
std::string GetDib(HBITMAP bitmap);

}  // namespace gdi
