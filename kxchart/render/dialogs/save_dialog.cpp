// The dialog that asks where, and in which format, a graph's data are saved.
#include "kxchart/render/dialogs/save_dialog.h"

#include "kernel/ascii.h"
#include "kxchart/render/dialogs/graph_dialog.h"

namespace kxchart {
namespace {

using namespace user;
using namespace kxcontrol;

// The one control here that SaveGraphDataHook looks after itself.
constexpr int kHeadersBox = 2002;

// The hidden Help button and Read Only box still need their entries: they let the file dialog find
// the controls by id without the user seeing them.
constexpr DialogControl kControls[] = {
    control::Label(kNoId, "File &Name:", {6, 6, 90, 8}),
    control::Edit(kFileNameEdit, {6, 16, 90, 12}),
    control::ListBox(kFileList, {6, 32, 90, 68}),
    control::Label(kNoId, "&Directories:", {104, 6, 100, 8}),
    control::Label(kFolderName, "", {104, 18, 100, 8}, SS_RIGHT | SS_NOPREFIX),
    control::ListBox(kFolderList, {104, 32, 100, 68}),
    control::Label(kNoId, "Save File as &Type:", {6, 104, 90, 8}),
    control::ComboBox(kFileTypeList, {6, 114, 90, 100}),
    control::Label(kNoId, "Dri&ves:", {104, 104, 100, 8}),
    control::ComboBox(kDriveList, {104, 114, 100, 60}),
    control::DefaultButton(IDOK, "OK", {212, 6, 46, 14}),
    control::Button(IDCANCEL, "Cancel", {212, 24, 46, 14}),
    control::CheckBox(kHeadersBox, "Heade&rs", {212, 46, 46, 12}),
    control::Hidden(control::Button(kFileHelpButton, "&Help", {212, 64, 46, 14})),
    control::Hidden(control::CheckBox(kReadOnlyBox, "Read Only", {212, 82, 46, 12})),
};
constexpr DialogTemplate kTemplate{"Save Graph As", {36, 24, 264, 134}, kControls};
constexpr DialogResource kResources[] = {{CodeOf(DialogId::SaveData), &kTemplate}};
const DialogTable kTable(kResources);

/// In the order of the export formats.
std::vector<FileFilter> Filters() {
  constexpr char kSeparator = '|';
  std::vector<FileFilter> filters;
  // Each pass takes a name and then its pattern, so the first gives "Excel Spreadsheet" and
  // "*.xls". The braces matter: they fix the evaluation order from left to right, which plain
  // function arguments would not.
  for (std::string_view rest = LoadText(StringId::SaveFilters); !rest.empty();) {
    filters.push_back({std::string(kernel::TakeUntil(rest, kSeparator)),
                       std::string(kernel::TakeUntil(rest, kSeparator))});
  }
  return filters;
}

/// Looks after the Headers box; its custom data are the flag.
LRESULT SaveGraphDataHook(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  const HWND box = GetDlgItem(dialog, kHeadersBox);
  if (message == WM_INITDIALOG) {
    // Has to come first, because the check box below and the later WM_COMMAND branch both read the
    // flag through the window data.
    SetWindowData(dialog, FromParam<const OPENFILENAME*>(lParam)->customData);
    SetChecked(box, *static_cast<bool*>(GetWindowData(dialog)));
    CenterWindow(dialog);
  } else if (message == WM_COMMAND && Command::From(wParam, lParam).id == kHeadersBox) {
    *static_cast<bool*>(GetWindowData(dialog)) = IsChecked(box);
  }
  // False even for the messages handled above, so that the file dialog goes on to process them
  // too.
  return false;
}

}  // namespace

Result RunSaveGraphDataDialog(HWND owner, SaveAsParams& params) {
  const std::optional<ControlLibrary> controls = LoadControlDll();
  if (!controls) return kBadArgument;

  // The hook writes to this copy on each click. `params` therefore stays as it was if the user
  // cancels, and the copy outlives the dialog, which holds its address.
  bool headers = params.headers;
  OPENFILENAME request{
      {owner, kernel::ThisModule(), CodeOf(DialogId::SaveData), SaveGraphDataHook, &headers},
      LoadText(StringId::SaveTitle),
      Filters(),
      CodeOf(kxcore::ExportFormat::TabText)};
  if (controls->getSaveFileName(&request) == 0) return kCancelled;
  // The index is cast straight to a format, so the pairs in StringId::SaveFilters have to keep the
  // order of the ExportFormat codes. A pair that is moved or inserted there would save under
  // another format.
  params = {request.file, static_cast<kxcore::ExportFormat>(request.filterIndex), headers};
  return kDone;
}

}  // namespace kxchart
