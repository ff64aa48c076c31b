// What each kind of handle stands for.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gdi/device.h"
#include "platform/os/gdi/handle_table.h"

namespace gdi {

struct Context;
struct Metafile;

struct Brush {
  std::optional<Fill> fill;  ///< None for the null brush.
};

inline constexpr uint32_t kBlackPixel = 0xFF000000;
inline constexpr uint32_t kWhitePixel = 0xFFFFFFFF;

constexpr uint32_t ToPixel(COLORREF color) {
  return kBlackPixel | uint32_t{RedOf(color)} << 16 | uint32_t{GreenOf(color)} << 8 | BlueOf(color);
}

constexpr COLORREF FromPixel(uint32_t pixel) {
  return Rgb(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
             static_cast<uint8_t>(pixel));
}

/// A monochrome bitmap has whole pixels like any other, each of them black or white.
struct Bitmap {
  Size size;
  bool monochrome = false;
  std::vector<uint32_t> pixels;

  static Bitmap CopyOf(const PixelView& source);
  PixelView View() const {
    return {pixels.data(), size, static_cast<size_t>(size.width), monochrome};
  }
};

inline auto& Pens() { return HandleTable<HPEN, Stroke>::Instance(); }
inline auto& Brushes() { return HandleTable<HBRUSH, Brush>::Instance(); }
inline auto& Fonts() { return HandleTable<HFONT, LOGFONT>::Instance(); }
inline auto& Bitmaps() { return HandleTable<HBITMAP, Bitmap>::Instance(); }
inline auto& Metafiles() { return HandleTable<HMETAFILE, const Metafile>::Instance(); }
inline auto& Contexts() { return HandleTable<HDC, Context>::Instance(); }

}  // namespace gdi
