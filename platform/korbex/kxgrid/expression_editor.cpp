/*
 * Shows a modal dialog in which the user edits an expression, with lists of columns and functions
 * to pick from. EditExpression keeps the working data in a local Editor, whose address reaches
 * EditorProcedure with WM_INITDIALOG and is kept as window data for later commands. OK closes the
 * dialog only once the text parses.
 */
#include "kxgrid/grid.h"
#include "platform/korbex/kxgrid/grid_state.h"
#include "user/common_dialogs.h"
#include "user/dialog.h"

namespace kxgrid {
namespace {

using namespace user;

// Starts above IDOK and IDCANCEL, which share the command switch with these.
enum ControlId { kExpressionEdit = 100, kColumnList, kFunctionList };

constexpr DialogControl kControls[] = {
    control::Label(kNoId, "&Expression:", {6, 5, 190, 9}),
    control::Edit(kExpressionEdit, {6, 15, 242, 12}),
    control::Label(kNoId, "&Columns:", {6, 33, 100, 9}),
    control::ListBox(kColumnList, {6, 43, 100, 68}),
    control::Label(kNoId, "&Functions:", {112, 33, 84, 9}),
    control::ListBox(kFunctionList, {112, 43, 84, 68}),
    control::Label(kNoId, "Double-click a name to add it.", {6, 114, 190, 9}),
    control::DefaultButton(IDOK, "OK", {204, 43, 44, 14}),
    control::Button(IDCANCEL, "Cancel", {204, 61, 44, 14}),
};
constexpr DialogTemplate kDialog = {"", {20, 20, 254, 128}, kControls};

// Added to the expression as they stand, with the argument names for the user to replace. The
// names before the parentheses must be ones that the parser knows.
constexpr std::string_view kFunctions[] = {"if(test, a, b)", "string(x)", "string(x, \"format\")"};

/// Has a copy of the definition, since the grid may be destroyed while the dialog waits.
struct Editor {
  Definition definition;
  // The caller's text at first, then whatever was last tried with OK, valid or not.
  std::string expression;
};

void Fill(HWND dialog, const Editor& editor) {
  SetWindowText(dialog, editor.definition.messageTitle);
  SetDlgItemText(dialog, kExpressionEdit, editor.expression);
  // Computed fields are left out, since Accept parses against the columns alone.
  for (const Column& column : editor.definition.columns) {
    AddItem(GetDlgItem(dialog, kColumnList), column.name);
  }
  for (const std::string_view function : kFunctions) {
    AddItem(GetDlgItem(dialog, kFunctionList), function);
  }
  CenterWindow(dialog);
}

void AppendSelectedName(HWND dialog, HWND list) {
  std::string text = GetDlgItemText(dialog, kExpressionEdit);
  // Picking total after "price *" gives "price * total"; an empty field gets no leading space.
  if (!text.empty() && !text.ends_with(' ')) text += ' ';
  SetDlgItemText(dialog, kExpressionEdit, text + GetItemText(list, GetSelectedItem(list)));
}

void Accept(HWND dialog, Editor& editor) {
  editor.expression = GetDlgItemText(dialog, kExpressionEdit);
  const ParsedExpression parsed = ParseExpression(editor.expression, editor.definition.columns);
  // Parsing serves as a check here: the caller gets the text, not the parsed steps.
  if (parsed.expression) {
    EndDialog(dialog, IDOK);
    return;
  }
  MessageBox(dialog, "The expression is not valid. " + parsed.error,
             editor.definition.messageTitle);
  SetFocus(GetDlgItem(dialog, kExpressionEdit));
}

LRESULT EditorProcedure(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Must be stored before the user can press OK, as Accept is given this pointer.
    SetWindowData(dialog, FromParam<Editor*>(lParam));
    Fill(dialog, *FromParam<Editor*>(lParam));
    return true;
  }
  if (message != WM_COMMAND) return false;

  const Command command = Command::From(wParam, lParam);
  switch (command.id) {
    case IDOK: Accept(dialog, *static_cast<Editor*>(GetWindowData(dialog))); return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    case kColumnList:
    case kFunctionList:
      // Other notifications of the lists count as handled and do nothing.
      if (command.code == LBN_DBLCLK) AppendSelectedName(dialog, command.source);
      return true;
    default: return false;
  }
}

}  // namespace

// Nothing is returned when the window is no grid or the dialog ends other than by OK, so a caller
// can tell that from an emptied text.
std::optional<std::string> EditExpression(HWND grid, HWND owner, std::string_view expression) {
  const GridState* state = StateOf(grid);
  if (!state) return std::nullopt;
  Editor editor{state->definition, std::string(expression)};
  if (DialogBoxParam(kDialog, owner, EditorProcedure, ToParam(&editor)) != IDOK) {
    return std::nullopt;
  }
  return editor.expression;
}

}  // namespace kxgrid
