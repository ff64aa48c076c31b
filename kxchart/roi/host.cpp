/*
 * Carries a control's events and queries to the host's callback and turns the answers into
 * optionals. Everything sent passes through Send, and a query has a value only when the callback
 * returns 0. The window queries build on one another, from the control's window to its parent to
 * the parent's client area.
 */
#include "kxchart/roi/host.h"

#include "kxchart/roi/facility.h"
#include "user/window.h"

namespace kxchart::roi {

gdi::Rect ToDeviceUnits(HDC dc, RECT& rect) {
  gdi::Owned<HDC> screen;
  if (dc == nullptr) {
    screen.reset(gdi::CreateScreenDC());
    dc = screen.get();
    gdi::SetMapMode(dc, gdi::MapMode::LoMetric);
  }
  const gdi::Point first = gdi::LPtoDP(dc, {rect.left, rect.top});
  const gdi::Point second = gdi::LPtoDP(dc, {rect.right, rect.bottom});
  // Both results are clamped to 16 bits: a device value of 40000 becomes 32767 in the record and
  // in the return value.
  rect = Narrowed({first.x, first.y, second.x, second.y});
  return Widened(rect);
}

int32_t Host::Send(NotifyCode code, NotifyData& data) const {
  // This test precedes the one for silence, so a silenced host without a callback still answers
  // NoCallback.
  if (callback_ == nullptr) return static_cast<int32_t>(Facility::NoCallback);
  if (silent_) return 0;
  NotifyRequest request{code, data};
  const int32_t answer = callback_(&request, userData_);
  data = request.data;
  return answer;
}

std::optional<gdi::Rect> Host::AskRect(NotifyCode code) const {
  const std::optional<RECT> rect = Ask(code, &NotifyData::rect);
  return rect ? std::optional(Widened(*rect)) : std::nullopt;
}

std::optional<bool> Host::IsMdi() const {
  const std::optional<int16_t> flag = Ask(kQueryIsMdi, &NotifyData::flag);
  return flag ? std::optional(*flag != 0) : std::nullopt;
}

std::optional<HWND> Host::DocumentWindow() const {
  const std::optional<HWND> window = Window();
  return window ? std::optional(user::GetParent(*window)) : std::nullopt;
}

std::optional<gdi::Rect> Host::ClipRect() const {
  const std::optional<HWND> document = DocumentWindow();
  return document ? std::optional(user::GetClientRect(*document)) : std::nullopt;
}

}  // namespace kxchart::roi
