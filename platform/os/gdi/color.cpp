#include "gdi/color.h"

#include <array>
#include <cstddef>
#include <utility>

namespace gdi {
namespace {

constexpr COLORREF kNavy = Rgb(0, 0, 128);

std::array<COLORREF, kSysColorCount> scheme = {
    kLightGray,  // ScrollBar
    kLightGray,  // Background
    kNavy,       // ActiveCaption
    kWhite,      // InactiveCaption
    kWhite,      // Menu
    kWhite,      // Window
    kBlack,      // WindowFrame
    kBlack,      // MenuText
    kBlack,      // WindowText
    kWhite,      // CaptionText
    kLightGray,  // ActiveBorder
    kLightGray,  // InactiveBorder
    kGray,       // AppWorkspace
    kNavy,       // Highlight
    kWhite,      // HighlightText
    kLightGray,  // ButtonFace
    kGray,       // ButtonShadow
    kGray,       // GrayText
    kBlack,      // ButtonText
    kBlack,      // InactiveCaptionText
    kWhite,      // ButtonHighlight
};

}  // namespace

COLORREF GetSysColor(SysColor entry) {
  const auto index = static_cast<size_t>(entry);
  return index < scheme.size() ? scheme[index] : kBlack;
}

COLORREF SetSysColor(SysColor entry, COLORREF color) {
  const auto index = static_cast<size_t>(entry);
  return index < scheme.size() ? std::exchange(scheme[index], color & kRgbMask) : kBlack;
}

}  // namespace gdi
