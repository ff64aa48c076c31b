/*
 * Fills the table of functions through which code that is not linked to the window layer calls it,
 * and exports one function that returns the table's address. That function is looked up by the
 * text in kOperationsExport, so the two names must stay equal.
 */
#include "window_part/window_part.h"

namespace window_part {
namespace {

// The initializers must keep the order of the fields in Operations. A field left out here would
// compile to a null pointer and fail at its first call. SuspendRedraw hands its caller a heap
// object, which ResumeRedraw deletes.
const Operations kOperations = {
    .IsWindow = user::IsWindow,
    .ShowWindow = user::ShowWindow,
    .DestroyWindow = user::DestroyWindow,
    .GetWindowRect = user::GetWindowRect,
    .MoveWindow = user::MoveWindow,
    .GetScreenSize = user::GetScreenSize,
    .SetFocus = user::SetFocus,
    .GetProp = user::GetProp,
    .SetProp = user::SetProp,
    .RemoveProp = user::RemoveProp,
    .PumpMessages = user::PumpMessages,
    .SuspendRedraw = [](HWND window) { return new user::RedrawSuspension(window); },
    .ResumeRedraw = [](user::RedrawSuspension* suspension) { delete suspension; },
    .LoadCursor = user::LoadCursor,
    .SetCursor = user::SetCursor,
    .DialogBoxParam = user::DialogBoxParam,
    .EndDialog = user::EndDialog,
    .GetDlgItem = user::GetDlgItem,
    .AddItem = user::AddItem,
    .SelectItem = user::SelectItem,
    .GetSelectedItem = user::GetSelectedItem,
    .GetItemText = user::GetItemText,
    .FindItemByPrefix = user::FindItemByPrefix,
    .SetUpDialog = kxcore::SetUpDialog,
    .SetBkColor = gdi::SetBkColor,
    .LightGrayBrush = gdi::LightGrayBrush,
    .CreateGrid = kxgrid::CreateGrid,
    .Send = kxgrid::Send,
    .Modify = kxgrid::Modify,
    .FirstRow = kxgrid::FirstRow,
    .FinishRow = kxgrid::FinishRow,
    .DeleteRows = kxgrid::DeleteRows,
    .GetCellText = kxgrid::GetCellText,
    .SetCellText = kxgrid::SetCellText,
    .SetCellNumber = kxgrid::SetCellNumber,
};

}  // namespace
}  // namespace window_part

KX_BEGIN_EXPORTS

const window_part::Operations* WINDOW_OPERATIONS() { return &window_part::kOperations; }

KX_END_EXPORTS
