// Painting on the screen.
#include "zorvan/html/paint.h"

#include "gdi/shapes.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/painter.h"

namespace zorvan {
namespace {

constexpr int kFillOverlap = 2;
constexpr int kTileOverlap = 3;

void PaintBackground(HDC dc, const HtmlPage& page, const PageView& view, const gdi::Rect& clip) {
  // The window has already been erased in the default colour, so just another colour needs
  // filling.
  if (page.m_bgColor != kDefaultBackground) {
    gdi::FillRect(dc, clip.Inflated(kFillOverlap, kFillOverlap), page.m_bgColor);
  }
  if (!page.m_backgroundImage) return;
  const gdi::Rect area{clip.left - kTileOverlap, clip.top - kTileOverlap, clip.right, clip.bottom};
  // The tiles are anchored to the page and not to the clip, so that separately painted strips join
  // up. With clip.top 100, a drawing area at 0 and a scroll of 250, the area starts at 97 and the
  // pattern at page row 347.
  const gdi::Point onPage{area.left - view.m_drawArea.left + view.m_scrollX,
                          area.top - view.m_drawArea.top + view.m_scrollY};
  page.m_backgroundImage->DrawTiled(dc, onPage, area);
}

}  // namespace

void LayoutAndPaint(HDC dc, HtmlPage& page, const PageView& view, const gdi::Rect& clip) {
  PaintBackground(dc, page, view, clip);
  // The clip is widened to Coord before the scroll position is added, so the sum is not made in
  // the narrower type.
  const Span band{Coord{clip.top} + view.m_scrollY, Coord{clip.bottom} + view.m_scrollY};
  Surface window(dc, {view.m_scrollX, view.m_scrollY}, band);
  Painter::PaintPage(window, page, view, view.m_fullPaint);
}

std::vector<ControlPlacement> PlaceControls(const HtmlPage& page, const PageView& view) {
  std::vector<ControlPlacement> placements;
  const auto place = [&](const FormField& field) {
    // A field that the last full paint gave no room, such as an input of zero width, still has
    // kNotPlaced and must not be moved.
    if (!field.HasControl() || field.rect == kNotPlaced) return;
    placements.push_back({field.controlId, field.rect.Moved(-view.m_scrollX, -view.m_scrollY)});
  };
  for (const HtmlForm& form : page.m_forms) {
    std::ranges::for_each(form.inputs, place);
    std::ranges::for_each(form.textAreas, place);
    std::ranges::for_each(form.selects, place);
  }
  return placements;
}

}  // namespace zorvan
