// Text in the selected font. Bytes are Windows-1252; measures are logical units and take no
// account of the escapement. There is no kerning: a text is as wide as the sum of its characters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gdi/device_context.h"

namespace gdi {

struct TextMetrics {
  int height = 0;  ///< ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
};

/// All that there is to measure about a font on a device.
struct FontMetrics {
  TextMetrics text;
  std::array<int32_t, 256> widths{};

  int32_t Width(char character) const { return widths[static_cast<unsigned char>(character)]; }

  /// Saturates far enough below the limit of the type to leave room for adding a position.
  int32_t Width(std::string_view characters) const;
};

/// Shared with the font cache, so this copies nothing. Null for a bad context.
std::shared_ptr<const FontMetrics> GetFontMetrics(HDC dc);

TextMetrics GetTextMetrics(HDC dc);
Size GetTextExtent(HDC dc, std::string_view text);

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Baseline, Bottom };

/// Which point of a text lies at the position given to TextOut; the text turns about it.
struct TextAlign {
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;

  friend constexpr bool operator==(TextAlign, TextAlign) = default;
};

/// Returns the previous alignment.
TextAlign SetTextAlign(HDC dc, TextAlign align);

/// Draws one line. Control characters show as blanks.
void TextOut(HDC dc, Point position, std::string_view text);

}  // namespace gdi
