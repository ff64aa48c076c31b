#pragma once

#include "framework/window.h"
#include "user/dialog.h"

namespace framework {

/// A dialog whose buttons are rows of its command table.
class Dialog : public Window {
 public:
  /// The template must outlive the dialog. Without an owner, the main window owns it.
  explicit Dialog(const user::DialogTemplate& layout, HWND owner = nullptr);

  /// Returns the value given to EndDialog.
  int DoModal();

  /// Opens it as a modeless dialog.
  bool Open();

 protected:
  virtual void OnInitDialog() {}
  virtual void OnOK() { EndDialog(user::IDOK); }
  virtual void OnCancel() { EndDialog(user::IDCANCEL); }

  void EndDialog(int result) { user::EndDialog(handle(), result); }
  HWND Item(int id) const { return user::GetDlgItem(handle(), id); }

 private:
  static LRESULT Initialize(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

  HWND Owner() const;

  const user::DialogTemplate& layout_;
  HWND owner_;
};

}  // namespace framework
