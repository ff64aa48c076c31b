/*
 * Asks whether to insert a new object of a registered class or one made from a file, and writes
 * the choice into the caller's block. OnInit sets the controls from the block, and from then on
 * the controls themselves hold the state. Each command that does not accept ends in Refresh, which
 * derives what is shown from the radio buttons. The block is written in Accept alone, after its
 * checks, so it keeps its old contents until then.
 */
#include <filesystem>

#include "kernel/format.h"
#include "platform/korbex/kxoledlg/dialog.h"

namespace kxoledlg {
namespace {

using namespace user::control;

constexpr user::DialogControl kControls[] = {
    RadioButton(kCreateNewButton, "Create &New", {7, 20, 72, 10}, user::WS_GROUP),
    RadioButton(kFromFileButton, "Create from &File", {7, 36, 72, 10}),
    Label(kSourceText, "", {84, 6, 132, 9}),
    ListBox(kClassList, {84, 17, 132, 72}),
    Edit(kFileField, {84, 17, 132, 12}),
    Button(kBrowseButton, "&Browse...", {84, 35, 50, 14}),
    CheckBox(kLinkBox, "&Link", {146, 37, 50, 10}),
    CheckBox(kIconBox, "&Display As Icon", {223, 48, 68, 10}),
    GroupBox(user::kNoId, "Result", {7, 94, 280, 36}),
    Label(kResultText, "", {13, 105, 268, 20}, user::SS_NOPREFIX),
    DefaultButton(user::IDOK, "OK", {223, 6, 64, 14}),
    Button(user::IDCANCEL, "Cancel", {223, 24, 64, 14}),
};

constexpr user::DialogTemplate kLayout{"Insert Object", {0, 0, 294, 137}, kControls};

class InsertDialog final : public Dialog {
 public:
  explicit InsertDialog(InsertObjectBlock& block) : block_(block) {}

 private:
  void OnInit() override {
    // Accept uses the selected index as an index into classes_, so items and classes must stay in
    // step. A class without a user type name therefore gets an empty item instead of being
    // skipped.
    for (const ole::CLSID& id : classes_) {
      user::AddItem(Item(kClassList),
                    ole::ClassUserType(id, ole::UserClassType::Full).value_or(""));
    }
    user::SelectItem(Item(kClassList), 0);
    Check(block_.fromFile ? kFromFileButton : kCreateNewButton, true);
    // A preset counts only if the caller also allows it; otherwise the box is both cleared and
    // disabled.
    Check(kLinkBox, block_.link && block_.canLink);
    Enable(kLinkBox, block_.canLink);
    Check(kIconBox, block_.asIcon && block_.canShowIcon);
    Enable(kIconBox, block_.canShowIcon);
    Refresh();
  }

  void OnCommand(const user::Command& command) override {
    if (command.id == user::IDOK ||
        (command.id == kClassList && command.code == user::LBN_DBLCLK)) {
      return Accept();
    }
    if (command.id == kBrowseButton) {
      // The flow goes on to Refresh, so that a path put in by browsing enables OK at once.
      if (const auto path = Browse()) user::SetDlgItemText(Window(), kFileField, *path);
    }
    Refresh();
  }

  bool FromFile() const { return IsChecked(kFromFileButton); }
  int SelectedClass() const { return user::GetSelectedItem(Item(kClassList)); }
  std::string FileName() const { return user::GetDlgItemText(Window(), kFileField); }
  bool IsComplete() const { return FromFile() ? !FileName().empty() : SelectedClass() >= 0; }

  std::string Result() const {
    if (!FromFile()) {
      return kernel::Format("Inserts a new %s object into your document.",
                            user::GetItemText(Item(kClassList), SelectedClass()));
    }
    return IsChecked(kLinkBox)
               ? "Inserts a picture of the file, which follows the changes made to that file."
               : "Inserts a copy of the file, which you edit with the program that made it.";
  }

  void Refresh() const {
    for (const int id : {kClassList, kFileField, kBrowseButton, kLinkBox}) {
      // The class list and the file field share one place, so just one of them may show. For the
      // list the left side is false, so it shows when FromFile() is false; for the other three it
      // is true, so they show when it is true.
      user::ShowWindow(Item(id), (id != kClassList) == FromFile() ? user::SW_SHOW : user::SW_HIDE);
    }
    user::SetDlgItemText(Window(), kSourceText, FromFile() ? "Fil&e:" : "Object &Type:");
    user::SetDlgItemText(Window(), kResultText, Result());
    Enable(user::IDOK, IsComplete());
  }

  void Accept() {
    if (!IsComplete()) return;
    const std::string path = PathOfText(FileName());
    // With an error code the test does not throw: a path that cannot be examined counts as not
    // found, and the dialog stays open.
    std::error_code error;
    if (FromFile() && !std::filesystem::is_regular_file(path, error)) {
      Say(kernel::Format("The file %s cannot be found.", FileName()));
      return;
    }
    block_.fromFile = FromFile();
    // The box keeps its check mark while hidden, so it is ignored when a new object is chosen.
    block_.link = FromFile() && IsChecked(kLinkBox);
    block_.asIcon = IsChecked(kIconBox);
    if (FromFile()) {
      block_.fileName = path;
      ole::GetClassFile(block_.fileName, block_.classId);
    } else {
      block_.classId = classes_[SelectedClass()];
    }
    // This has to follow the branches above, since both of them set the class whose icon is
    // fetched.
    if (block_.asIcon) block_.icon = ole::OleGetIconOfClass(block_.classId);
    End(Answer::Ok);
  }

  InsertObjectBlock& block_;
  std::vector<ole::CLSID> classes_ = ole::InsertableClasses();
};

}  // namespace

Answer InsertObjectDialog(InsertObjectBlock& block) {
  return InsertDialog(block).Run(kLayout, block.owner);
}

}  // namespace kxoledlg
