/*
 * Turns keys that reach a dialog into focus moves, button presses and commands. Alt with a
 * character is matched against the mnemonics of the dialog's children, walked as a ring that
 * starts behind the focus. Enter and Escape end in a button press, an IDOK command or a WM_CLOSE.
 */
#include "platform/os/user/dialog_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <span>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/control_classes.h"
#include "user/controls.h"
#include "user/message_loop.h"

namespace user {
namespace {

bool IsUsable(const Window& control) {
  return control.Has(WS_VISIBLE) && !control.Has(WS_DISABLED);
}

bool IsButtonOfKind(HWND handle, uint32_t kind) {
  const auto control = FindWindow(handle);
  return control && control->className == kButtonClass &&
         (control->style & kControlKindMask) == kind;
}

bool HasMnemonic(const Window& control, int key) {
  const bool labelled = control.className == kButtonClass || control.className == kStaticClass;
  // SS_NOPREFIX and BS_NOPREFIX are the same bit, 0x80, so one test serves both classes.
  if (!labelled || control.Has(SS_NOPREFIX) || !IsUsable(control)) return false;
  const QKeySequence mnemonic = QKeySequence::mnemonic(gdi::qt::ToQString(control.text));
  return !mnemonic.isEmpty() && mnemonic[0].key() == key;
}

void FocusFirstTabStop(std::span<const HWND> controls) {
  for (HWND handle : controls) {
    const auto control = FindWindow(handle);
    if (!control->Has(WS_TABSTOP) || !IsUsable(*control)) continue;
    SelectAllText(handle);
    SetFocus(handle);
    return;
  }
}

HWND ButtonForEnter(HWND dialog) {
  // A focused plain push button of this dialog beats the default one; a focused check box does
  // not.
  if (IsButtonOfKind(GetFocus(), BS_PUSHBUTTON) && GetParent(GetFocus()) == dialog) {
    return GetFocus();
  }
  for (HWND control : GetChildWindows(dialog)) {
    if (IsButtonOfKind(control, BS_DEFPUSHBUTTON)) return control;
  }
  return nullptr;
}

}  // namespace

bool IsDialogMnemonic(HWND window, const QKeyEvent& event) {
  // The range is Latin-1 behind the space, so Alt+Space is left out, as are arrow and function
  // keys, whose Qt codes lie far higher.
  return event.modifiers() == Qt::AltModifier && event.key() > Qt::Key_Space &&
         event.key() <= Qt::Key_ydiaeresis && IsDialog(GetTopLevelWindow(window));
}

bool HandleDialogMnemonic(HWND window, const QKeyEvent& event) {
  if (!IsDialogMnemonic(window, event)) return false;
  // Searching from behind the focus lets a letter that several controls share reach each in turn.
  std::vector<HWND> controls = GetChildWindows(GetTopLevelWindow(window));
  // Children A B C D with the focus on B become C D A B, so B itself is tried last.
  if (const auto focused = std::ranges::find(controls, window); focused != controls.end()) {
    std::rotate(controls.begin(), focused + 1, controls.end());
  }
  const auto match = std::ranges::find_if(
      controls, [&event](HWND control) { return HasMnemonic(*FindWindow(control), event.key()); });
  // Inside a dialog the key counts as used even when no control has that mnemonic.
  if (match == controls.end()) return true;

  if (GetClassName(*match) == kStaticClass || IsButtonOfKind(*match, BS_GROUPBOX)) {
    // A label or group box hands the focus to the first usable tab stop from itself onward,
    // wrapping past the end.
    std::rotate(controls.begin(), match, controls.end());
    FocusFirstTabStop(controls);
  } else {
    SetFocus(*match);
    PressButton(*match);
  }
  return true;
}

bool HandleDialogKey(HWND dialog, const QKeyEvent& event) {
  if (!IsDialog(dialog)) return false;
  if (event.key() == Qt::Key_Escape) {
    SendMessage(dialog, WM_CLOSE);
    return true;
  }
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  if (HWND button = ButtonForEnter(dialog)) {
    PressButton(button);
  } else {
    SendCommand(dialog, {IDOK});
  }
  return true;
}

void FocusFirstControl(HWND dialog) { FocusFirstTabStop(GetChildWindows(dialog)); }

}  // namespace user
