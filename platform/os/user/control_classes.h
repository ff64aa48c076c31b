#pragma once

#include "platform/os/user/window_table.h"

namespace user {

ClassRecord StaticClass();
ClassRecord ButtonClass();
ClassRecord EditClass();
ClassRecord ListBoxClass();
ClassRecord ComboBoxClass();
ClassRecord MdiClientClass();

/// Acts as if the user had pressed and released the button.
void PressButton(HWND button);

}  // namespace user
