#include "framework/bars.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/application.h"
#include "gdi/shapes.h"
#include "gdi/text.h"
#include "user/dialog.h"
#include "user/paint.h"

namespace framework {
namespace {

using gdi::GetSysColor;
using gdi::SysColor;

constexpr int kToolBarMargin = 2;
constexpr int kPaneGap = 3;
constexpr int kIndicatorWidth = 38;

struct Indicator {
  user::VirtualKey lock;
  std::string_view text;
};

constexpr std::array<Indicator, 3> kIndicators = {
    {{user::VK_CAPITAL, "CAP"}, {user::VK_NUMLOCK, "NUM"}, {user::VK_SCROLL, "SCRL"}}};

user::WindowSpec BarSpec(const MdiFrame& frame, int id) {
  constexpr std::string_view kBarClass = "ControlBar";
  user::RegisterClass({.name = kBarClass, .background = GetSysColor(SysColor::ButtonFace)});
  return {kBarClass, "", user::WS_CHILD | user::WS_VISIBLE, {}, frame.handle(), id};
}

void PaintSunkenPane(HDC dc, const gdi::Rect& pane, std::string_view text) {
  gdi::FillRect(dc, pane, GetSysColor(SysColor::ButtonHighlight));
  gdi::FillRect(dc, {pane.left, pane.top, pane.right - 1, pane.bottom - 1},
                GetSysColor(SysColor::ButtonShadow));
  gdi::FillRect(dc, pane.Inflated(-1, -1), GetSysColor(SysColor::ButtonFace));
  const int top = pane.top + (pane.Height() - gdi::GetTextMetrics(dc).height) / 2;
  const gdi::SavedState saved(dc);
  gdi::IntersectClipRegion(dc, gdi::Region(pane.Inflated(-1, -1)));
  gdi::TextOut(dc, {pane.left + kPaneGap + 1, top}, text);
}

}  // namespace

bool ToolBar::Create(MdiFrame& frame, gdi::Size buttonSize) {
  frame_ = &frame;
  buttonSize_ = buttonSize;
  return Window::Create(BarSpec(frame, kViewToolBar));
}

void ToolBar::SetSlots(std::span<const ToolSlot> slots) {
  if (std::ranges::equal(slots, slots_)) return;
  slots_.assign(slots.begin(), slots.end());
  for (HWND button : std::exchange(buttons_, {})) user::DestroyWindow(button);
  for (size_t index = 0; index < slots_.size(); ++index) {
    const ToolSlot& slot = slots_[index];
    if (slot.command == 0) continue;
    buttons_.push_back(
        user::CreateWindow({user::kButtonClass, Application::Current()->LoadString(slot.command),
                            user::BS_TOOLBUTTON | user::WS_CHILD | user::WS_VISIBLE,
                            SlotRect(index), handle(), slot.command}));
    user::SetControlIcon(buttons_.back(), slot.icon);
  }
  UpdateButtons();
}

int ToolBar::WidthOf(const ToolSlot& slot) const {
  return slot.command != 0 ? buttonSize_.width : slot.gap;
}

gdi::Rect ToolBar::SlotRect(size_t slot) const {
  int left = kToolBarMargin;
  for (size_t before = 0; before < slot; ++before) left += WidthOf(slots_.at(before));
  return gdi::Rect::At({left, kToolBarMargin}, {WidthOf(slots_.at(slot)), buttonSize_.height});
}

int ToolBar::Height() const { return buttonSize_.height + 2 * kToolBarMargin + 1; }

void ToolBar::UpdateButtons() {
  for (HWND button : buttons_) {
    user::EnableWindow(button, frame_->Route(user::GetDlgCtrlID(button)).IsEnabled());
  }
}

bool ToolBar::OnCommand(const user::Command& command) {
  const bool isButton = std::ranges::find(buttons_, command.source) != buttons_.end();
  if (!isButton) return user::SendCommand(frame_->handle(), command) != 0;
  if (command.code == user::BN_CLICKED) {
    return user::SendCommand(frame_->handle(), {command.id}) != 0;
  }
  frame_->ShowPrompt(command.code == user::BN_PUSHED ? command.id : 0);
  return true;
}

void ToolBar::OnPaint() {
  const user::PaintScope paint(handle());
  gdi::Rect edge = user::GetClientRect(handle());
  edge.top = edge.bottom - 1;
  gdi::FillRect(paint.dc(), edge, GetSysColor(SysColor::ButtonShadow));
}

bool StatusBar::Create(const MdiFrame& frame) {
  lit_.assign(kIndicators.size(), false);
  return Window::Create(BarSpec(frame, kViewStatusBar));
}

void StatusBar::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  user::InvalidateWindow(handle());
  user::RepaintNow(handle());
}

void StatusBar::UpdateIndicators() {
  for (size_t index = 0; index < lit_.size(); ++index) {
    const bool lit = user::IsKeyToggled(kIndicators[index].lock);
    if (lit != lit_[index]) user::InvalidateWindow(handle());
    lit_[index] = lit;
  }
}

void StatusBar::OnPaint() {
  const user::PaintScope paint(handle());
  const gdi::Selection font(paint.dc(), user::DialogFont());
  gdi::SetBkMode(paint.dc(), gdi::BkMode::Transparent);
  gdi::SetTextColor(paint.dc(), GetSysColor(SysColor::ButtonText));
  gdi::Rect rest = user::GetClientRect(handle()).Inflated(-kPaneGap, -2);
  for (size_t index = lit_.size(); index-- > 0;) {
    const gdi::Rect pane{rest.right - kIndicatorWidth, rest.top, rest.right, rest.bottom};
    PaintSunkenPane(paint.dc(), pane, lit_[index] ? kIndicators[index].text : "");
    rest.right = pane.left - kPaneGap;
  }
  PaintSunkenPane(paint.dc(), rest, text_);
}

}  // namespace framework
