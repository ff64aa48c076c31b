#include "kxcontrol/picture_button.h"

#include "gdi/shapes.h"
#include "gdi/text.h"
#include "platform/korbex/kxcontrol/window_classes.h"
#include "user/dialog.h"
#include "user/icon.h"
#include "user/message_loop.h"
#include "user/paint.h"

namespace kxcontrol {
namespace {

using gdi::GetSysColor;
using gdi::SysColor;

constexpr int kSmallestFontPixels = 8;

struct PictureButton {
  HICON picture = nullptr;
  bool selected = false;
  bool focused = false;
};

/// The dialog font, made smaller where the caption is wider than the button.
gdi::Owned<HFONT> FontToFit(HDC dc, std::string_view caption, int width) {
  LOGFONT description = *gdi::GetLogFont(user::DialogFont());
  for (;; ++description.lfHeight) {
    gdi::Owned font(gdi::CreateFontIndirect(description));
    const gdi::Selection selection(dc, font.get());
    if (gdi::GetTextExtent(dc, caption).width <= width ||
        -description.lfHeight <= kSmallestFontPixels) {
      return font;
    }
  }
}

void Paint(HWND window, const PictureButton& button) {
  const user::PaintScope paint(window);
  const HDC dc = paint.dc();
  const gdi::Rect area = user::GetClientRect(window);
  gdi::FillRect(dc, area,
                GetSysColor(button.selected ? SysColor::Highlight : SysColor::ButtonFace));

  const std::string caption = user::GetWindowText(window);
  const gdi::Owned font = FontToFit(dc, caption, area.Width());
  const gdi::Selection selection(dc, font.get());
  const gdi::Size picture = user::GetIconSize(button.picture);
  const int margin = (area.Height() - picture.height - gdi::GetTextMetrics(dc).height) / 3;
  user::DrawIcon(dc, {(area.Width() - picture.width) / 2, margin}, button.picture);

  gdi::SetBkMode(dc, gdi::BkMode::Transparent);
  gdi::SetTextColor(dc,
                    GetSysColor(button.selected ? SysColor::HighlightText : SysColor::ButtonText));
  gdi::SetTextAlign(dc, {gdi::HorizontalAlign::Center, gdi::VerticalAlign::Bottom});
  gdi::TextOut(dc, {area.Width() / 2, area.bottom - margin}, caption);
  if (button.focused) {
    gdi::FrameRect(dc, area,
                   gdi::Owned(gdi::CreateSolidBrush(GetSysColor(SysColor::WindowFrame))).get());
  }
}

std::optional<PictureButtonRequest> RequestFor(unsigned message, WPARAM wParam) {
  using enum PictureButtonRequest;
  if (message == user::WM_LBUTTONDOWN) return Clicked;
  if (message == user::WM_LBUTTONDBLCLK) return Confirm;
  if (message != user::WM_KEYDOWN) return std::nullopt;
  switch (wParam) {
    case user::VK_DOWN: return MoveDown;
    case user::VK_LEFT: return MoveLeft;
    case user::VK_RIGHT: return MoveRight;
    case user::VK_UP: return MoveUp;
    case user::VK_SPACE: return Chosen;
    default: return std::nullopt;
  }
}

LRESULT PictureButtonProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (const auto request = RequestFor(message, wParam)) {
    user::NotifyParent(window, static_cast<uint16_t>(*request));
    return 0;
  }
  auto* const button = static_cast<PictureButton*>(user::GetWindowData(window));
  switch (message) {
    case user::WM_CREATE: user::SetWindowData(window, new PictureButton); return 0;
    case user::WM_NCDESTROY: delete button; return 0;
    case user::WM_PAINT: Paint(window, *button); return 0;
    case user::WM_SETFOCUS:
    case user::WM_KILLFOCUS: button->focused = message == user::WM_SETFOCUS; break;
    case kSetSelectedMessage: button->selected = wParam != 0; break;
    case kSetPictureMessage: button->picture = user::FromParam<HICON>(wParam); break;
    default: return user::DefWindowProc(window, message, wParam, lParam);
  }
  user::InvalidateWindow(window, user::Erase::No);
  return 0;
}

}  // namespace

bool RegisterPictureButton() {
  return user::RegisterClass(
      {.name = kPictureButtonClass, .procedure = PictureButtonProcedure, .doubleClicks = true});
}

}  // namespace kxcontrol
