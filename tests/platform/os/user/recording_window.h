/*
 * Gives tests a parent window whose messages can be inspected afterwards. Receive finds the object
 * through the window's data, logs the message, calls onMessage and then passes it to DefWindowProc
 * whatever the handler did, so a handler adds to the default behaviour and cannot replace it.
 */
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/geometry_printers.h"
#include "tests/support/window_driver.h"
#include "user/paint.h"

namespace user {

/// A visible top-level window that logs its messages and lets a test answer them.
class RecordingWindow {
 public:
  explicit RecordingWindow(uint32_t style = 0) {
    // From the second window on, the name is already taken and the earlier registration serves.
    RegisterClass({.name = "recorder", .procedure = Receive});
    handle_ = CreateWindow({"recorder", "Test", style | WS_VISIBLE, {0, 0, 300, 200}});
    SetWindowData(handle_, this);
    support::Settle();
    // Drops what showing the window has logged, so a test starts with an empty log.
    log_.clear();
  }
  // The window's data points at this object, so a copy would get no messages and would destroy the
  // same handle again.
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;
  ~RecordingWindow() { DestroyWindow(handle_); }

  operator HWND() const { return handle_; }  // NOLINT(google-explicit-constructor)

  HWND Add(std::string_view className, int id, uint32_t style = 0) {
    // Children start 25 apart but are 90 high, so they overlap; the third spans 50 to 140.
    const int top = 25 * static_cast<int>(GetChildWindows(handle_).size());
    return CreateWindow({className,
                         "",
                         style | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                         {0, top, 120, top + 90},
                         handle_,
                         id});
  }

  /// The logged messages of one kind; empties the log.
  std::vector<MSG> Take(unsigned message) {
    std::erase_if(log_, [message](const MSG& entry) { return entry.message != message; });
    return std::exchange(log_, {});
  }

  /// The id and code of each logged command.
  std::vector<std::pair<int, int>> TakeCommands() {
    std::vector<std::pair<int, int>> commands;
    for (const MSG& entry : Take(WM_COMMAND)) {
      const Command command = Command::From(entry.wParam, entry.lParam);
      commands.emplace_back(command.id, command.code);
    }
    return commands;
  }

  std::function<void(const MSG&)> onMessage;

 private:
  static LRESULT Receive(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (auto* self = static_cast<RecordingWindow*>(GetWindowData(window))) {
      self->log_.push_back({window, message, wParam, lParam});
      if (self->onMessage) self->onMessage({window, message, wParam, lParam});
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  HWND handle_ = nullptr;
  std::vector<MSG> log_;
};

}  // namespace user
