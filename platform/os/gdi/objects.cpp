/*
 * Creates pens, brushes and fonts by bringing the arguments into range and adding a shared object
 * to the table for its kind, which returns the handle. Stock objects are added on the first call
 * and their handle is kept in a function's static, so later calls return the same one. Deletion
 * picks the table by the type of the handle.
 */
#include "gdi/objects.h"

#include <algorithm>
#include <cstring>

#include "platform/os/gdi/tables.h"

namespace gdi {
namespace {

constexpr int kSystemFontHeight = 16;

}  // namespace

uintptr_t NextHandleNumber() {
  // Above the small numbers that callers pass in place of a handle.
  static uintptr_t last = 0x10000;
  // The first number is 0x10001. The counter only rises, so the number of a deleted object is not
  // handed out again.
  return ++last;
}

HPEN CreatePen(PenStyle style, int width, COLORREF color) {
  // An unknown style becomes a solid pen, whereas an unknown hatch below yields no brush at all. A
  // negative width counts as 0, and colour bits outside the mask are dropped.
  if (style > PenStyle::Null) style = PenStyle::Solid;
  return Pens().Add(std::make_shared<Stroke>(Stroke{style, std::max(width, 0), color & kRgbMask}));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return Brushes().Add(std::make_shared<Brush>(Brush{Fill{.color = color & kRgbMask}}));
}

HBRUSH CreateHatchBrush(Hatch hatch, COLORREF color) {
  if (hatch > Hatch::DiagonalCross) return nullptr;
  return Brushes().Add(
      std::make_shared<Brush>(Brush{Fill{.color = color & kRgbMask, .hatch = hatch}}));
}

HFONT CreateFontIndirect(const LOGFONT& description) {
  return Fonts().Add(std::make_shared<LOGFONT>(description));
}

std::optional<LOGFONT> GetLogFont(HFONT font) {
  const LOGFONT* description = Fonts().Find(font);
  return description ? std::optional(*description) : std::nullopt;
}

LOGFONT MakeLogFont(std::string_view face, int height) {
  LOGFONT description{};
  // Clamped before narrowing: 40000 becomes 32767, where a bare cast would give -25536 and so turn
  // a cell height into a character height.
  description.lfHeight = static_cast<int16_t>(std::clamp<int>(height, INT16_MIN, INT16_MAX));
  description.lfWeight = kNormalWeight;
  SetFaceName(description, face);
  return description;
}

std::string_view FaceName(const LOGFONT& description) {
  // The length is bounded by the field, so a name that fills it without a closing zero is not read
  // past its end.
  return {description.lfFaceName, strnlen(description.lfFaceName, kFaceNameSize)};
}

void SetFaceName(LOGFONT& description, std::string_view face) {
  char field[kFaceNameSize] = {};  // `face` may view the field that it replaces
  // Copies at most one character less than the field holds. The rest stays zero, so a long name is
  // cut but still terminated.
  face.copy(field, kFaceNameSize - 1);
  std::memcpy(description.lfFaceName, field, kFaceNameSize);
}

HPEN BlackPen() {
  static const HPEN pen = Pens().AddStock(std::make_shared<Stroke>());
  return pen;
}

HBRUSH WhiteBrush() {
  static const HBRUSH brush = Brushes().AddStock(std::make_shared<Brush>(Brush{Fill{}}));
  return brush;
}

HBRUSH LightGrayBrush() {
  static const HBRUSH brush =
      Brushes().AddStock(std::make_shared<Brush>(Brush{Fill{.color = kLightGray}}));
  return brush;
}

HBRUSH NullBrush() {
  // Built without the Fill that the other brushes receive.
  static const HBRUSH brush = Brushes().AddStock(std::make_shared<Brush>());
  return brush;
}

HFONT SystemFont() {
  static const HFONT font = [] {
    LOGFONT description = MakeLogFont("System", kSystemFontHeight);
    description.lfWeight = kBoldWeight;
    description.lfPitchAndFamily = kVariablePitch | kSwissFamily;
    return Fonts().AddStock(std::make_shared<LOGFONT>(description));
  }();
  return font;
}

bool DeleteObject(HPEN pen) { return Pens().Remove(pen); }
bool DeleteObject(HBRUSH brush) { return Brushes().Remove(brush); }
bool DeleteObject(HFONT font) { return Fonts().Remove(font); }
bool DeleteObject(HBITMAP bitmap) { return Bitmaps().Remove(bitmap); }
bool DeleteObject(HMETAFILE metafile) { return Metafiles().Remove(metafile); }
bool DeleteDC(HDC dc) { return Contexts().Remove(dc); }

size_t LiveObjectCount() {
  return Pens().LiveCount() + Brushes().LiveCount() + Fonts().LiveCount() + Bitmaps().LiveCount() +
         Metafiles().LiveCount() + Contexts().LiveCount();
}

}  // namespace gdi
