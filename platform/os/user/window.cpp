/*
 * Implements the calls on windows by looking up the record behind a handle and keeping it in step
 * with its Qt widget. The record holds style, text, rectangle and procedure, and the peer, where
 * there is one, carries changes over to Qt. A window without a peer still works from its record
 * alone. Unknown handles are answered with an empty, null or false result, so callers can pass the
 * handle of a window that has gone. Some changes also send a message, after the record has been
 * updated.
 */
#include "user/window.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/canvas.h"
#include "platform/os/user/message_queue.h"
#include "platform/os/user/qt/widgets.h"
#include "platform/os/user/window_table.h"
#include "user/icon.h"

namespace user {
namespace {

void SetStyle(Window& window, uint32_t bits, bool on) {
  window.style = on ? window.style | bits : window.style & ~bits;
}

gdi::Point ScreenOrigin(const QWidget* widget) {
  // Without a widget the origin is (0, 0).
  const QPoint origin = widget != nullptr ? widget->mapToGlobal(QPoint()) : QPoint();
  return {origin.x(), origin.y()};
}

// Parents have the first word, so that a frame can decide for everything inside it.
LRESULT ChooseCursor(HWND handle, WPARAM hovered) {
  const auto window = FindWindow(handle);
  // The parent's default handling asks its own parent in turn, so the question climbs to the top
  // before anyone answers. A nonzero answer ends it for all windows below.
  if (window && window->IsChild() && SendMessage(window->parent, WM_SETCURSOR, hovered) != 0) {
    return 1;
  }
  // The parents see the same wParam, which is not their own handle, so just the hovered window
  // falls back to the arrow.
  if (hovered == ToWParam(handle)) SetCursor(LoadCursor(StockCursor::Arrow));
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT:
      // A window that leaves WM_PAINT to this default still begins a paint, as PaintScope would,
      // but draws nothing.
      if (auto* canvas = FindPeer<Canvas>(window)) canvas->BeginPaint();
      return 0;
    case WM_SETCURSOR: return ChooseCursor(window, wParam);
    default: return 0;
  }
}

bool IsWindow(HWND handle) { return FindWindow(handle) != nullptr; }

std::string GetClassName(HWND handle) {
  const auto window = FindWindow(handle);
  return window ? window->className : std::string();
}

HWND GetParent(HWND handle) {
  const auto window = FindWindow(handle);
  return window ? window->parent : nullptr;
}

std::vector<HWND> GetChildWindows(HWND handle) {
  const auto window = FindWindow(handle);
  if (!window) return {};
  std::vector<HWND> children = window->dependents;
  // Dependents may also be windows that are not children, which are left out here. The list must
  // hold live windows only, as the lookup is not checked for null. It works on a copy, so callers
  // may destroy children while looping.
  std::erase_if(children, [](HWND dependent) { return !FindWindow(dependent)->IsChild(); });
  return children;
}

HWND GetDlgItem(HWND parent, int id) {
  // Searches direct children, and the first one with the id wins.
  for (HWND child : GetChildWindows(parent)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND handle) {
  const auto window = FindWindow(handle);
  return window ? window->id : 0;
}

std::string GetWindowText(HWND handle) {
  const auto window = FindWindow(handle);
  if (!window) return {};
  // Text that the user can edit is read from the widget, because the record has just what
  // SetWindowText last stored.
  return window->peer ? window->peer->ReadText().value_or(window->text) : window->text;
}

void SetWindowText(HWND handle, std::string_view text) {
  const auto window = FindWindow(handle);
  if (!window) return;
  window->text = text;
  if (window->peer) window->peer->ShowText(window->text);
  // Sent last, so that a handler that reads the text gets the new one.
  SendMessage(handle, WM_SETTEXT);
}

bool ShowWindow(HWND handle, int command) {
  const auto window = FindWindow(handle);
  if (!window) return false;
  // Read before the style changes, as the result is the state from before the call.
  const bool wasShown = window->Has(WS_VISIBLE);
  const bool show = command != SW_HIDE;
  SetStyle(*window, WS_VISIBLE, show);
  if (!window->peer) return wasShown;

  QWidget* widget = window->peer->widget();
  // Only a top-level widget can be maximised; a child is simply shown.
  if (command == SW_SHOWMAXIMIZED && widget->isWindow()) {
    widget->showMaximized();
  } else {
    widget->setVisible(show);
  }
  // Paints of a hidden window stay queued, and nothing else would get them delivered now that it
  // shows.
  if (show && !wasShown) ScheduleDelivery();
  return wasShown;
}

// Looks at the window's own flag, so it can be true inside a hidden parent, where IsWindowVisible
// gives false.
bool IsWindowShown(HWND handle) {
  const auto window = FindWindow(handle);
  return window && window->Has(WS_VISIBLE);
}

bool IsWindowVisible(HWND handle) {
  const auto window = FindWindow(handle);
  return window && window->Has(WS_VISIBLE) &&
         (!window->IsChild() || IsWindowVisible(window->parent));
}

void EnableWindow(HWND handle, bool enable) {
  const auto window = FindWindow(handle);
  // Nothing is sent when the state would stay the same, so WM_ENABLE stands for a real change.
  if (!window || enable == !window->Has(WS_DISABLED)) return;
  SetStyle(*window, WS_DISABLED, !enable);
  if (window->peer) window->peer->widget()->setEnabled(enable);
  SendMessage(handle, WM_ENABLE, enable);
}

bool IsWindowEnabled(HWND handle) {
  const auto window = FindWindow(handle);
  return window && !window->Has(WS_DISABLED);
}

bool MoveWindow(HWND handle, const gdi::Rect& rect) {
  const auto window = FindWindow(handle);
  if (!window) return false;
  const DispatchScope scope;
  // The record keeps the rectangle asked for, though a peer may place its widget differently, as a
  // label does when it grows.
  window->rect = rect;
  if (window->peer) window->peer->Place(gdi::qt::ToRect(rect));
  return true;
}

void BringWindowToTop(HWND handle) {
  QWidget* widget = qt::WidgetOf(handle);
  if (widget == nullptr) return;
  widget->raise();
  // Activation is for top-level widgets; a child is just raised among its siblings.
  if (widget->isWindow()) widget->activateWindow();
}

gdi::Rect GetRectInParent(HWND handle) {
  const auto window = FindWindow(handle);
  if (!window) return {};
  // The widget's geometry comes first, since Qt or the user may have moved it since MoveWindow.
  return window->peer ? gdi::qt::FromRect(window->peer->widget()->geometry()) : window->rect;
}

gdi::Rect GetWindowRect(HWND handle) {
  const QWidget* widget = qt::WidgetOf(handle);
  const gdi::Rect rect = GetRectInParent(handle);
  // The size is the same in both systems, so only the origin is translated. Without a widget the
  // rectangle stays relative to the parent.
  return widget != nullptr ? gdi::Rect::At(ScreenOrigin(widget), rect.Extent()) : rect;
}

gdi::Rect GetClientRect(HWND handle) {
  // A client area starts at (0, 0), so its right and bottom are its width and height.
  const QWidget* client = qt::ClientWidgetOf(handle);
  return client != nullptr ? gdi::qt::FromRect(client->rect())
                           : gdi::Rect::At({}, GetRectInParent(handle).Extent());
}

gdi::Point ClientToScreen(HWND handle, gdi::Point point) {
  const gdi::Point origin = ScreenOrigin(qt::ClientWidgetOf(handle));
  return {point.x + origin.x, point.y + origin.y};
}

HWND WindowFromPoint(gdi::Point screenPoint) {
  // Without an application there are no widgets to look for.
  if (!IsToolkitRunning()) return nullptr;
  return qt::WindowOf(QApplication::widgetAt(screenPoint.x, screenPoint.y));
}

gdi::Size GetScreenSize() {
  // Qt knows its screens once the application exists, so this has to come first.
  StartToolkit();
  const QSize size = QGuiApplication::primaryScreen()->size();
  return {size.width(), size.height()};
}

bool CenterWindow(HWND handle, HWND over) {
  if (!IsWindow(handle)) return false;
  // A hidden, null or unknown window to centre over means the primary screen instead.
  const QWidget* below = IsWindowVisible(over) ? qt::WidgetOf(over) : nullptr;
  const gdi::Rect screen = below != nullptr ? gdi::qt::FromRect(below->screen()->geometry())
                                            : gdi::Rect::At({}, GetScreenSize());
  const gdi::Rect area = below != nullptr ? GetWindowRect(over) : screen;
  const gdi::Size size = GetWindowRect(handle).Extent();
  // A window 400 wide over one that starts at 1800 and is 200 wide gets 1800 + (200 - 400) / 2 =
  // 1700.
  gdi::Point corner{area.left + (area.Width() - size.width) / 2,
                    area.top + (area.Height() - size.height) / 2};
  if (below != nullptr) {
    // On a screen from 0 to 1920 that 1700 becomes 1920 - 400 = 1520. The outer max comes last, so
    // a window wider than the screen keeps its left edge in view.
    corner.x = std::max(screen.left, std::min(corner.x, screen.right - size.width));
    corner.y = std::max(screen.top, std::min(corner.y, screen.bottom - size.height));
  }
  return MoveWindow(handle, gdi::Rect::At(corner, size));
}

void SetTabOrder(const std::vector<HWND>& windows) {
  QWidget* previous = nullptr;
  for (HWND window : windows) {
    QWidget* widget = qt::WidgetOf(window);
    if (widget == nullptr) continue;
    // Qt takes the order in pairs: A, B, C becomes A before B, then B before C. Windows without a
    // widget are skipped and do not break the chain.
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

WindowProc SetWindowProc(HWND handle, WindowProc procedure) {
  const auto window = FindWindow(handle);
  // Returns the replaced procedure, which the new one can pass to CallWindowProc. A null procedure
  // is refused, as SendMessage calls it unchecked.
  return window && procedure != nullptr ? std::exchange(window->procedure, procedure) : nullptr;
}

LRESULT CallWindowProc(WindowProc procedure, HWND window, unsigned message, WPARAM wParam,
                       LPARAM lParam) {
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

void SetWindowData(HWND handle, void* data) {
  // The pointer is stored as it is; whoever set it still owns what it points to.
  if (const auto window = FindWindow(handle)) window->data = data;
}

void* GetWindowData(HWND handle) {
  const auto window = FindWindow(handle);
  return window ? window->data : nullptr;
}

bool SetProp(HWND handle, std::string_view name, void* value) {
  const auto window = FindWindow(handle);
  // A second value under the same name replaces the first, without freeing what that pointed to.
  if (window) window->properties.insert_or_assign(std::string(name), value);
  return window != nullptr;
}

void* GetProp(HWND handle, std::string_view name) {
  const auto window = FindWindow(handle);
  if (!window) return nullptr;
  const auto found = window->properties.find(name);
  return found != window->properties.end() ? found->second : nullptr;
}

void* RemoveProp(HWND handle, std::string_view name) {
  // Read before the entry is erased. Null can mean a missing property as well as a stored null.
  void* value = GetProp(handle, name);
  if (const auto window = FindWindow(handle)) window->properties.erase(std::string(name));
  return value;
}

}  // namespace user
