// A device context: a device, and the objects, colours, mapping and clip to draw on it with.
// Every setter returns the value that it replaces.
#pragma once

#include <cstdint>

#include "gdi/geometry.h"
#include "gdi/objects.h"
#include "gdi/region.h"

namespace gdi {

inline constexpr int kPointsPerInch = 72;
inline constexpr int kScreenDpi = 96;
inline constexpr int kPrinterDpi = 300;

struct DeviceCaps {
  int dpiX = kScreenDpi;
  int dpiY = kScreenDpi;
  int bitsPerPixel = 24;
  int planes = 1;
  int colorCount = 4096;  ///< 2 on a monochrome device, never below.
  Size size{};            ///< Of the bitmap, window or printable page, in pixels.
};

/// A context that measures and maps like the screen, and on which drawing shows nowhere.
HDC CreateScreenDC();

/// A memory context with the resolution of `reference` (null: the screen). It draws into the
/// bitmap selected into it, and is monochrome while that bitmap is.
HDC CreateCompatibleDC(HDC reference);

/// The screen's, for a bad handle.
DeviceCaps GetDeviceCaps(HDC dc);

/// Each returns the object replaced; null, with nothing changed, for a bad object.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);

/// Also fails unless `dc` is a memory context and no other context has the bitmap.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);

/// Keeps an object selected for a scope.
template <typename Handle>
class Selection {
 public:
  Selection(HDC dc, Handle object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

  /// Whether the object could be selected.
  explicit operator bool() const { return previous_ != nullptr; }

 private:
  HDC dc_;
  Handle previous_;
};

/// Puts back, at the end of a scope, everything set on a context but its bitmap: pen, brush, font,
/// colours, modes, alignment, mapping and clip. Scopes on one context must nest.
class SavedState {
 public:
  explicit SavedState(HDC dc);
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
  ~SavedState();

 private:
  HDC dc_;
};

/// Whether the background colour fills text cells and the gaps of hatches.
enum class BkMode : uint8_t { Opaque, Transparent };

/// Black and White replace the colours of the pen and the brush in lines and outlined shapes.
enum class DrawMode : uint8_t { Copy, Black, White };

/// A new context has black text, an opaque white background and the copy mode.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
BkMode SetBkMode(HDC dc, BkMode mode);
DrawMode SetDrawMode(HDC dc, DrawMode mode);

/// All drawing and measuring is in logical units; device = logical * viewport extent / window
/// extent + viewport origin.
enum class MapMode : uint8_t {
  Text,         ///< One unit is one pixel.
  LoMetric,     ///< One unit is 0.1 mm, and y grows upwards.
  Anisotropic,  ///< The extents are the caller's.
};

MapMode SetMapMode(HDC dc, MapMode mode);
Point SetViewportOrg(HDC dc, Point origin);

/// Ignored outside the anisotropic mode, and when a member is 0.
Size SetWindowExt(HDC dc, Size extent);
Size SetViewportExt(HDC dc, Size extent);

/// Logical to device coordinates, rounded to the nearest.
Point LPtoDP(HDC dc, Point logical);

/// Clip regions are in device coordinates. A paint context's own clip stays in force throughout.
void SelectClipRegion(HDC dc, const Region& region);
void IntersectClipRegion(HDC dc, const Region& region);
void RemoveClipRegion(HDC dc);

}  // namespace gdi
