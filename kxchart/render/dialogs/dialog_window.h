/*
 * Gives derived dialog classes access to their controls by id, through one stored window handle;
 * Attach has to run before the other methods, because the handle is null until then and no method
 * tests for it.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "user/dialog.h"

namespace kxchart {

/// The controls of an open dialog, by their ids.
class DialogWindow {
 protected:
  void Attach(HWND window) { window_ = window; }

  HWND window() const { return window_; }
  HWND Item(int id) const { return user::GetDlgItem(window_, id); }

  std::string TextOf(int id) const { return user::GetDlgItemText(window_, id); }
  void ShowText(int id, std::string_view text) const { user::SetDlgItemText(window_, id, text); }
  void ShowNumber(int id, int number) const { user::SetDlgItemInt(window_, id, number); }

  void Enable(std::initializer_list<int> ids, bool enable) const {
    for (const int id : ids) user::EnableDlgItem(window_, id, enable);
  }

 private:
  HWND window_ = nullptr;
};

}  // namespace kxchart
