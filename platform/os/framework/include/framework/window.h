#pragma once

#include "framework/commands.h"
#include "user/message_loop.h"
#include "user/window.h"

namespace framework {

/// An object that receives a window's messages as calls. Destroying it destroys the window; a class
/// that needs its OnDestroy then calls Destroy in its own destructor.
class Window : public CommandTarget {
 public:
  ~Window() override { Destroy(); }

  /// Null before the window is made and after it has gone.
  HWND handle() const { return handle_; }

  /// Makes a window of any class, takes it over, and calls OnCreate and OnSize.
  bool Create(const user::WindowSpec& spec);

  /// Takes over an existing window. False when there is none.
  bool Subclass(HWND window);

  void Destroy() { user::DestroyWindow(handle_); }

 protected:
  /// False fails the creation.
  virtual bool OnCreate() { return true; }

  // Each leaves the message to the window's class unless it is overridden.
  virtual void OnDestroy() { Default(); }
  virtual void OnClose() { Default(); }
  virtual void OnSize() { Default(); }
  virtual void OnPaint() { Default(); }
  virtual void OnSetFocus() { Default(); }
  virtual void OnKeyDown(uint16_t /*key*/, int /*repeatCount*/) { Default(); }
  virtual void OnChar(char /*character*/) { Default(); }
  virtual void OnMouseMove(gdi::Point /*point*/) { Default(); }
  virtual void OnLButtonDown(gdi::Point /*point*/) { Default(); }
  virtual void OnRButtonDown(gdi::Point /*point*/) { Default(); }
  virtual void OnHScroll(const user::Scroll& /*request*/) { Default(); }
  virtual void OnVScroll(const user::Scroll& /*request*/) { Default(); }

  /// Whether the cursor has been chosen.
  virtual bool OnSetCursor(HWND /*hovered*/) { return Default() != 0; }

  /// Whether the command was served. The default looks in this object's own table.
  virtual bool OnCommand(const user::Command& command);

  /// Turns a message into one of the calls above.
  virtual LRESULT OnMessage(unsigned message, WPARAM wParam, LPARAM lParam);

  /// Hands the message being handled to the window's class.
  LRESULT Default();

 private:
  static LRESULT Receive(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

  HWND handle_ = nullptr;
  user::WindowProc classProcedure_ = nullptr;
  user::MSG current_;
};

}  // namespace framework
