/*
 * Watches every Qt event of the application, turns those for keys, focus, closing and activation
 * into window messages, and takes mouse events through DeliverMouse. Key, character and mouse
 * messages first pass IsFilteredOut, which can stop them; focus, close and activation messages go
 * straight to SendMessage. One InputState holds the focus, modifiers, locks and last mouse
 * position, and is updated before the message goes out, so that a procedure asking GetFocus or
 * IsKeyDown sees the state that belongs to its message.
 */
#include "platform/os/user/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <set>
#include <utility>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/bare_display.h"
#include "platform/os/user/cursor.h"
#include "platform/os/user/dialog_keys.h"
#include "platform/os/user/message_queue.h"
#include "platform/os/user/qt/keys.h"
#include "platform/os/user/qt/widgets.h"
#include "platform/os/user/window_table.h"
#include "user/controls.h"

namespace user {
namespace {

// The bits of the X11 modifier state that show the two locks that it knows.
constexpr quint32 kX11CapsLock = 0x02;
constexpr quint32 kX11NumLock = 0x10;

struct InputState {
  HWND focus = nullptr;
  Qt::KeyboardModifiers modifiers;
  std::set<uint16_t> locks;
  gdi::Point screenPoint;
};

InputState& State() { return Lasting<InputState>(); }

void ChangeFocus(HWND window) {
  HWND previous = std::exchange(State().focus, window);
  // The record has changed already, so GetFocus names the new window even during WM_KILLFOCUS.
  // Setting the same window again sends nothing.
  if (previous == window) return;
  SendMessage(previous, WM_KILLFOCUS, ToWParam(window));
  // The procedure that lost the focus may have moved it again. If A hands over to B but A's
  // WM_KILLFOCUS sets C, the nested call has told B and C already, and B must not get a late
  // WM_SETFOCUS.
  if (State().focus == window) SendMessage(window, WM_SETFOCUS, ToWParam(previous));
}

void SetLock(uint16_t lock, bool on) {
  if (on) {
    State().locks.insert(lock);
  } else {
    State().locks.erase(lock);
  }
}

// An event carries the state from before its own key went down.
void TrackLocks(const QKeyEvent& event, uint16_t key) {
  // On X11 the event's own mask corrects the record, even for a lock switched in another program.
  // Elsewhere, and for VK_SCROLL, the record starts as off and only follows the presses seen here.
  if (QGuiApplication::platformName() == "xcb") {
    SetLock(VK_CAPITAL, (event.nativeModifiers() & kX11CapsLock) != 0);
    SetLock(VK_NUMLOCK, (event.nativeModifiers() & kX11NumLock) != 0);
  }
  if (key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL) {
    // With Caps Lock off, its press arrives with bit 0x02 clear: the lock is erased above and
    // inserted here, so it ends as on.
    SetLock(key, !State().locks.contains(key));
  }
}

/// False when a filter took the message.
bool DeliverInput(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (IsFilteredOut({window, message, wParam, lParam, State().screenPoint})) return false;
  SendMessage(window, message, wParam, lParam);
  return true;
}

/// Returns whether the widget must not see the text: an edit takes it from WM_CHAR alone, which
/// lets a subclass refuse characters.
bool DeliverCharacters(HWND window, const QString& text) {
  // Only the first character is tested. Enter, Escape and Backspace carry control characters, and
  // so give a WM_KEYDOWN but no WM_CHAR.
  if (text.isEmpty() || !text.front().isPrint()) return false;
  for (const char character : gdi::qt::FromQString(text)) {
    // The cast keeps bytes from 0x80 up positive where char is signed: 0xE9 arrives as 233.
    DeliverInput(window, WM_CHAR, static_cast<unsigned char>(character), 1);
  }
  return GetClassName(window) == kEditClass;
}

bool OnKey(QWidget& receiver, HWND window, const QKeyEvent& event) {
  const bool pressed = event.type() == QEvent::KeyPress;
  // While no widget has the focus, the top-level widget takes its place as the one that counts.
  const QWidget* focused = receiver.window()->focusWidget();
  // A key that widgets ignore comes by once for each parent; it is one message all the same.
  if (&receiver == (focused != nullptr ? focused : receiver.window())) {
    const uint16_t key = qt::VirtualKeyOf(event.key());
    State().modifiers = event.modifiers();
    if (pressed) TrackLocks(event, key);
    // A key without a virtual code sends no key message, but can still type characters below.
    if (key != 0 && !DeliverInput(window, pressed ? WM_KEYDOWN : WM_KEYUP, key, event.count())) {
      return true;
    }
    if (!pressed) return false;
    if (HandleDialogMnemonic(window, event)) return true;
    const bool isShortcut = event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    if (!isShortcut && DeliverCharacters(window, event.text())) return true;
  }
  // A dialog key is handled only once the press arrives at the top-level widget, so an inner
  // widget that accepts the key keeps it.
  return pressed && receiver.isWindow() && HandleDialogKey(window, event);
}

bool OnWindowEvent(QWidget& receiver, HWND window, QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return OnKey(receiver, window, static_cast<QKeyEvent&>(event));
    case QEvent::InputMethod:
      return DeliverCharacters(window, static_cast<QInputMethodEvent&>(event).commitString());
    case QEvent::ShortcutOverride:
      // Accepted, it comes as a key and bypasses Qt's own mnemonics.
      if (!IsDialogMnemonic(window, static_cast<QKeyEvent&>(event))) return false;
      event.accept();
      return true;
    // False lets Qt go on with its own focus handling.
    case QEvent::FocusIn: ChangeFocus(window); return false;
    case QEvent::Close:
      if (!receiver.isWindow()) return false;
      // Ignored, the event does not close the widget; what happens is left to the window's answer
      // to WM_CLOSE.
      event.ignore();
      SendMessage(window, WM_CLOSE);
      return true;
    default:
      // Only activation and deactivation get here, because IsOfInterest stops other types. A type
      // added there needs its own case, or it would be sent as a deactivation.
      if (receiver.isWindow()) {
        SendMessage(window, WM_ACTIVATE, event.type() == QEvent::WindowActivate);
      }
      return false;
  }
}

class InputFilter : public QObject {
 public:
  InputFilter() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsOfInterest(event->type()) || !receiver->isWidgetType()) return false;
    // The cast relies on the isWidgetType test above.
    auto& widget = static_cast<QWidget&>(*receiver);
    HWND window = qt::WindowOf(&widget);
    if (!IsWindow(window)) return false;
    const DispatchScope scope;
    return OnWindowEvent(widget, window, *event);
  }

 private:
  static bool IsOfInterest(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod ||
           type == QEvent::ShortcutOverride || type == QEvent::FocusIn || type == QEvent::Close ||
           type == QEvent::WindowActivate || type == QEvent::WindowDeactivate;
  }
};

