#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "kernel/file.h"
#include "kernel/guarded.h"
#include "platform/korbex/kxcontrol/common_dialog.h"
#include "user/dialog.h"
#include "user/message_loop.h"

namespace kxcontrol {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& path) { return kernel::Utf8ToAnsi(path.string()); }

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

/// What a folder holds, apart from hidden entries, by name.
std::vector<fs::path> EntriesOf(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); entry != fs::end(entry);
       entry.increment(error)) {
    if (!entry->path().filename().string().starts_with('.')) entries.push_back(entry->path());
  }
  std::ranges::sort(entries, kernel::LessIgnoringCase(), &fs::path::native);
  return entries;
}

/// The host has one tree of files, so its drives are the places from which one usually starts.
std::vector<fs::path> Drives() {
  std::vector<fs::path> drives{"/"};
  if (const char* home = std::getenv("HOME"); home != nullptr && IsFolder(home)) {
    drives.emplace_back(home);
  }
  return drives;
}

class SaveFileDialog final : public CommonDialog {
 public:
  explicit SaveFileDialog(OPENFILENAME& request)
      : CommonDialog(request, &request), request_(request) {}

 private:
  void Initialize() override {
    user::SetWindowText(window(), request_.title);
    for (const user::FileFilter& filter : request_.filters) {
      user::AddItem(Item(kFileTypeList), filter.description);
    }
    user::SelectItem(Item(kFileTypeList), request_.filterIndex - 1);
    for (const fs::path& drive : drives_) user::AddItem(Item(kDriveList), Shown(drive));
    std::error_code error;
    Enter(fs::current_path(error));
  }

  bool Handle(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message != user::WM_COMMAND) return false;
    const auto command = user::Command::From(wParam, lParam);
    const int item = user::GetSelectedItem(Item(command.id));
    if (item == user::kNoItem) return false;

    const bool doubleClick = command.code == user::LBN_DBLCLK;
    switch (command.id) {
      case kFileTypeList: Enter(folder_); return true;
      case kDriveList: Enter(drives_[item]); return true;
      case kFolderList:
        if (doubleClick) Enter(subfolders_[item]);
        return true;
      case kFileList:
        user::SetDlgItemText(window(), kFileNameEdit, user::GetItemText(command.source, item));
        if (doubleClick) user::PostCommand(window(), {user::IDOK});
        return true;
      default: return false;
    }
  }

  bool Accept() override {
    const fs::path file =
        folder_ / kernel::AnsiToUtf8(user::GetDlgItemText(window(), kFileNameEdit));
    if (IsFolder(file)) {
      Enter(file);
      user::SetDlgItemText(window(), kFileNameEdit, "");
      return false;
    }
    if (!MayWrite(file)) return false;
    request_.file = file;
    request_.filterIndex = user::GetSelectedItem(Item(kFileTypeList)) + 1;
    return true;
  }

  /// Tells the user what is wrong with the file, or asks before it is replaced.
  bool MayWrite(const fs::path& file) const {
    const auto say = [&](std::string_view text, user::MessageBoxButtons buttons = user::MB_OK) {
      return user::MessageBox(window(), Shown(file) + "\n" + std::string(text), request_.title,
                              buttons);
    };
    if (!kernel::ReplacementFile(file).Ok()) {
      say(IsFolder(file.parent_path()) ? "This file cannot be written."
                                       : "This path does not exist.");
      return false;
    }
    std::error_code error;
    return !fs::exists(file, error) ||
           say("This file already exists.\n\nReplace it?", user::MB_YESNO) == user::IDYES;
  }

  void Enter(const fs::path& folder) {
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    if (!error) folder_ = resolved;
    user::SetDlgItemText(window(), kFolderName, Shown(folder_));
    user::SelectItem(Item(kDriveList), folder_.native().starts_with(drives_.back().native())
                                           ? static_cast<int>(drives_.size()) - 1
                                           : 0);
    ListEntries();
  }

  void ListEntries() {
    user::ClearItems(Item(kFileList));
    user::ClearItems(Item(kFolderList));
    subfolders_.clear();
    if (folder_.has_relative_path()) subfolders_.push_back(folder_ / "..");
    for (const fs::path& entry : EntriesOf(folder_)) {
      if (IsFolder(entry)) {
        subfolders_.push_back(entry);
      } else if (kernel::EndsWithIgnoringCase(entry.native(), ChosenExtension())) {
        user::AddItem(Item(kFileList), Shown(entry.filename()));
      }
    }
    for (const fs::path& subfolder : subfolders_) {
      user::AddItem(Item(kFolderList), Shown(subfolder.filename()));
    }
  }

  std::string_view ChosenExtension() const {
    const int chosen = user::GetSelectedItem(Item(kFileTypeList));
    return chosen != user::kNoItem ? kernel::TrimLeft(request_.filters[chosen].patterns, "*") : "";
  }

  OPENFILENAME& request_;
  const std::vector<fs::path> drives_ = Drives();
  fs::path folder_ = "/";
  std::vector<fs::path> subfolders_;
};

}  // namespace
}  // namespace kxcontrol

int16_t KXC_GetSaveFileName(kxcontrol::OPENFILENAME* request) {
  if (request == nullptr) return 0;
  return kernel::Guarded(false, [&] { return kxcontrol::SaveFileDialog(*request).Run(); });
}
