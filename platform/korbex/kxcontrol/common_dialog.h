#pragma once

#include "kxcontrol/kxcontrol.h"

namespace kxcontrol {

/// A dialog whose template and hook are the caller's, and whose standard controls are ours.
class CommonDialog {
 public:
  CommonDialog(const CommonDialog&) = delete;
  CommonDialog& operator=(const CommonDialog&) = delete;
  virtual ~CommonDialog() = default;

  /// True when it ended with OK.
  bool Run();

 protected:
  /// `record` is what the hook gets with WM_INITDIALOG.
  CommonDialog(const Customization& customization, const void* record)
      : customization_(customization), record_(record) {}

  HWND window() const { return window_; }
  HWND Item(int id) const { return user::GetDlgItem(window_, id); }

 private:
  virtual void Initialize() = 0;

  /// Answers OK. False keeps the dialog open.
  virtual bool Accept() = 0;

  /// For the messages that the hook leaves; true when it was handled.
  virtual bool Handle(unsigned message, WPARAM wParam, LPARAM lParam) = 0;

  static LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(unsigned message, WPARAM wParam, LPARAM lParam);
  LRESULT CallHook(unsigned message, WPARAM wParam, LPARAM lParam) const;

  const Customization& customization_;
  const void* record_;
  HWND window_ = nullptr;
};

}  // namespace kxcontrol
