/*
 * Lets the user open, add and delete favourite pages through a list box that mirrors `entries_`.
 * Both hold the same entries in the same order, so the index of an item in the box serves directly
 * as an index into `entries_`, and an add or a delete must change both.
 */
#include "zorvan/app/hot_list_dialog.h"

#include <cerrno>

#include "zorvan/app/application.h"
#include "zorvan/app/document.h"
#include "zorvan/app/open_address.h"
#include "zorvan/res/dialogs.h"

namespace zorvan {

HotListDialog::HotListDialog(CDorvelApp& app)
    : Dialog(kHotListTemplate), app_(app), entries_(HotListFileOf(app.state)) {
  AddCommands({{kGotoButton, [this] { OnGoto(); }},
               {kAddButton, [this] { OnAdd(); }},
               {kDeleteButton, [this] { OnDelete(); }}});
}

void HotListDialog::OnInitDialog() {
  for (size_t index = 0; index < entries_.size(); ++index) {
    user::AddItem(Item(kHotListBox), entries_.Title(index));
  }
}

bool HotListDialog::OnCommand(const user::Command& command) {
  if (command.id != kHotListBox) return Dialog::OnCommand(command);
  if (command.code == user::LBN_DBLCLK) OnGoto();
  return true;
}

void HotListDialog::OnGoto() {
  const int selected = user::GetSelectedItem(Item(kHotListBox));
  if (selected == user::kNoItem) return;
  // The selection is read before the dialog closes; the address then comes from `entries_`, not
  // from the box.
  OnCancel();
  OpenUrl(app_, entries_.Address(static_cast<size_t>(selected)), OpenMode::Named);
}

void HotListDialog::OnAdd() {
  HWND list = Item(kHotListBox);
  const ProgramState& state = app_.state;
  if (const auto listed = entries_.Find(state.CurrentAddress)) {
    user::SelectItem(list, static_cast<int>(*listed));
    return;
  }
  // The entry is in `entries_` even when the write fails, so it is shown and selected as the last
  // one either way.
  if (!entries_.Add(state.CurrentAddress, state.CurrentDocument->HostTitle())) ReportUnsaved();
  user::SelectItem(list, user::AddItem(list, entries_.Title(entries_.size() - 1)));
}

void HotListDialog::OnDelete() {
  const int selected = user::GetSelectedItem(Item(kHotListBox));
  if (selected == user::kNoItem) return;
  user::DeleteItem(Item(kHotListBox), selected);
  // ReportUnsaved reads errno, so no other call may come between it and the failed one.
  if (!entries_.Delete(static_cast<size_t>(selected))) ReportUnsaved();
}

void HotListDialog::ReportUnsaved() const {
  app_.ReportUnsaved("the hot list", entries_.file().path, errno);
}

}  // namespace zorvan
