#pragma once

#include <string>

#include "gdi/bitmap.h"
#include "gdi/shapes.h"
#include "tests/support/geometry_printers.h"

namespace support {

/// A real bitmap, selected into a memory context and filled with one colour.
class Canvas {
 public:
  explicit Canvas(gdi::Size size, COLORREF paper = gdi::kWhite)
      : Canvas(gdi::Owned(gdi::CreateCompatibleBitmap(nullptr, size)), paper) {}

  static Canvas Monochrome(gdi::Size size) {
    return {gdi::Owned(gdi::CreateMonochromeBitmap(size)), gdi::kWhite};
  }

  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  gdi::Rect Area() const;

  /// Throws outside the bitmap.
  COLORREF At(int x, int y) const { return gdi::GetPixel(bitmap(), {x, y}).value(); }

  int Count(COLORREF color) const;

  /// The smallest rectangle around the pixels that differ from the paper.
  gdi::Rect InkBounds() const;

  /// One line a row: '.' for the paper, '#' for black and 'o' for any other colour.
  std::string Sketch() const;

  bool SamePixelsAs(const Canvas& other) const;

 private:
  Canvas(gdi::Owned<HBITMAP> bitmap, COLORREF paper);

  gdi::Owned<HBITMAP> bitmap_;
  gdi::Owned<HDC> dc_;
  COLORREF paper_;
};

}  // namespace support
