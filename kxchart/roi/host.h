// A control's line to its host.
#pragma once

#include <optional>

#include "gdi/device_context.h"
#include "kernel/saturate.h"
#include "kxchart/roi/notify.h"

namespace kxchart::roi {

using NotifyData = decltype(NotifyRequest::data);

constexpr gdi::Rect Widened(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

constexpr RECT Narrowed(const gdi::Rect& rect) {
  using kernel::Saturate;
  return {Saturate<int16_t>(rect.left), Saturate<int16_t>(rect.top), Saturate<int16_t>(rect.right),
          Saturate<int16_t>(rect.bottom)};
}

/// Converts a host's rectangle, in place, from the logical units of `dc` to its device units. A
/// null context stands for tenths of a millimetre on the screen.
gdi::Rect ToDeviceUnits(HDC dc, RECT& rect);

class Host {
 public:
  Host() = default;
  Host(NotifyCallback callback, void* userData) : callback_(callback), userData_(userData) {}

  /// From now on nothing is sent, and every request counts as answered with 0.
  void Silence() { silent_ = true; }

  /// Sends an event, or a query that needs only a yes or no, and gives the host's answer. Without a
  /// callback that is Facility::NoCallback.
  int32_t Tell(NotifyCode code, NotifyData data = {}) const { return Send(code, data); }

  /// One member of the data that the host fills in; nothing when it gives no answer.
  template <typename Field>
  std::optional<Field> Ask(NotifyCode code, Field NotifyData::*field) const {
    NotifyData data{};
    return Send(code, data) == 0 ? std::optional(data.*field) : std::nullopt;
  }

  std::optional<gdi::Rect> AskRect(NotifyCode code) const;

  std::optional<HWND> Window() const { return Ask(kQueryWindow, &NotifyData::window); }
  std::optional<HWND> FrameWindow() const { return Ask(kQueryFrameWindow, &NotifyData::window); }
  std::optional<bool> IsMdi() const;
  bool FollowsSize() const { return Ask(kQueryFollowsSize, &NotifyData::flag).value_or(0) != 0; }

  /// The parent of the control's window.
  std::optional<HWND> DocumentWindow() const;

  /// The client area of the document window.
  std::optional<gdi::Rect> ClipRect() const;

 private:
  int32_t Send(NotifyCode code, NotifyData& data) const;

  NotifyCallback callback_ = nullptr;
  void* userData_ = nullptr;
  bool silent_ = false;
};

}  // namespace kxchart::roi
