#include "framework/dialog.h"

#include "framework/application.h"

namespace framework {

Dialog::Dialog(const user::DialogTemplate& layout, HWND owner) : layout_(layout), owner_(owner) {
  AddCommands({{user::IDOK, [this] { OnOK(); }}, {user::IDCANCEL, [this] { OnCancel(); }}});
}

int Dialog::DoModal() {
  return user::DialogBoxParam(layout_, Owner(), Initialize, user::ToParam(this));
}

bool Dialog::Open() {
  return user::CreateDialogParam(layout_, Owner(), Initialize, user::ToParam(this)) != nullptr;
}

LRESULT Dialog::Initialize(HWND window, unsigned message, WPARAM /*wParam*/, LPARAM lParam) {
  if (message != user::WM_INITDIALOG) return 0;
  auto& dialog = *user::FromParam<Dialog*>(lParam);
  dialog.Subclass(window);
  user::CenterWindow(window, user::GetParent(window));
  dialog.OnInitDialog();
  return 1;
}

HWND Dialog::Owner() const {
  const Application* application = Application::Current();
  return owner_ != nullptr || application == nullptr ? owner_ : application->mainWindow();
}

}  // namespace framework
