#pragma once

#include "user/paint.h"
#include "user/window.h"

namespace kxchart {

/// A control that a dialog paints itself, through a window procedure that it has for this lifetime.
class Pane {
 public:
  Pane(HWND window, user::WindowProc procedure)
      : window_(window), original_(user::SetWindowProc(window, procedure)) {}
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;
  ~Pane() { user::SetWindowProc(window_, original_); }

  void Repaint() const {
    user::InvalidateWindow(window_, user::Erase::No);
    user::UpdateWindow(window_);
  }

  /// The body of that procedure. `paint` takes a context and the size of the pane.
  template <typename Paint>
  LRESULT Handle(unsigned message, WPARAM wParam, LPARAM lParam, Paint paint) const {
    if (message == user::WM_PAINT) {
      const user::PaintScope scope(window_);
      paint(scope.dc(), user::GetClientRect(window_).Extent());
    }
    return user::CallWindowProc(original_, window_, message, wParam, lParam);
  }

 private:
  HWND window_;
  user::WindowProc original_;
};

}  // namespace kxchart
