/*
 * Draws elements by walking a pen along the lines that layout found, and during a full paint
 * records where things lie. PaintPage prepares the context and runs a Painter over the page's
 * elements; table cells run further ones that share the same job. A full paint visits everything
 * and saves the walker's state at intervals. A partial one resumes from the last saved state whose
 * ink ends above the band and stops once the pen is below it. So whatever later elements depend on
 * must be kept in state_ or paint_, or partial paints will differ from full ones.
 */
#include "zorvan/html/painter.h"

#include "gdi/shapes.h"

namespace zorvan {
namespace {

constexpr Dialect kPainting{.emphasisIsItalic = true, .numberOutdent = 22};
// A smaller number stores more snapshots; a larger one makes a partial paint walk more elements
// before it reaches the band.
constexpr size_t kElementsPerCheckpoint = 64;

// A bullet's box, from the pen and the bottom of the text.
constexpr int kBulletLeft = -21;
constexpr int kBulletTop = -13;
constexpr int kBulletSize = 8;

constexpr int kGrooveDepth = 2;

}  // namespace

void Painter::PaintPage(Surface& surface, HtmlPage& page, const PageView& view, bool full) {
  // Without a cache there is nothing to resume from, so the paint becomes a full one. A full paint
  // starts an empty cache, since PaintAll appends to it.
  full = full || !page.m_paintCache;
  if (full) page.m_paintCache.emplace();
  Typography typography(surface.dc(), view);
  const gdi::Owned grayPen(gdi::CreatePen(gdi::PenStyle::Solid, 1, gdi::kGray));
  // This pen serves the frames, bullets and rules, which get black or white from the draw mode
  // instead of from other pens.
  gdi::SelectObject(surface.dc(), grayPen.get());
  gdi::SetBkMode(surface.dc(), gdi::BkMode::Transparent);
  gdi::SetTextAlign(surface.dc(), {});

  const gdi::Rect& client = view.m_drawArea;
  const Area area{.left = client.left,
                  .right = client.right,
                  .originX = client.left + kPageMargin,
                  .originY = client.top + kPageMargin,
                  .rightLimit = client.right - kPageMargin,
                  .ruleEnd = client.right - kPageMargin};
  Painter({surface, page, typography, full}, area, page.m_lineTable).Paint(page.m_elements);
}

Painter::Painter(const Job& job, const Area& area, const PositionTable& lines)
    : FlowWalker(job.typography, kPainting, area.style), job_(job), area_(area), lines_(lines) {
  // Must come before BeginLine, which reads the depth to decide whether the first line is centred.
  state_.m_centerDepth = area.centered ? 1 : 0;
  BeginLine(Break::Forced);
}

Coord Painter::Paint(const ElementList& elements) {
  job_.full ? PaintAll(elements) : PaintNearBand(elements);
  return paint_.inkBottom;
}

void Painter::PaintAll(const ElementList& elements) {
  for (size_t index = 0; index < elements.size(); ++index) {
    // The state is saved before the element is visited, so resuming starts with that element. A
    // list of 150 gets checkpoints at 64 and 128; the start needs none. Each list, a cell's
    // included, has its own entry, keyed by its address.
    if (index > 0 && index % kElementsPerCheckpoint == 0) {
      (*job_.page.m_paintCache)[&elements].push_back({index, state_, paint_});
    }
    Visit(elements[index]);
  }
  // An anchor still open at the end of the list gets its end here.
  SettleAnchor();
}

void Painter::PaintNearBand(const ElementList& elements) {
  const Span band = job_.surface.band();
  size_t index = 0;
  const PaintCache& cache = *job_.page.m_paintCache;
  if (const auto found = cache.find(&elements); found != cache.end()) {
    // The search needs ink bottoms that never decrease from one checkpoint to the next, so
    // inkBottom may be raised but not lowered. For ink bottoms 900, 1800 and 2700 and a band from
    // 2000, slack aside, painting resumes at the second.
    const auto next = std::ranges::partition_point(found->second, [&](const PaintCheckpoint& each) {
      return each.paint.inkBottom < band.top - Surface::kSlack;
    });
    if (next != found->second.begin()) {
      const PaintCheckpoint& start = *std::prev(next);
      index = start.element;
      state_ = start.flow;
      paint_ = start.paint;
    }
  }
  while (index < elements.size() && PenY() <= band.bottom + Surface::kSlack) {
    Visit(elements[index++]);
  }
}

// The painter measures a few things differently from layout, so a paragraph may come out a line
// shorter or longer. Finding its place again at each forced break keeps that from spreading.
void Painter::BeginLine(Break cause) {
  if (cause == Break::Forced) {
    const LinePosition* first = lines_.FindBlock(state_.block);
    // If layout has the block at 480 and the pen is at 496, the drift is 16, and a later line at
    // 516 is looked up at 500. If the block is not found, the old drift stays.
    if (first) paint_.drift = state_.lineTop - first->lineTop;
  }
  const LinePosition* line = lines_.FindLine(state_.lineTop - paint_.drift);
  const bool centered = line && state_.m_centerDepth > 0;
  paint_.lineOrigin =
      centered ? KeptInArea((area_.left + area_.right - line->lineEnd) / 2) : area_.originX;
  if (line) state_.m_lineHeight = line->lineHeight;
  state_.belowText = line ? line->belowText : 0;
}

void Painter::BeginRun(const Font& font) {
  if (HtmlAnchor* anchor = RecordedAnchor()) {
    const int32_t top = Narrow(TextBottom() - font.Height());
    // The first run fixes the left edge, as the line may have wrapped since the tag. Later runs
    // can just raise the top, for instance with a larger font.
    if (paint_.anchorIsEmpty) anchor->rect.left = Narrow(PenX());
    anchor->rect.top = paint_.anchorIsEmpty ? top : std::min(anchor->rect.top, top);
  }
  paint_.anchorIsEmpty = paint_.anchorIsSettled = false;
}

void Painter::ShowText(std::string_view text, const Font& font) {
  // Texts of different fonts on a line share their bottom, but none starts above the pen.
  const Coord top = std::max(PenY(), TextBottom() - font.Height());
  DrawItem(top, font.Height(), [&] { DrawText(PenX(), top, text, font); });
}

void Painter::DrawText(Coord x, Coord y, std::string_view text, const Font& font) {
  gdi::SelectObject(dc(), font.handle);
  gdi::SetTextColor(dc(), paint_.linkColor ? job_.page.m_linkColor : job_.page.m_textColor);
  gdi::TextOut(dc(), job_.surface.ToClient(x, y), text);
}

void Painter::ShowBullet() {
  const Coord top = TextBottom() + kBulletTop;
  DrawItem(top, kBulletSize, [&] {
    const auto box =
        gdi::Rect::At(job_.surface.ToClient(PenX() + kBulletLeft, top), {kBulletSize, kBulletSize});
    const gdi::SavedState saved(dc());
    // This mode blackens whatever pen and brush touch. The null brush leaves the square hollow at
    // odd depths, while the white brush fills the disc with black at even ones.
    gdi::SetDrawMode(dc(), gdi::DrawMode::Black);
    const bool isSquare = state_.list.depth % 2 != 0;
    gdi::SelectObject(dc(), isSquare ? gdi::NullBrush() : gdi::WhiteBrush());
    isSquare ? gdi::Polygon(dc(), gdi::Region(box).corners()) : gdi::Ellipse(dc(), box);
  });
}

void Painter::ShowRule() {
  // A paragraph gap of 15 puts the groove 6 below the pen. It has a grey line at y and a white one
  // at y + 2, hence a span that ends at y + 3.
  const Coord y = PenY() + typography_.ParagraphGap() * 2 / 5;
  const Span groove{y, y + kGrooveDepth + 1};
  paint_.inkBottom = std::max(paint_.inkBottom, groove.bottom);
  job_.surface.DrawItem(groove, groove, [&] {
    const auto drawAt = [&](Coord at) {
      gdi::Line(dc(), job_.surface.ToClient(area_.originX, at),
                job_.surface.ToClient(KeptInArea(area_.ruleEnd), at));
    };
    drawAt(y);
    const gdi::DrawMode mode = gdi::SetDrawMode(dc(), gdi::DrawMode::White);
    drawAt(y + kGrooveDepth);
    gdi::SetDrawMode(dc(), mode);
  });
}

void Painter::VisitAnchor(const HtmlElement& tag) {
  auto* anchor = tag.Get<HtmlAnchor>();
  if (!anchor) {
    state_.m_currentFont.underline = false;
    // A start tag without an anchor record just ends the underlining; the open anchor and its
    // colour stay.
    if (tag.isStart) return;
    // Has to run while the anchor is still open, so before the pointer is cleared.
    SettleAnchor();
    paint_.anchor = nullptr;
    paint_.linkColor = false;
    return;
  }
  if (anchor->IsLink()) paint_.linkColor = state_.m_currentFont.underline = true;
  paint_.anchor = anchor;
  paint_.anchorIsEmpty = true;
  paint_.anchorIsSettled = false;
  if (!job_.full) return;
  // The right edge is a placeholder until SettleAnchor; the left and top may move when the first
  // content arrives.
  anchor->rect = NarrowRect(PenX(), TextBottom() - CurrentFont().Height(), 0, LeadingBottom());
  anchor->wraps = false;
}

/// Ends the rectangle of the open anchor at the pen.
void Painter::SettleAnchor() {
  HtmlAnchor* anchor = RecordedAnchor();
  if (!anchor || paint_.anchorIsSettled) return;
  // With the top at 100, a line height of 20 and 4 below the text, the limit is 116: a pen at 100
  // is still on the same line, one at 120 has wrapped.
  anchor->wraps = PenY() >= anchor->rect.top + state_.m_lineHeight - state_.belowText;
  anchor->rect.right = Narrow(PenX());
  anchor->rect.bottom = std::max(anchor->rect.bottom, Narrow(LeadingBottom()));
  // Keeps a later call without new content from moving the end. After PlaceItem settles the anchor
  // and wraps, the end tag finds the pen on the next line and changes nothing.
  paint_.anchorIsSettled = true;
}

}  // namespace zorvan
