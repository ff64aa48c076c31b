/*
 * Keeps pens, brushes and symbol bitmaps for reuse and sets up the drawing context for a shape.
 * ApplyPen and ApplyFill fetch handles through Acquire and return a DrawState that holds them
 * selected for its scope. The caches own the handles, so a DrawState has to end before
 * ReleaseUnused or ReleaseAll deletes what it selected. The reference context decides whether
 * colours are replaced by black and white, while output goes to the drawing context.
 */
#include "kxchart/graph/drawing_tools.h"

#include "gdi/bitmap.h"
#include "gdi/shapes.h"
#include "kxchart/graph/symbols.h"

namespace kxchart {
namespace {

constexpr int32_t kSolidPattern = 0;
// Pattern 0 is solid, and patterns 1 to kHatchCount are the hatches, each one above its code in
// gdi::Hatch.
constexpr int32_t kHatchCount = CodeOf(gdi::Hatch::DiagonalCross) + 1;

bool IsMonochrome(HDC dc) { return gdi::GetDeviceCaps(dc).colorCount <= 2; }

/// The hatch that stands for a colour on a monochrome device.
int32_t PatternFor(ColorValue color) {
  constexpr int32_t kPalettePositions = 16;
  for (int32_t position = 0; position < kPalettePositions; ++position) {
    if (DefaultSeriesColor(position) == color) return position % kHatchCount + 1;
  }
  return static_cast<int32_t>(color & 1) + 1;
}

HBRUSH CreateBrush(COLORREF color, int32_t pattern) {
  if (pattern == kSolidPattern) return gdi::CreateSolidBrush(color);
  if (pattern < 0 || pattern > kHatchCount) return nullptr;
  return gdi::CreateHatchBrush(static_cast<gdi::Hatch>(pattern - 1), color);
}

template <typename Cache, typename Create>
auto Acquire(Cache& cache, ColorValue color, int32_t style, Create create) {
  const auto [entry, isNew] = cache.try_emplace({color & gdi::kRgbMask, style});
  // Only a new key creates an object. A null result is stored as well, and is returned again for
  // as long as the entry lives.
  if (isNew) entry->second.object.reset(create());
  entry->second.used = true;
  return entry->second.object.get();
}

template <typename Cache>
void Sweep(Cache& cache) {
  // Erasing has to come before the marks are cleared, or the cache would be emptied. An object
  // used in one paint outlives that paint's sweep without its mark, and goes at the next sweep
  // unless Acquire has marked it again.
  std::erase_if(cache, [](const auto& entry) { return !entry.second.used; });
  for (auto& [key, cached] : cache) cached.used = false;
}

}  // namespace

// The setters return the former mode and colour, so these members make the change and at the same
// time keep what the destructor puts back.
DrawState::DrawState(HDC dc, HPEN pen, HBRUSH brush, gdi::BkMode mode, COLORREF background)
    : dc_(dc),
      pen_(dc, pen),
      brush_(dc, brush),
      mode_(gdi::SetBkMode(dc, mode)),
      background_(gdi::SetBkColor(dc, background)) {}

DrawState::~DrawState() {
  gdi::SetBkColor(dc_, background_);
  gdi::SetBkMode(dc_, mode_);
}

DrawState DrawingTools::ApplyPen(DcPair dcs, const ColorSet& colors, FillRole role,
                                 LineStyle style) {
  const ColorValue color = IsMonochrome(dcs.reference) ? gdi::kBlack : colors.Of(role).Refresh();
  return {dcs.drawing, GetPen(color, style), nullptr, gdi::BkMode::Transparent,
          gdi::GetBkColor(dcs.drawing)};
}

DrawState DrawingTools::ApplyFill(DcPair dcs, const ColorSet& colors, FillRole role) {
  const ColorValue back = colors.back.Refresh();
  const ColorValue face = colors.Of(role).Refresh();
  const bool hatched = colors.pattern != kSolidPattern;
  // In opaque mode the gaps of a hatch take the background colour. A hatched area therefore draws
  // its lines in the back colour and gets the face as background, while a solid one is simply
  // filled with the face.
  const ColorValue ink = hatched ? back : face;
  const HPEN outline = GetPen(back, LineStyle::Solid);
  if (IsMonochrome(dcs.reference)) {
    return {dcs.drawing, outline, GetMonoBrush(ink, colors.pattern), gdi::BkMode::Opaque,
            gdi::kWhite};
  }
  return {dcs.drawing, outline, GetBrush(ink, colors.pattern), gdi::BkMode::Opaque,
          hatched ? face & gdi::kRgbMask : gdi::GetBkColor(dcs.drawing)};
}

void DrawingTools::FillBox(DcPair dcs, const gdi::Rect& box, bool framed, const ColorSet& colors) {
  gdi::FillRect(dcs.drawing, box, GetBrush(colors.back.Refresh(), colors.pattern));
  if (framed) gdi::FrameRect(dcs.drawing, box, GetBrush(colors.color.Refresh(), colors.pattern));
}

void DrawingTools::DrawSymbolBitmap(DcPair dcs, gdi::Point center, gdi::Size size, ColorValue color,
                                    Symbol symbol) {
  if (!HasBitmap(symbol)) return;
  const auto area = gdi::Rect::At({center.x - size.width / 2, center.y - size.height / 2}, size);
  const auto transfer = [&](COLORREF shape, COLORREF around, gdi::RasterOp op) {
    gdi::SetTextColor(dcs.drawing, shape);
    gdi::SetBkColor(dcs.drawing, around);
    gdi::DrawBitmap(dcs.drawing, area, GetSymbolBitmap(symbol), gdi::Rect::At({}, kSymbolSize), op);
  };

  // The first pass blackens the shape and the second adds the colour; both spare its surroundings.
  const gdi::SavedState saved(dcs.drawing);
  // With AND, white leaves the surroundings as they are, and with OR, black does: a pixel 0x123456
  // beside the shape keeps its value through both passes.
  transfer(gdi::kBlack, gdi::kWhite, gdi::RasterOp::SrcAnd);
  if (IsMonochrome(dcs.reference)) return;
  transfer(color & gdi::kRgbMask, gdi::kBlack, gdi::RasterOp::SrcPaint);
}

void DrawingTools::ReleaseUnused() {
  Sweep(pens_);
  Sweep(brushes_);
}

void DrawingTools::ReleaseAll() {
  pens_.clear();
  brushes_.clear();
  // ReleaseUnused does not touch the symbol bitmaps, so once loaded they stay until this call or
  // the end of the object.
  symbols_ = {};
}

HPEN DrawingTools::GetPen(ColorValue color, LineStyle style) {
  return Acquire(pens_, color, CodeOf(style), [&] {
    return gdi::CreatePen(gdi::PenStyle{PenStyleOf(style)}, PenWidthOf(style), color);
  });
}

HBRUSH DrawingTools::GetBrush(ColorValue color, int32_t pattern) {
  return Acquire(brushes_, color, pattern, [&] { return CreateBrush(color, pattern); });
}

HBRUSH DrawingTools::GetMonoBrush(ColorValue color, int32_t pattern) {
  // White and transparent areas become solid white whatever their pattern. Other colours turn
  // black, and a solid one borrows a hatch from PatternFor to remain distinguishable.
  if (IsTransparent(color) || color == gdi::kWhite) return GetBrush(gdi::kWhite, kSolidPattern);
  return GetBrush(gdi::kBlack, pattern != kSolidPattern ? pattern : PatternFor(color));
}

HBITMAP DrawingTools::GetSymbolBitmap(Symbol symbol) {
  gdi::Owned<HBITMAP>& bitmap = symbols_[CodeOf(symbol) - CodeOf(Symbol::First)];
  if (!bitmap) bitmap.reset(LoadSymbolBitmap(symbol));
  return bitmap.get();
}

}  // namespace kxchart
