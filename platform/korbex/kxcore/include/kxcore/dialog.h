// Link kxcore_desktop.
#pragma once

#include "kernel/types.h"

namespace kxcore {

/// What every Korbex dialog does once it is filled: it is centred on the screen.
void SetUpDialog(HWND dialog);

}  // namespace kxcore
