#pragma once

#include <array>
#include <cstdint>

#include "gdi/geometry.h"
#include "gdi/objects.h"

namespace zorvan {

/// The engine's part of a view: where and in which fonts a page is shown. The engine only reads it.
struct PageView {
  /// The client rectangle, or the area of the paper to print in.
  gdi::Rect m_drawArea;

  int32_t m_scrollX = 0;
  int32_t m_scrollY = 0;

  /// The context is a printer's: images and table widths grow by its resolution over the screen's.
  bool m_printing = false;

  /// To be set after each layout, and cleared after the paint that follows.
  bool m_fullPaint = true;

  /// Made for the device, with negative heights.
  gdi::Owned<HFONT> m_normalFont;
  gdi::Owned<HFONT> m_fixedFont;
  std::array<gdi::Owned<HFONT>, 6> m_headerFonts;

  /// The size of the normal font, which decides the gap between paragraphs.
  int m_normalPoints = 11;
};

}  // namespace zorvan
