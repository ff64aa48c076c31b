/*
 * Binds an object to a window, so that the window's messages arrive as virtual calls. Subclass
 * stores the object as a window property and installs Receive, which finds the object again,
 * records the message and hands it to OnMessage. A handler that calls Default sends the recorded
 * message on to the procedure that the window had before.
 */
#include "framework/window.h"

#include <array>

#include "framework/application.h"
#include "kernel/scope.h"

namespace framework {
namespace {

constexpr std::string_view kObjectProperty = "framework object";

// Depth of nested Receive calls over all windows. A WM_SIZE sent from within a command handler
// raises it to 2 and starts no idle work when it ends; the end of the command does.
int runningHandlers = 0;

}  // namespace

bool Window::Create(const user::WindowSpec& spec) {
  if (!Subclass(user::CreateWindow(spec))) return false;
  if (!OnCreate()) {
    Destroy();
    return false;
  }
  user::SendMessage(handle_, user::WM_SIZE);
  return true;
}

bool Window::Subclass(HWND window) {
  // The property must be in place before the procedure is replaced, since Receive dereferences it
  // without a test.
  if (handle_ != nullptr || !user::SetProp(window, kObjectProperty, this)) return false;
  handle_ = window;
  classProcedure_ = user::SetWindowProc(window, Receive);
  return true;
}

LRESULT Window::Receive(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  auto& self = *static_cast<Window*>(user::GetProp(window, kObjectProperty));
  const kernel::ScopeExit whenDone([] {
    // Still counted, so that the messages which idle work sends do not start it again.
    if (runningHandlers == 1 && Application::Current() != nullptr) Application::Current()->OnIdle();
    --runningHandlers;
  });
  ++runningHandlers;
  // A handler may send its window another message, so the outer one is put back afterwards for a
  // later Default call. That write means the object must outlive its running handlers.
  const kernel::ScopedValue current(self.current_, user::MSG{window, message, wParam, lParam});
  const LRESULT answer = self.OnMessage(message, wParam, lParam);
  // Cleared after OnMessage, so that handle() and Default still work while the last message is
  // handled.
  if (message == user::WM_NCDESTROY) self.handle_ = nullptr;
  return answer;
}

LRESULT Window::OnMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case user::WM_DESTROY: OnDestroy(); return 0;
    case user::WM_CLOSE: OnClose(); return 0;
    case user::WM_SIZE: OnSize(); return 0;
    case user::WM_PAINT: OnPaint(); return 0;
    case user::WM_SETFOCUS: OnSetFocus(); return 0;
    case user::WM_KEYDOWN:
      OnKeyDown(static_cast<uint16_t>(wParam), static_cast<uint16_t>(lParam));
      return 0;
    case user::WM_CHAR: OnChar(static_cast<char>(wParam)); return 0;
    case user::WM_MOUSEMOVE: OnMouseMove(user::PointOf(lParam)); return 0;
    case user::WM_LBUTTONDOWN: OnLButtonDown(user::PointOf(lParam)); return 0;
    case user::WM_RBUTTONDOWN: OnRButtonDown(user::PointOf(lParam)); return 0;
    case user::WM_HSCROLL: OnHScroll(user::Scroll::From(wParam, lParam)); return 0;
    case user::WM_VSCROLL: OnVScroll(user::Scroll::From(wParam, lParam)); return 0;
    case user::WM_SETCURSOR: return OnSetCursor(user::FromParam<HWND>(wParam)) ? 1 : 0;
    case user::WM_COMMAND: return OnCommand(user::Command::From(wParam, lParam)) ? 1 : Default();
    default: return Default();
  }
}

bool Window::OnCommand(const user::Command& command) {
  const std::array<const CommandTarget*, 1> route = {this};
  return command.code == user::BN_CLICKED && RoutedCommand(command.id, route).Run();
}

LRESULT Window::Default() {
  return user::CallWindowProc(classProcedure_, current_.window, current_.message, current_.wParam,
                              current_.lParam);
}

}  // namespace framework
