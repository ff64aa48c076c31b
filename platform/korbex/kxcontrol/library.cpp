#include "kernel/guarded.h"
#include "kxcontrol/kxcontrol.h"
#include "user/dialog.h"

KX_BEGIN_EXPORTS

int16_t WEP(int16_t /*reason*/) { return 1; }

KX_END_EXPORTS

int16_t KXC_DialogBoxParam(HINSTANCE module, int16_t templateId, HWND owner,
                           user::WindowProc procedure, LPARAM parameter) {
  return kernel::Guarded(-1, [&] {
    return static_cast<int16_t>(
        user::DialogBoxParam(module, templateId, owner, procedure, parameter));
  });
}
