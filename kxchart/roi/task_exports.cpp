#include "kernel/format.h"
#include "kernel/module.h"
#include "kernel/resource.h"
#include "kxchart/roi/export_frame.h"
#include "user/common_dialogs.h"

using namespace kxchart::roi;

namespace {

std::string_view MessageOf(int code) {
  constexpr int kStartOfSecondRange = -6000;
  constexpr int kFirstRangeBase = 3000;
  constexpr int kSecondRangeBase = 1500;
  const int id = (code < kStartOfSecondRange ? kSecondRangeBase : kFirstRangeBase) - code;
  return kernel::LoadString(kernel::ThisModule(), static_cast<uint16_t>(id));
}

}  // namespace

RoiResult KXROI_INIT() { return Pack(KXAPPLICATION::Init(), {}, kSetUpFailure); }

RoiResult KXROI_TERM() {
  constexpr int16_t kStillInUse = 99;
  return PackCount(KXAPPLICATION::Term(), kStillInUse);
}

int16_t KXROI_ERRORMESSAGE(HWND owner, RoiResult result) {
  if (RoiFacilityCode(result) >= 0) return 0;
  const bool isRaw = RoiFacilityCode(result) == -1;
  const int code = isRaw ? RoiUserCode(result) : RoiFacilityCode(result);
  const int userCode = isRaw ? 0 : RoiUserCode(result);
  return kernel::Guarded(false, [&] {
    const std::string text = kernel::Format("Facility Error:\n %d - %s!\n\nUser Error:\n%d", -code,
                                            MessageOf(code), userCode);
    user::MessageBox(owner, text, "KX Remote Object");
    return true;
  });
}
