/*
 * Runs a modal dialog and ties its window to the object that Run was called on. Each message goes
 * from Procedure to Dispatch, which asks the caller's hook before the derived class.
 */
#include "platform/korbex/kxcontrol/common_dialog.h"

#include "kernel/guarded.h"
#include "kernel/scope.h"
#include "user/dialog.h"

namespace kxcontrol {
namespace {

constexpr std::string_view kDialogProperty = "kxcontrol.dialog";

/// The dialog that was started last. The hook must see the messages that come while the controls
/// are made, before WM_INITDIALOG could say whose window it is.
CommonDialog* newest = nullptr;

}  // namespace

bool CommonDialog::Run() {
  const kernel::ScopedValue starting(newest, this);
  return user::DialogBoxParam(customization_.module, customization_.templateId,
                              customization_.owner, Procedure) == user::IDOK;
}

LRESULT CommonDialog::Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded(false, [&]() -> LRESULT {
    // Only the first message binds the window. Later ones find their object by the property, so a
    // dialog started from within this one does not take them over.
    if (newest != nullptr && newest->window_ == nullptr) {
      newest->window_ = window;
      user::SetProp(window, kDialogProperty, newest);
    }
    auto* dialog = static_cast<CommonDialog*>(user::GetProp(window, kDialogProperty));
    return dialog != nullptr ? dialog->Dispatch(message, wParam, lParam) : 0;
  });
}

LRESULT CommonDialog::Dispatch(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == user::WM_INITDIALOG) {
    Initialize();
    // The hook comes second here, so it can change what Initialize has filled in. Its answer tells
    // the system whether to set the default focus.
    return CallHook(message, wParam, user::ToParam(record_));
  }
  if (const LRESULT answer = CallHook(message, wParam, lParam)) return answer;

  const int command = message == user::WM_COMMAND ? user::Command::From(wParam, lParam).id : 0;
  if (command != user::IDOK && command != user::IDCANCEL) return Handle(message, wParam, lParam);
  // Cancel closes without calling Accept. The command given here is what Run compares with IDOK.
  if (command == user::IDCANCEL || Accept()) user::EndDialog(window_, command);
  return true;
}

LRESULT CommonDialog::CallHook(unsigned message, WPARAM wParam, LPARAM lParam) const {
  const user::WindowProc hook = customization_.hook;
  return hook != nullptr ? hook(window_, message, wParam, lParam) : 0;
}

}  // namespace kxcontrol
