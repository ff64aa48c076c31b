#pragma once

#include <array>
#include <map>
#include <memory_resource>
#include <utility>

#include "gdi/device_context.h"
#include "kxchart/graph/colors.h"

namespace kxchart {

/// Fonts are measured on the reference context; output goes to the drawing context.
struct DcPair {
  HDC reference = nullptr;
  HDC drawing = nullptr;
};

/// What a shape changed on the drawing context; it is put back at the end of the scope.
class [[nodiscard]] DrawState {
 public:
  /// A null pen or brush leaves the present one selected.
  DrawState(HDC dc, HPEN pen, HBRUSH brush, gdi::BkMode mode, COLORREF background);
  DrawState(const DrawState&) = delete;
  DrawState& operator=(const DrawState&) = delete;
  ~DrawState();

 private:
  HDC dc_;
  gdi::Selection<HPEN> pen_;
  gdi::Selection<HBRUSH> brush_;
  gdi::BkMode mode_;
  COLORREF background_;
};

/// The pens, brushes and symbol bitmaps of one graph: made on first use, shared by equal colours.
class DrawingTools {
 public:
  explicit DrawingTools(std::pmr::memory_resource* memory) : pens_(memory), brushes_(memory) {}

  /// Prepares for lines in the role's colour; they are black on a monochrome device.
  DrawState ApplyPen(DcPair dcs, const ColorSet& colors, FillRole role, LineStyle style);

  /// Prepares for areas in the role's colour, outlined and hatched in the back colour. A
  /// monochrome device gets a black hatch for each colour.
  DrawState ApplyFill(DcPair dcs, const ColorSet& colors, FillRole role);

  /// Fills with the back colour, and frames with the first colour.
  void FillBox(DcPair dcs, const gdi::Rect& box, bool framed, const ColorSet& colors);

  /// Stretches the symbol to `size` around `center`; what lies around its shape shows through.
  /// Draws nothing for a symbol without a bitmap.
  void DrawSymbolBitmap(DcPair dcs, gdi::Point center, gdi::Size size, ColorValue color,
                        Symbol symbol);

  /// Deletes the pens and brushes that nothing has used since the last call. Ends each paint.
  void ReleaseUnused();

  void ReleaseAll();

 private:
  template <typename Handle>
  struct Cached {
    gdi::Owned<Handle> object;
    bool used = true;
  };

  /// Keyed by RGB, and by line style or fill pattern.
  template <typename Handle>
  using Cache = std::pmr::map<std::pair<COLORREF, int32_t>, Cached<Handle>>;

  HPEN GetPen(ColorValue color, LineStyle style);
  HBRUSH GetBrush(ColorValue color, int32_t pattern);
  HBRUSH GetMonoBrush(ColorValue color, int32_t pattern);
  HBITMAP GetSymbolBitmap(Symbol symbol);

  Cache<HPEN> pens_;
  Cache<HBRUSH> brushes_;
  std::array<gdi::Owned<HBITMAP>, CodeOf(Symbol::Last)> symbols_;
};

}  // namespace kxchart
