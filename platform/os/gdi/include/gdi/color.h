#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace gdi {

/// A colour is 0x00BBGGRR. Every drawing operation ignores the high byte.
constexpr COLORREF Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}

constexpr uint8_t RedOf(COLORREF color) { return static_cast<uint8_t>(color); }
constexpr uint8_t GreenOf(COLORREF color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(COLORREF color) { return static_cast<uint8_t>(color >> 16); }

inline constexpr COLORREF kRgbMask = 0x00FFFFFF;
inline constexpr COLORREF kBlack = Rgb(0, 0, 0);
inline constexpr COLORREF kGray = Rgb(128, 128, 128);
inline constexpr COLORREF kLightGray = Rgb(192, 192, 192);
inline constexpr COLORREF kWhite = Rgb(255, 255, 255);

/// The entries of the colour scheme. Callers store these numbers.
enum class SysColor : uint16_t {
  ScrollBar,
  Background,
  ActiveCaption,
  InactiveCaption,
  Menu,
  Window,
  WindowFrame,
  MenuText,
  WindowText,
  CaptionText,
  ActiveBorder,
  InactiveBorder,
  AppWorkspace,
  Highlight,
  HighlightText,
  ButtonFace,
  ButtonShadow,
  GrayText,
  ButtonText,
  InactiveCaptionText,
  ButtonHighlight,
};

inline constexpr int kSysColorCount = static_cast<int>(SysColor::ButtonHighlight) + 1;

/// The scheme's present colour; black for a number outside the scheme.
COLORREF GetSysColor(SysColor entry);

/// Changes the scheme for this process and returns the previous colour.
COLORREF SetSysColor(SysColor entry, COLORREF color);

}  // namespace gdi
