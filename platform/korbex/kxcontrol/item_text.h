#pragma once

#include "gdi/text.h"
#include "user/controls.h"

namespace kxcontrol {

/// The room between the edge of an owner-drawn item and its contents.
inline constexpr int kItemMargin = 3;

/// Draws the item's own text from `left` on, centred in its height.
inline void DrawItemText(const user::DRAWITEMSTRUCT& item, int left) {
  const int top = item.area.top + (item.area.Height() - gdi::GetTextMetrics(item.dc).height) / 2;
  gdi::SetBkMode(item.dc, gdi::BkMode::Transparent);
  gdi::TextOut(item.dc, {left, top}, user::GetItemText(item.control, item.item));
}

}  // namespace kxcontrol
