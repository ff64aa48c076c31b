// Pictures of objects, and the unit in which objects measure themselves.
#pragma once

#include <functional>
#include <string>

#include "gdi/device_context.h"
#include "ole/class_id.h"

namespace ole {

/// A size in HIMETRIC units: hundredths of a millimetre.
struct SIZEL {
  int32_t cx = 0;
  int32_t cy = 0;

  friend constexpr bool operator==(SIZEL, SIZEL) = default;
};

/// Convert at the resolution of a context (null: the screen), rounding to the nearest.
gdi::Size HimetricToPixels(HDC dc, SIZEL size);
SIZEL PixelsToHimetric(HDC dc, gdi::Size size);

/// A metafile with its natural size. It is a value, and holds no handle.
struct METAFILEPICT {
  SIZEL extent;
  std::string metafile;

  friend bool operator==(const METAFILEPICT&, const METAFILEPICT&) = default;
};

/// Records what `paint` draws into the rectangle that it is given.
METAFILEPICT RecordPicture(SIZEL extent, const std::function<void(HDC, const gdi::Rect&)>& paint);

/// Stretches the picture over `bounds`, in logical units. False for a damaged picture.
bool DrawPicture(HDC dc, const METAFILEPICT& picture, const gdi::Rect& bounds);

/// Draws in device units for a scope, whatever the mapping of the context.
class DeviceUnits {
 public:
  explicit DeviceUnits(HDC dc);

 private:
  gdi::SavedState saved_;
};

/// The picture that stands for an object shown as an icon, labelled with the class's name.
METAFILEPICT OleGetIconOfClass(const CLSID& id);

}  // namespace ole
