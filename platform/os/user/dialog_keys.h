// The keyboard interface of dialogs. Outside a dialog each function does nothing and gives false.
#pragma once

#include "user/messages.h"

class QKeyEvent;

namespace user {

bool IsDialog(HWND window);

/// Whether the event, which is for `window`, is Alt with a character inside a dialog.
bool IsDialogMnemonic(HWND window, const QKeyEvent& event);

/// Goes to the next control with that mnemonic, and presses it if it is a button.
bool HandleDialogMnemonic(HWND window, const QKeyEvent& event);

/// Acts on an Enter or Escape that no control of the dialog has used.
bool HandleDialogKey(HWND dialog, const QKeyEvent& event);

void FocusFirstControl(HWND dialog);

}  // namespace user
