/*
 * Offers to paste or to link the object that a data source holds, and reports the choice in the
 * caller's block. The constructor asks the source once what it describes and which of the two ways
 * it permits; the rest of the dialog works from these answers. If neither way is possible, the
 * dialog still opens, but only to say so.
 */
#include "ole/embedding.h"
#include "platform/korbex/kxoledlg/dialog.h"

namespace kxoledlg {
namespace {

using namespace user::control;

constexpr user::DialogControl kControls[] = {
    Label(user::kNoId, "Source:", {7, 7, 32, 9}),
    Label(kSourceText, "", {42, 7, 174, 18}, user::SS_NOPREFIX),
    RadioButton(kPasteButton, "&Paste", {7, 42, 56, 10}, user::WS_GROUP),
    RadioButton(kPasteLinkButton, "Paste &Link", {7, 58, 56, 10}),
    Label(user::kNoId, "&As:", {68, 28, 40, 9}),
    ListBox(kFormatList, {68, 39, 148, 50}),
    CheckBox(kIconBox, "&Display As Icon", {223, 48, 68, 10}),
    GroupBox(user::kNoId, "Result", {7, 94, 280, 36}),
    Label(kResultText, "", {13, 105, 268, 20}),
    DefaultButton(user::IDOK, "OK", {223, 6, 64, 14}),
    Button(user::IDCANCEL, "Cancel", {223, 24, 64, 14}),
};

constexpr user::DialogTemplate kLayout{"Paste Special", {0, 0, 294, 137}, kControls};

// The descriptor of the object itself is preferred to that of a link source. If neither can be
// read, placeholder names are shown and the other fields keep their defaults.
ole::OBJECTDESCRIPTOR DescriptorOf(ole::IDataObject& data) {
  for (const ole::FORMATETC& format :
       {ole::ObjectDescriptorFormat(), ole::LinkSourceDescriptorFormat()}) {
    const ole::Bytes block = ole::Fetch<ole::Bytes>(data, format).value_or("");
    if (const auto descriptor = ole::OBJECTDESCRIPTOR::FromBlock(block)) return *descriptor;
  }
  return {.fullUserTypeName = "Unknown Type", .sourceOfCopy = "Unknown Source"};
}

/// A source is a program's name, which is in the code page already, or a path with its items, of
/// which only the path is UTF-8.
std::string TextOfSource(std::string_view source) {
  std::string text;
  while (!source.empty()) {
    // The search starts at 1 because each later piece begins with its own '!'; from 0 it would
    // yield an empty piece and the loop would never end. "a.xls!S1!R2" gives "a.xls", "!S1" and
    // "!R2", each tested for UTF-8 on its own.
    const std::string_view piece = source.substr(0, source.find('!', 1));
    text += kernel::IsUtf8(piece) ? kernel::Utf8ToAnsi(piece) : std::string(piece);
    source.remove_prefix(piece.size());
  }
  return text;
}

class PasteDialog final : public Dialog {
 public:
  // The source must not be null, which PasteSpecialDialog ensures. The queries are compared with
  // S_OK because they can also answer with other success codes, such as S_FALSE for "no".
  explicit PasteDialog(PasteSpecialBlock& block)
      : block_(block),
        descriptor_(DescriptorOf(*block.source)),
        canEmbed_(ole::OleQueryCreateFromData(*block.source) == ole::S_OK),
        canLink_(ole::OleQueryLinkFromData(*block.source) == ole::S_OK) {}

 private:
  bool CanPaste() const { return canEmbed_ || canLink_; }

  void OnInit() override {
    Enable(kPasteButton, canEmbed_);
    Enable(kPasteLinkButton, canLink_);
    Enable(kIconBox, CanPaste());
    Enable(user::IDOK, CanPaste());
    if (!CanPaste()) {
      return user::SetDlgItemText(Window(), kResultText, "The clipboard holds no object.");
    }
    user::SetDlgItemText(Window(), kSourceText, TextOfSource(descriptor_.sourceOfCopy));
    user::SelectItem(Item(kFormatList),
                     user::AddItem(Item(kFormatList), descriptor_.fullUserTypeName));
    // Embedding is the default when both ways are open.
    Check(canEmbed_ ? kPasteButton : kPasteLinkButton, true);
    Check(kIconBox, descriptor_.aspect == ole::DVASPECT_ICON);
    ShowResult();
  }

  void OnCommand(const user::Command& command) override {
    // With nothing to paste, a command must neither end the dialog with Ok nor overwrite the
    // message from OnInit.
    if (!CanPaste()) return;
    const bool doubleClicked = command.id == kFormatList && command.code == user::LBN_DBLCLK;
    if (command.id != user::IDOK && !doubleClicked) return ShowResult();
    block_.link = IsChecked(kPasteLinkButton);
    // Without the check mark the icon in the block stays as the caller left it.
    if (IsChecked(kIconBox)) block_.icon = ole::OleGetIconOfClass(descriptor_.classId);
    End(Answer::Ok);
  }

  void ShowResult() const {
    user::SetDlgItemText(
        Window(), kResultText,
        IsChecked(kPasteLinkButton)
            ? "Inserts a picture of the source, which follows the changes made to that source."
            : "Inserts a copy of the object, which you edit with the program that made it.");
  }

  PasteSpecialBlock& block_;
  ole::OBJECTDESCRIPTOR descriptor_;
  bool canEmbed_;
  bool canLink_;
};

}  // namespace

Answer PasteSpecialDialog(PasteSpecialBlock& block) {
  return block.source ? PasteDialog(block).Run(kLayout, block.owner) : Answer::Error;
}

}  // namespace kxoledlg
