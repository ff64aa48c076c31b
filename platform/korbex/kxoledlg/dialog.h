#pragma once

#include <map>

#include "kernel/code_page.h"
#include "kxoledlg/dialogs.h"
#include "user/common_dialogs.h"
#include "user/dialog.h"

namespace kxoledlg {

/// A modal dialog whose messages go to an object.
class Dialog {
 public:
  Answer Run(const user::DialogTemplate& layout, HWND owner) {
    return Answer{user::DialogBoxParam(layout, owner, Procedure, user::ToParam(this))};
  }

 protected:
  virtual ~Dialog() = default;

  virtual void OnInit() = 0;

  /// Gets every command but IDCANCEL, which ends the dialog.
  virtual void OnCommand(const user::Command& command) = 0;

  HWND Window() const { return window_; }
  HWND Item(int id) const { return user::GetDlgItem(window_, id); }
  bool IsChecked(int id) const { return user::IsChecked(Item(id)); }
  void Check(int id, bool checked) const { user::SetChecked(Item(id), checked); }
  void Enable(int id, bool enabled) const { user::EnableDlgItem(window_, id, enabled); }
  void End(Answer answer) const { user::EndDialog(window_, static_cast<int>(answer)); }

  user::StandardId Say(std::string_view text, user::MessageBoxButtons buttons = user::MB_OK) const {
    return user::MessageBox(window_, text, user::GetWindowText(window_), buttons);
  }

  /// The text that stands for a path in an edit field.
  std::string TextOfPath(const std::string& path) {
    const std::string text = kernel::Utf8ToAnsi(path);
    shownPaths_[text] = path;
    return text;
  }

  /// The way back, which also holds for a shown path that the code page cannot spell.
  std::string PathOfText(const std::string& text) const {
    const auto shown = shownPaths_.find(text);
    return shown != shownPaths_.end() ? shown->second : kernel::AnsiToUtf8(text);
  }

  /// The text for a file that the user picks; nothing when they cancel.
  std::optional<std::string> Browse() {
    const auto choice = user::ChooseFile({.owner = window_, .title = "Browse"});
    return choice ? std::optional(TextOfPath(choice->path.string())) : std::nullopt;
  }

 private:
  static LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == user::WM_INITDIALOG) {
      auto* dialog = user::FromParam<Dialog*>(lParam);
      dialog->window_ = window;
      user::SetWindowData(window, dialog);
      user::CenterWindow(window);
      dialog->OnInit();
      return true;
    }
    auto* dialog = static_cast<Dialog*>(user::GetWindowData(window));
    if (message != user::WM_COMMAND || dialog == nullptr) return false;
    const user::Command command = user::Command::From(wParam, lParam);
    if (command.id == user::IDCANCEL) {
      dialog->End(Answer::Cancel);
    } else {
      dialog->OnCommand(command);
    }
    return true;
  }

  HWND window_ = nullptr;
  std::map<std::string, std::string> shownPaths_;
};

}  // namespace kxoledlg
