/*
 * Gives out drawing contexts and gets windows repainted, later or at once. A Canvas keeps track of
 * its invalid area and is asked to paint it, while for other widgets Qt does that work.
 */
#include "user/paint.h"

#include <QPixmap>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/canvas.h"
#include "platform/os/user/qt/widgets.h"

namespace user {
namespace {

HDC CreateWindowDC(HWND window, std::optional<gdi::Rect> clip) {
  if (auto* canvas = FindPeer<Canvas>(window)) return canvas->CreateDC(clip);
  // No window means the screen, and so does a window without a Canvas. A handle that is no longer
  // a window gives null.
  return window == nullptr || IsWindow(window) ? gdi::CreateScreenDC() : nullptr;
}

}  // namespace

WindowDC::WindowDC(HWND window) : dc_(CreateWindowDC(window, std::nullopt)) {}

PaintScope::PaintScope(HWND window) {
  // BeginPaint comes first because the area it returns becomes the clip of the context.
  if (auto* canvas = FindPeer<Canvas>(window)) area_ = canvas->BeginPaint();
  dc_.reset(CreateWindowDC(window, area_));
}

void InvalidateWindow(HWND window, Erase erase) {
  InvalidateRect(window, GetClientRect(window), erase);
}

void InvalidateRect(HWND window, const gdi::Rect& area, Erase erase) {
  if (auto* canvas = FindPeer<Canvas>(window)) {
    canvas->Invalidate(area, erase);
  } else if (QWidget* widget = qt::WidgetOf(window)) {
    widget->update(gdi::qt::ToRect(area));
  }
}

void UpdateWindow(HWND window) {
  // A hidden window ends the walk here, as its children cannot be visible either. Parents paint
  // before their children.
  if (!IsWindowVisible(window)) return;
  if (auto* canvas = FindPeer<Canvas>(window)) canvas->PaintIfInvalid();
  for (HWND child : GetChildWindows(window)) UpdateWindow(child);
}

void RepaintNow(HWND window) {
  UpdateWindow(window);
  // Has Qt redraw the widget at once, where update() would wait for the event loop.
  if (QWidget* client = qt::ClientWidgetOf(window)) client->repaint();
}

void ScrollWindow(HWND window, int dx, int dy) {
  if (auto* canvas = FindPeer<Canvas>(window)) canvas->Scroll(dx, dy);
}

RedrawSuspension::RedrawSuspension(HWND window) : window_(window) {
  if (QWidget* widget = qt::WidgetOf(window_)) widget->setUpdatesEnabled(false);
}

RedrawSuspension::~RedrawSuspension() {
  // Looked up again by handle, since the window may have been destroyed during the suspension.
  if (QWidget* widget = qt::WidgetOf(window_)) widget->setUpdatesEnabled(true);
  InvalidateWindow(window_);
}

HBITMAP CaptureWindow(HWND window) {
  // Invalid areas are painted first, so that the picture does not show old content.
  UpdateWindow(window);
  QWidget* widget = qt::WidgetOf(window);
  return widget != nullptr ? gdi::qt::CreateBitmap(widget->grab().toImage()) : nullptr;
}

}  // namespace user
