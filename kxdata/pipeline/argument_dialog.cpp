/*
 * Shows a modal dialog with one grid row for each declared argument and turns the typed texts into
 * a list of values. DpAskArguments keeps a DialogRecord on its stack and passes it as the dialog
 * parameter; WM_INITDIALOG hangs it on the window as a property, from which later messages fetch
 * it. OK fills the record's result, Cancel leaves it null, and DpAskArguments reads it once the
 * dialog has ended.
 */
#include "kxdata/pipeline/argument_dialog.h"

#include "gdi/color.h"
#include "kernel/guarded.h"
#include "kernel/module.h"
#include "kernel/scope.h"
#include "kxdata/pipeline/arguments.h"
#include "kxdata/sql/argument_list.h"
#include "window_part/window_part.h"

namespace kxdata {
namespace {

using kxgrid::GridMessage;
using kxgrid::GridNotification;

constexpr int kArgumentsDialogId = 1201;
constexpr int kGridId = 101;
constexpr std::string_view kRecordProperty = "KXDPARG040";

enum GridColumn { kNameColumn = 1, kTypeColumn, kValueColumn };

constexpr user::DialogControl kControls[] = {
    {kxgrid::kWindowClass,
     kGridId,
     kxgrid::kRetrievalArgumentsGrid,
     {5, 6, 198, 54},
     user::WS_BORDER | user::WS_HSCROLL | user::WS_VSCROLL | user::WS_TABSTOP},
    user::control::DefaultButton(user::IDOK, "OK", {210, 6, 40, 14}),
    user::control::Button(user::IDCANCEL, "Cancel", {210, 26, 40, 14}),
};
constexpr user::DialogTemplate kDialog = {
    "Specify Retrieval Arguments", {21, 23, 257, 67}, kControls};
constexpr user::DialogResource kDialogs[] = {{kArgumentsDialogId, &kDialog}};
const user::DialogTable kDialogTable(kDialogs);

// Lives on the stack of DpAskArguments while the dialog is up. `arguments` only views the caller's
// list, whereas `result` passes to the caller.
struct DialogRecord {
  Pool pool;
  std::span<const DpArgument> arguments;
  DpArgValues* result = nullptr;
};

// The dialog's own code runs only while the dialog is up, so the window part is loaded.

void FillGrid(HWND grid, const DialogRecord& record) {
  const window_part::Operations& windows = window_part::Load();
  const window_part::RedrawSuspension noRedraw(grid);
  windows.Send(grid, GridMessage::RemoveRows);
  for (const DpArgument& argument : record.arguments) {
    // Rows follow the order of declaration, because CollectValues finds an argument's text by row
    // number alone.
    const int32_t row = windows.Send(grid, GridMessage::InsertRow);
    windows.SetCellText(grid, row, kNameColumn, kernel::FieldText(argument.name));
    windows.SetCellNumber(grid, row, kTypeColumn, argument.type);
  }
}

/// Null when an entry is refused.
DpArgValues* CollectValues(HWND grid, const DialogRecord& record) {
  const window_part::Operations& windows = window_part::Load();
  // Comes before the first cell is read, so that an entry still being edited is either taken in or
  // refused.
  if (windows.Send(grid, GridMessage::AcceptText) < 0) return nullptr;
  auto* values = static_cast<DpArgValues*>(
      NewBlock(record.pool, sizeof(DpArgValues) + record.arguments.size() * sizeof(DpArgValue)));
  // Frees the values converted so far when a later one is refused.
  kernel::ScopeExit discard([&] { FreeArgumentValues(values); });
  for (const DpArgument& argument : record.arguments) {
    // The count goes up before the conversion, so a value that fails halfway is freed with the
    // rest. It then also serves as the row number: the first argument is stored at index 0 and
    // read from row 1.
    DpArgValue& value = values->values[values->count++];
    const std::string text = windows.GetCellText(grid, values->count, kValueColumn).value;
    if (!ConvertTypedValue(record.pool, argument.type, text, value)) return nullptr;
  }
  discard.Dismiss();
  return values;
}

bool LeavesGrid(uint16_t code) {
  // A range test, which holds only while the codes for leaving the grid are numbered without a gap
  // between these two.
  return GridNotification{code} >= GridNotification::TabPastEnd &&
         GridNotification{code} <= GridNotification::UpBeforeStart;
}

bool HandleCommand(HWND dialog, DialogRecord& record, const user::Command& command) {
  const window_part::Operations& windows = window_part::Load();
  HWND grid = windows.GetDlgItem(dialog, kGridId);
  if (command.id == kGridId) {
    if (LeavesGrid(command.code)) windows.SetFocus(windows.GetDlgItem(dialog, user::IDOK));
    return true;
  }
  if (command.id != user::IDOK && command.id != user::IDCANCEL) return false;
  // A refused entry keeps the dialog open and returns the user to the grid. Cancel skips the
  // conversion, so the result is still null when the dialog ends.
  if (command.id == user::IDOK && !(record.result = CollectValues(grid, record))) {
    windows.SetFocus(grid);
    return true;
  }
  windows.RemoveProp(dialog, kRecordProperty);
  windows.EndDialog(dialog, record.result != nullptr);
  return true;
}

LRESULT HandleMessage(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  const window_part::Operations& windows = window_part::Load();
  if (message == user::WM_INITDIALOG) {
    auto* record = user::FromParam<DialogRecord*>(lParam);
    windows.SetProp(dialog, kRecordProperty, record);
    if (record) FillGrid(windows.GetDlgItem(dialog, kGridId), *record);
    windows.SetUpDialog(dialog);
    return true;
  }
  auto* record = static_cast<DialogRecord*>(windows.GetProp(dialog, kRecordProperty));
  // No record is attached before WM_INITDIALOG, nor after HandleCommand has removed it; such
  // messages are left to the default handling.
  if (!record) return false;
  if (message == user::WM_CTLCOLOR) {
    // For this message a dialog procedure returns the brush itself, and the text background is set
    // to the same gray to match it.
    windows.SetBkColor(user::FromParam<HDC>(wParam), gdi::kLightGray);
    return user::ToParam(windows.LightGrayBrush());
  }
  return message == user::WM_COMMAND &&
         HandleCommand(dialog, *record, user::Command::From(wParam, lParam));
}

}  // namespace

DpArgValues* DpAskArguments(HWND parent, const DpArgList& arguments, Pool pool) {
  if (arguments.count > kMaxArguments) return nullptr;
  // Without the part of the layer that shows dialogs, this one fails as a dialog that cannot be
  // made does: it gives no values, and the select fails as when the user cancels.
  const window_part::Operations* windows = window_part::TryLoad();
  if (!windows) return nullptr;
  DialogRecord record{pool, ArgumentsOf(&arguments)};
  const window_part::WaitCursor hourglass;
  windows->DialogBoxParam(kernel::ThisModule(), kArgumentsDialogId, parent, DP_ARGDPROC,
                          user::ToParam(&record));
  // The dialog's own return value is not needed: if it could not be made, the result was never set
  // and is null.
  return record.result;
}

}  // namespace kxdata

LRESULT DP_ARGDPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded(0, [&] { return kxdata::HandleMessage(dialog, message, wParam, lParam); });
}
