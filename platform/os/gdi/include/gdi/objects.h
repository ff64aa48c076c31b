// Pens, brushes and fonts, and the life of every drawing handle.
//
// A null or deleted handle is harmless everywhere in this layer: the call does nothing and returns
// zero, null or false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "gdi/color.h"
#include "gdi/types.h"

namespace gdi {

/// Callers store these numbers. Dashes need a width of at most 1; their gaps are transparent.
enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Null };

/// Callers store these numbers. ForwardDiagonal falls to the right, BackwardDiagonal rises.
enum class Hatch : uint8_t {
  Horizontal,
  Vertical,
  ForwardDiagonal,
  BackwardDiagonal,
  Cross,
  DiagonalCross,
};

/// Width 0 is one device pixel under any mapping. An unknown style is solid.
HPEN CreatePen(PenStyle style, int width, COLORREF color);

HBRUSH CreateSolidBrush(COLORREF color);

/// The gaps take the background colour in the opaque mode. Null for an unknown hatch.
HBRUSH CreateHatchBrush(Hatch hatch, COLORREF color);

inline constexpr int16_t kNormalWeight = 400;
inline constexpr int16_t kBoldWeight = 700;

/// Values of `lfPitchAndFamily`: a pitch combined with a family.
inline constexpr uint8_t kFixedPitch = 0x01;
inline constexpr uint8_t kVariablePitch = 0x02;
inline constexpr uint8_t kRomanFamily = 0x10;
inline constexpr uint8_t kSwissFamily = 0x20;
inline constexpr uint8_t kModernFamily = 0x30;

/// Cheap: faces and their widths are cached, and looked up when first measured or drawn.
HFONT CreateFontIndirect(const LOGFONT& description);

/// The description that the font was made from.
std::optional<LOGFONT> GetLogFont(HFONT font);

/// An upright font of normal weight.
LOGFONT MakeLogFont(std::string_view face, int height);

std::string_view FaceName(const LOGFONT& description);

/// Keeps the first 31 bytes.
void SetFaceName(LOGFONT& description, std::string_view face);

/// The faces to offer a user, sorted: the installed ones and the classic names that map to them.
std::vector<std::string> FontFaceNames();

/// Stock objects live for ever; deleting one does nothing. A new context has the black pen, the
/// white brush and the system font.
HPEN BlackPen();
HBRUSH WhiteBrush();
HBRUSH LightGrayBrush();
HBRUSH NullBrush();
HFONT SystemFont();

/// Ends the handle. A context that has the object selected goes on using it.
bool DeleteObject(HPEN pen);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HFONT font);
bool DeleteObject(HBITMAP bitmap);
bool DeleteObject(HMETAFILE metafile);

/// Ends a context, which frees its bitmap for selection elsewhere.
bool DeleteDC(HDC dc);

/// How many objects and contexts exist, stock objects aside.
size_t LiveObjectCount();

/// Owns an object or a context: `Owned pen(CreatePen(...));`.
template <typename Handle>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  Owned(Owned&& other) noexcept : handle_(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Owned() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }

  void reset(Handle handle = nullptr) {
    const Handle old = std::exchange(handle_, handle);
    if (old == nullptr) return;
    if constexpr (std::is_same_v<Handle, HDC>) {
      DeleteDC(old);
    } else {
      DeleteObject(old);
    }
  }

 private:
  Handle handle_ = nullptr;
};

}  // namespace gdi
