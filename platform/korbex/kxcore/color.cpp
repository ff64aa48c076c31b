#include "kxcore/color.h"

#include <optional>

#include "gdi/color.h"

namespace kxcore {
namespace {

using gdi::SysColor;

struct SystemColorFlag {
  ColorValue flag;
  SysColor entry;
};

constexpr SystemColorFlag kSystemColorFlags[] = {
    {KX_COLOR_BACKGROUND, SysColor::Background},     {KX_COLOR_WINDOWTEXT, SysColor::WindowText},
    {KX_COLOR_APPWORKSPACE, SysColor::AppWorkspace}, {KX_COLOR_WINDOW, SysColor::Window},
    {KX_COLOR_BTNFACE, SysColor::ButtonFace},
};

std::optional<SysColor> SystemColorOf(ColorValue color) {
  for (const auto& [flag, entry] : kSystemColorFlags) {
    if ((color & flag) != 0) return entry;
  }
  const auto index = static_cast<uint16_t>(color);
  if ((color & KX_COLOR_SYSTEM_INDEX) == 0 || index >= gdi::kSysColorCount) return std::nullopt;
  return SysColor{index};
}

}  // namespace

ColorValue ResolveSystemColor(ColorValue color) {
  const std::optional<SysColor> entry = SystemColorOf(color);
  return entry ? (color & ~gdi::kRgbMask) | (gdi::GetSysColor(*entry) & gdi::kRgbMask) : color;
}

}  // namespace kxcore
