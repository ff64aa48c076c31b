// Device bitmaps, which are true colour or monochrome, and transfers between contexts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "gdi/device_context.h"

namespace gdi {

/// No bitmap holds more pixels than this.
inline constexpr int64_t kMaxBitmapPixels = int64_t{1} << 26;

/// A black bitmap, monochrome when the context is. Null when the size is negative or too large;
/// a side of 0 counts as 1.
HBITMAP CreateCompatibleBitmap(HDC dc, Size size);

/// A 1-bit bitmap. Rows run from the top, each padded to whole bytes, the leftmost pixel in the
/// high bit; a set bit is white. Missing bytes count as 0.
HBITMAP CreateMonochromeBitmap(Size size, std::span<const uint8_t> rows = {});

struct BitmapInfo {
  Size size;
  int planes = 1;
  int bitsPerPixel = 0;  ///< 1 or 24
};

std::optional<BitmapInfo> GetBitmapInfo(HBITMAP bitmap);

/// Nothing outside the bitmap, or on a device whose pixels cannot be read.
std::optional<COLORREF> GetPixel(HBITMAP bitmap, Point position);
std::optional<COLORREF> GetPixel(HDC dc, Point position);

enum class RasterOp : uint8_t {
  SrcCopy,
  SrcAnd,    ///< target AND source
  SrcPaint,  ///< target OR source
  SrcOver,   ///< Blends by the source's alpha; only icons have one.
};

/// Transfers pixels from a memory or window context. From a monochrome source, black takes the
/// target's text colour and white its background colour. What lies outside the source is left out.
bool BitBlt(HDC target, const Rect& area, HDC source, Point from, RasterOp op = RasterOp::SrcCopy);
bool StretchBlt(HDC target, const Rect& area, HDC source, const Rect& from,
                RasterOp op = RasterOp::SrcCopy);

/// The same transfer straight from a bitmap, with no memory context. `from` is in its pixels.
bool DrawBitmap(HDC target, const Rect& area, HBITMAP bitmap, const Rect& from,
                RasterOp op = RasterOp::SrcCopy);

/// Writes the bitmap as a PNG file, all at once, as kernel::ReplaceFile does; on failure errno says
/// why.
bool SavePng(HBITMAP bitmap, const std::filesystem::path& path);

}  // namespace gdi
