#include "zorvan/app/clean_cache_dialog.h"

#include "zorvan/res/dialogs.h"

namespace zorvan {

CleanCacheDialog::CleanCacheDialog(std::string_view cacheDirectory)
    : Dialog(kCleanCacheTemplate), index_(cacheDirectory) {
  AddCommands({{kCleanButton, [this] { OnClean(); }}, {kCleanAllButton, [this] { OnCleanAll(); }}});
}

void CleanCacheDialog::OnInitDialog() {
  for (const std::string& address : index_.Addresses()) user::AddItem(Item(kCacheListBox), address);
}

void CleanCacheDialog::OnClean() {
  const std::vector<int> selected = user::GetSelectedItems(Item(kCacheListBox));
  for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
    user::DeleteItem(Item(kCacheListBox), *index);
  }
  index_.Clean(selected);
}

void CleanCacheDialog::OnCleanAll() {
  user::ClearItems(Item(kCacheListBox));
  index_.CleanAll();
}

}  // namespace zorvan