/// Zero for a button that has no messages.
unsigned MouseMessageOf(const QMouseEvent& event, bool wantsDoubleClicks) {
  // Moves come first because their button() is NoButton, which would give 0 below.
  if (event.type() == QEvent::MouseMove) return WM_MOUSEMOVE;
  const bool released = event.type() == QEvent::MouseButtonRelease;
  if (event.button() == Qt::RightButton) return released ? WM_RBUTTONUP : WM_RBUTTONDOWN;
  if (event.button() != Qt::LeftButton) return 0;
  if (released) return WM_LBUTTONUP;
  return wantsDoubleClicks && event.type() == QEvent::MouseButtonDblClick ? WM_LBUTTONDBLCLK
                                                                          : WM_LBUTTONDOWN;
}

WPARAM MouseKeysOf(const QMouseEvent& event) {
  WPARAM keys = 0;
  // Qt's buttons() includes a button being pressed but not one being released: with Shift held, a
  // left press gives 1 + 4 = 5 and its release 4.
  if (event.buttons().testFlag(Qt::LeftButton)) keys |= MK_LBUTTON;
  if (event.buttons().testFlag(Qt::RightButton)) keys |= MK_RBUTTON;
  if (event.modifiers().testFlag(Qt::ShiftModifier)) keys |= MK_SHIFT;
  if (event.modifiers().testFlag(Qt::ControlModifier)) keys |= MK_CONTROL;
  return keys;
}

}  // namespace

void StartToolkit() {
  // The application must exist first, since InputFilter installs itself on its instance.
  gdi::qt::EnsureApplication();
  Lasting<InputFilter>();
  Lasting<BareDisplayHelper>();
}

void DeliverMouse(HWND window, const QMouseEvent& event, bool wantsDoubleClicks) {
  const unsigned message = MouseMessageOf(event, wantsDoubleClicks);
  if (message == 0) return;
  const DispatchScope scope;
  const QPoint screen = event.globalPosition().toPoint();
  const QPoint client = event.position().toPoint();
  // Stored before delivery, because DeliverInput hands this point to the filters.
  State().screenPoint = {screen.x(), screen.y()};
  State().modifiers = event.modifiers();
  SetHoveredWindow(window);
  // Client coordinates may be negative during a drag; the 16-bit words keep the sign, so (-3, 10)
  // comes out of PointOf unchanged.
  const bool delivered =
      DeliverInput(window, message, MouseKeysOf(event), PointParam({client.x(), client.y()}));
  // A move that a filter took asks for no cursor either.
  if (delivered && message == WM_MOUSEMOVE) SendMessage(window, WM_SETCURSOR, ToWParam(window));
}

gdi::Point LastScreenPoint() { return State().screenPoint; }

void ForgetFocusWithin(HWND window) {
  // Otherwise GetFocus would keep naming a destroyed window.
  if (IsWithin(State().focus, window)) State().focus = nullptr;
}

HWND SetFocus(HWND window) {
  // A disabled, null or destroyed window leaves the focus where it was, so null cannot be used to
  // clear it.
  if (!IsWindowEnabled(window)) return nullptr;
  const DispatchScope scope;
  HWND previous = GetFocus();
  if (QWidget* widget = qt::WidgetOf(window)) widget->setFocus();
  // Qt reports the change only while the top-level window is the active one.
  if (State().focus == previous) ChangeFocus(window);
  return previous;
}

HWND GetFocus() { return State().focus; }

// Answers as of the last key or mouse event handled here, and false for keys other than these
// three.
bool IsKeyDown(VirtualKey modifier) {
  const Qt::KeyboardModifiers held = State().modifiers;
  return (modifier == VK_SHIFT && held.testFlag(Qt::ShiftModifier)) ||
         (modifier == VK_CONTROL && held.testFlag(Qt::ControlModifier)) ||
         (modifier == VK_MENU && held.testFlag(Qt::AltModifier));
}

bool IsKeyToggled(VirtualKey lock) { return State().locks.contains(lock); }

}  // namespace user
