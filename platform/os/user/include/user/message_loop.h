// Sending, posting and pumping messages. Nothing here starts Qt.
#pragma once

#include <functional>

#include "user/messages.h"

namespace user {

struct MSG {
  HWND window = nullptr;
  unsigned message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  gdi::Point screenPoint{};  ///< Where the mouse was last seen.
};

/// Calls the window's procedure and returns its answer.
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Queues the message for the next pump or loop. It is dropped if its window goes first.
bool PostMessage(HWND window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

inline LRESULT SendCommand(HWND window, const Command& command) {
  return SendMessage(window, WM_COMMAND, command.wParam(), command.lParam());
}

inline bool PostCommand(HWND window, const Command& command) {
  return PostMessage(window, WM_COMMAND, command.wParam(), command.lParam());
}

/// Sends the control's parent a WM_COMMAND with the control's id and `code`.
LRESULT NotifyParent(HWND control, uint16_t code);

/// Asks every running loop to end.
void PostQuitMessage(int exitCode);

/// Delivers the input, posted messages and paints that are waiting, without waiting for more.
/// False when it met the quit message, which is then used up: post it again to pass it on.
bool PumpMessages();

/// Delivers messages until `done` says so. False when a quit message ended the loop, which leaves
/// it for the loop outside, or when no message can ever come.
bool RunModalLoop(const std::function<bool()>& done);

/// Delivers messages until the quit message, and returns its exit code. Where nobody can see a
/// window (see user/unattended.h), says so on standard error and answers EXIT_FAILURE at once.
int RunMessageLoop();

/// While it exists, sees every key, mouse and posted message before its window does, and swallows
/// those for which it answers true. The newest filter is asked first.
class MessageFilter {
 public:
  explicit MessageFilter(std::function<bool(const MSG&)> filter);
  MessageFilter(const MessageFilter&) = delete;
  MessageFilter& operator=(const MessageFilter&) = delete;
  ~MessageFilter();

  bool operator()(const MSG& message) const { return filter_(message); }

 private:
  std::function<bool(const MSG&)> filter_;
};

/// The state of VK_SHIFT, VK_CONTROL or VK_MENU at the last key or mouse message.
bool IsKeyDown(VirtualKey modifier);

/// Whether VK_CAPITAL, VK_NUMLOCK or VK_SCROLL is switched on, as far as key events have told.
bool IsKeyToggled(VirtualKey lock);

}  // namespace user
