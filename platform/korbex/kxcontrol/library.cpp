#include "kernel/guarded.h"
#include "kxcontrol/kxcontrol.h"
#include "kxcontrol/picture_button.h"
#include "platform/korbex/kxcontrol/window_classes.h"
#include "user/dialog.h"

KX_BEGIN_EXPORTS

int16_t LibMain(HINSTANCE /*module*/) {
  return kernel::Guarded(false, kxcontrol::RegisterPictureButton);
}

int16_t WEP(int16_t /*reason*/) {
  user::UnregisterClass(kxcontrol::kPictureButtonClass);
  return 1;
}

KX_END_EXPORTS

int16_t KXC_DialogBoxParam(HINSTANCE module, int16_t templateId, HWND owner,
                           user::WindowProc procedure, LPARAM parameter) {
  return kernel::Guarded(-1, [&] {
    return static_cast<int16_t>(
        user::DialogBoxParam(module, templateId, owner, procedure, parameter));
  });
}
