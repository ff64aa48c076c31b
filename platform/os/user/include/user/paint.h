// Drawing in windows. Each window keeps its pixels, so what is drawn stays until it is drawn over,
// and WM_PAINT comes only for what was invalidated, once no other message is waiting.
#pragma once

#include "gdi/device_context.h"

namespace user {

/// A context on the window's client area for a scope. For null, a control or a message-only window
/// it measures like the screen and shows nothing; for a destroyed window it is null.
class WindowDC {
 public:
  explicit WindowDC(HWND window);

  HDC get() const { return dc_.get(); }

 private:
  gdi::Owned<HDC> dc_;
};

/// The answer to WM_PAINT: erases the invalid area if that was asked for, gives a context clipped
/// to it, and leaves the window valid.
class PaintScope {
 public:
  explicit PaintScope(HWND window);

  HDC dc() const { return dc_.get(); }

  /// Empty when nothing was invalid.
  const gdi::Rect& area() const { return area_; }

 private:
  gdi::Rect area_;
  gdi::Owned<HDC> dc_;
};

enum class Erase : bool { No, Yes };

void InvalidateWindow(HWND window, Erase erase = Erase::Yes);
void InvalidateRect(HWND window, const gdi::Rect& area, Erase erase = Erase::Yes);

/// Sends WM_PAINT now to the window and to its children, where they are visible and invalid.
void UpdateWindow(HWND window);

/// UpdateWindow, after which the pixels reach the screen without waiting for the message loop.
void RepaintNow(HWND window);

/// Moves the pixels and the invalid area, and invalidates what is uncovered. Children stay.
void ScrollWindow(HWND window, int dx, int dy);

/// Keeps a window from showing changes for a scope, and repaints it afterwards.
class RedrawSuspension {
 public:
  explicit RedrawSuspension(HWND window);
  RedrawSuspension(const RedrawSuspension&) = delete;
  RedrawSuspension& operator=(const RedrawSuspension&) = delete;
  ~RedrawSuspension();

 private:
  HWND window_;
};

/// A picture of the window as the user sees it, children included. The caller deletes it.
HBITMAP CaptureWindow(HWND window);

}  // namespace user
