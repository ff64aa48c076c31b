// Dialogs made from templates.
//
// Tab moves through the controls in the template's order, Alt with a marked letter goes to a
// control, Enter presses the focused or default button, and Escape and the close box send IDCANCEL.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kernel/module.h"
#include "kernel/resource.h"
#include "kernel/seam.h"
#include "user/controls.h"

namespace user {

/// In dialog units: quarters of the dialog font's character width, and eighths of its height.
struct DialogBounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// The id of a control that nobody asks for. Ids need not be unique.
inline constexpr int kNoId = -1;

struct DialogControl {
  std::string_view className;
  int id = kNoId;
  std::string_view text;
  DialogBounds bounds;
  uint32_t style = 0;  ///< WS_CHILD and WS_VISIBLE are understood.
  bool hidden = false;
};

/// Shorthands for the rows of a template.
namespace control {

constexpr DialogControl Label(int id, std::string_view text, DialogBounds bounds,
                              uint32_t style = SS_LEFT) {
  return {kStaticClass, id, text, bounds, style};
}
constexpr DialogControl Frame(int id, DialogBounds bounds) {
  return {kStaticClass, id, "", bounds, SS_WHITEFRAME};
}
constexpr DialogControl GroupBox(int id, std::string_view text, DialogBounds bounds) {
  return {kButtonClass, id, text, bounds, BS_GROUPBOX};
}
constexpr DialogControl Button(int id, std::string_view text, DialogBounds bounds) {
  return {kButtonClass, id, text, bounds, BS_PUSHBUTTON | WS_TABSTOP};
}
constexpr DialogControl DefaultButton(int id, std::string_view text, DialogBounds bounds) {
  return {kButtonClass, id, text, bounds, BS_DEFPUSHBUTTON | WS_TABSTOP};
}
constexpr DialogControl CheckBox(int id, std::string_view text, DialogBounds bounds,
                                 uint32_t style = 0) {
  return {kButtonClass, id, text, bounds, style | BS_AUTOCHECKBOX | WS_TABSTOP};
}
constexpr DialogControl RadioButton(int id, std::string_view text, DialogBounds bounds,
                                    uint32_t style = 0) {
  return {kButtonClass, id, text, bounds, style | BS_AUTORADIOBUTTON | WS_TABSTOP};
}
constexpr DialogControl Edit(int id, DialogBounds bounds, uint32_t style = 0) {
  return {kEditClass, id, "", bounds, style | WS_BORDER | WS_TABSTOP};
}
constexpr DialogControl ListBox(int id, DialogBounds bounds, uint32_t style = 0) {
  return {kListBoxClass, id, "", bounds, style | WS_BORDER | WS_TABSTOP};
}
constexpr DialogControl ComboBox(int id, DialogBounds bounds, uint32_t style = CBS_DROPDOWNLIST) {
  return {kComboBoxClass, id, "", bounds, style | WS_TABSTOP};
}
constexpr DialogControl ScrollBar(int id, DialogBounds bounds, uint32_t style) {
  return {kScrollBarClass, id, "", bounds, style | WS_TABSTOP};
}
constexpr DialogControl Hidden(DialogControl row) {
  row.hidden = true;
  return row;
}

}  // namespace control

struct DialogTemplate {
  std::string_view caption;
  DialogBounds bounds;  ///< Of the client area, from the corner of the owner's.
  std::span<const DialogControl> controls;
};

struct DialogResource {
  int id = 0;
  const DialogTemplate* layout = nullptr;
};

/// The kind of the kernel's object resources that dialog templates are.
inline constexpr uint16_t kDialogResourceType = 5;

/// Gives the module that defines it numbered templates, for callers that name one by its id. It
/// only records them with the kernel, so a module that has dialogs need not load this layer until
/// one is shown.
///
///     constexpr user::DialogResource kDialogs[] = {{kLoginDialogId, &kLoginDialog}};
///     const user::DialogTable kDialogTable(kDialogs);
class DialogTable {
 public:
  explicit DialogTable(std::span<const DialogResource> dialogs) {
    const HINSTANCE module = kernel::ModuleAt(dialogs.data());
    for (const DialogResource& dialog : dialogs) {
      kernel::AddObjectResource(module, kDialogResourceType, dialog.id, dialog.layout);
    }
  }
};

/// The template that a DialogTable of the module has under that id, or null.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id);

/// Runs a modal dialog and returns the value given to EndDialog; -1 when the template or the class
/// of a control is missing, or the program is asked to quit meanwhile.
int DialogBoxParam(const DialogTemplate& layout, HWND owner, WindowProc procedure,
                   LPARAM parameter = 0);
int DialogBoxParam(HINSTANCE module, int templateId, HWND owner, WindowProc procedure,
                   LPARAM parameter = 0);

/// Makes and shows a modeless dialog, which lasts until DestroyWindow.
HWND CreateDialogParam(const DialogTemplate& layout, HWND owner, WindowProc procedure,
                       LPARAM parameter = 0);

/// Hides the dialog; a modal one is destroyed when the message being handled returns. Within
/// WM_INITDIALOG it keeps the dialog from ever showing.
void EndDialog(HWND dialog, int result);

/// The colours of the dialogs made from now on.
void SetDialogColors(COLORREF background, COLORREF text);

/// Gives an open dialog another background.
void SetDialogBackground(HWND dialog, COLORREF background);

/// The font of the controls in dialogs. It must not be deleted.
HFONT DialogFont();

std::string GetDlgItemText(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, std::string_view text);
void EnableDlgItem(HWND dialog, int id, bool enable);

enum class Sign : bool { Unsigned, Signed };

/// The control's text as a 16-bit number: 0 to 65535, or -32768 to 32767. Blanks around it are
/// allowed. Nothing for any other text.
std::optional<int> GetDlgItemInt(HWND dialog, int id, Sign sign);
void SetDlgItemInt(HWND dialog, int id, int value);

/// Called when a modal dialog has been shown and starts to wait for its user.
extern kernel::Seam<void(HWND dialog)> modalDialogSeam;

}  // namespace user
