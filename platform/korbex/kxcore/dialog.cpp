#include "kxcore/dialog.h"

#include "user/window.h"

namespace kxcore {

void SetUpDialog(HWND dialog) { user::CenterWindow(dialog); }

}  // namespace kxcore
