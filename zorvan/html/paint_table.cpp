// Tables: their place, caption, frames and cells.
#include <array>

#include "gdi/shapes.h"
#include "zorvan/html/painter.h"

namespace zorvan {
namespace {

constexpr Coord kCellPadding = 2;

enum class Relief { Raised, Sunken };

/// Where each column or row begins, and after them where a further one would.
std::vector<Coord> Edges(Coord start, const std::vector<int32_t>& sizes) {
  // Sizes 50 and 30 from 10, with spacing s, give 10 + s, 60 + 2s and 90 + 3s. The extra last edge
  // lets a cell in the final track look up where its span ends.
  std::vector<Coord> edges{start + kCellSpacing};
  edges.reserve(sizes.size() + 1);
  for (const int32_t size : sizes) edges.push_back(edges.back() + size + kCellSpacing);
  return edges;
}

/// The content of a cell, from the share of each track that it spans.
Coord ContentSize(int32_t share, int32_t span) {
  // Spanning two tracks with a share of 40 each gives 80, whatever the spacing; a span of one
  // gives 40 less one spacing.
  return span * (Coord{share} + kCellSpacing) - 2 * kCellSpacing;
}

// With 20 to spare, Right gives 20 and Center 11. Content larger than its frame has a negative
// spare; the lower bound then starts it at the padding and lets it run over the far side.
Coord HorizontalOffset(HorizontalAlign align, Coord spare) {
  if (align == HorizontalAlign::Left) return kCellPadding;
  return std::max(align == HorizontalAlign::Right ? spare : (spare + kCellPadding) / 2,
                  kCellPadding);
}

// With 20 to spare, Bottom gives 18 and Middle 10; the same lower bound applies.
Coord VerticalOffset(VerticalAlign align, Coord spare) {
  if (align == VerticalAlign::Top) return kCellPadding;
  return std::max(align == VerticalAlign::Bottom ? spare - kCellPadding : spare / 2, kCellPadding);
}

/// The shaded edges are grey and the lit ones white, except on paper, where white would not show.
void DrawRelief(Surface& surface, const gdi::Rect& box, Relief relief, bool onPaper) {
  surface.DrawFrame({box.top, box.bottom}, [&] {
    const gdi::Point topRight = surface.ToClient(box.right, box.top);
    const gdi::Point bottomLeft = surface.ToClient(box.left, box.bottom);
    const gdi::Point topLeft{bottomLeft.x, topRight.y};
    const gdi::Point bottomRight{topRight.x, bottomLeft.y};
    const bool raised = relief == Relief::Raised;
    // The first line takes the shaded edges, right and bottom when raised, top and left when
    // sunken. The second takes the other two with the same pen, turned white by the draw mode,
    // which is put back afterwards.
    gdi::Polyline(surface.dc(), std::array{topRight, raised ? bottomRight : topLeft, bottomLeft});
    const gdi::DrawMode mode =
        gdi::SetDrawMode(surface.dc(), onPaper ? gdi::DrawMode::Copy : gdi::DrawMode::White);
    gdi::Polyline(surface.dc(), std::array{bottomLeft, raised ? topLeft : bottomRight, topRight});
    gdi::SetDrawMode(surface.dc(), mode);
  });
}

}  // namespace

// The table's own Right alignment wins over an enclosing centring, while a Left one is centred if
// a centre tag is open. The spare room leaves out the cell spacing and both page margins.
Coord Painter::PlaceTable(HtmlTable& table) {
  Coord x = area_.originX + state_.indent;
  if (const Coord width = area_.right - area_.left; table.contentWidth < width) {
    const Coord spare = width - table.contentWidth - table.HorizontalSpacing() - 2 * kPageMargin;
    if (table.align == HorizontalAlign::Right) {
      x += spare;
    } else if (table.align == HorizontalAlign::Center || state_.m_centerDepth > 0) {
      x += spare / 2;
    }
  }
  DrawTable(table, KeptInArea(x), PenY());
  return table.contentHeight;
}

// Works downwards from the caption through the outer frame to the cells. The cells come last, so
// their content lies over the frames.
void Painter::DrawTable(HtmlTable& table, Coord x, Coord y) {
  if (table.caption) DrawCaption(table, x, y);
  y += CaptionHeight(table);
  const bool onPaper = typography_.view().m_printing;
  const gdi::Rect outline = NarrowRect(x, y, x + table.contentWidth + table.HorizontalSpacing(),
                                       y + table.contentHeight + table.VerticalSpacing());
  if (table.border) DrawRelief(job_.surface, outline, Relief::Raised, onPaper);
  // Counted even when nothing of the table shows, because checkpoints rely on knowing how far down
  // the earlier elements reach.
  paint_.inkBottom = std::max<Coord>(paint_.inkBottom, outline.bottom);
  if (table.colWidths.empty()) return;  // no columns, or never laid out

  const std::vector<Coord> columns = Edges(x, table.colWidths);
  const std::vector<Coord> rows = Edges(y, table.rowHeights);
  for (HtmlTableCell& cell : table.cells) {
    const auto column = columns.begin() + cell.column;
    const auto row = rows.begin() + cell.row;
    // Indexing by the span finds the track after the cell, and taking off one spacing gives the
    // cell's own end. The column plus colSpan must not exceed the number of columns, and likewise
    // for rows, as the iterators are unchecked.
    const gdi::Rect frame = NarrowRect(*column, *row, column[cell.colSpan] - kCellSpacing,
                                       row[cell.rowSpan] - kCellSpacing);
    // Content may run below its frame, so the test also uses the ink bottom from the last full
    // paint. A full paint skips no cell, since it has to record every rectangle inside.
    if (!job_.full && !job_.surface.Reaches({frame.top, std::max(frame.bottom, cell.inkBottom)})) {
      continue;
    }
    if (table.border) DrawRelief(job_.surface, frame.Inflated(1, 1), Relief::Sunken, onPaper);
    DrawTableCell(cell, frame);
  }
}

void Painter::DrawCaption(const HtmlTable& table, Coord x, Coord y) {
  const Font& font = CaptionFont();
  // A caption wider than the table has nothing to spare and starts at the table's left edge.
  const Coord spare = std::max<Coord>(table.contentWidth - font.Width(*table.caption), 0);
  if (table.captionAlign == HorizontalAlign::Center) x += spare / 2;
  if (table.captionAlign == HorizontalAlign::Right) x += spare;
  const Span line{y, y + font.Height()};
  job_.surface.DrawItem(line, line, [&] { DrawText(x, y, *table.caption, font); });
}

// A cell is painted like a small page: a nested Painter with its own area, line table and fresh
// flow state, sharing the surface and the page through the job. Nested tables recurse through
// here.
void Painter::DrawTableCell(HtmlTableCell& cell, const gdi::Rect& frame) {
  const Coord width = ContentSize(cell.width, cell.colSpan);
  const Coord height = ContentSize(cell.height, cell.rowSpan);
  const Coord left = frame.left + HorizontalOffset(cell.hAlign, frame.Width() - width);
  const Coord right = left + width + kCellSpacing;
  const Area area{.left = left,
                  .right = right,
                  .originX = left,
                  .originY = frame.top + VerticalOffset(cell.vAlign, frame.Height() - height),
                  .rightLimit = right - kCellPadding,
                  .ruleEnd = right - 2 * kPageMargin,
                  .centered = cell.hAlign == HorizontalAlign::Center,
                  .style = StyleForCells().ForCell(cell.isHeader)};
  const Coord inkBottom = Painter(job_, area, cell.lines).Paint(cell.elements);
  if (job_.full) cell.inkBottom = Narrow(inkBottom);
  // Passes ink that overflows the cell on to the surrounding painter, whose later checkpoints must
  // include it.
  paint_.inkBottom = std::max(paint_.inkBottom, inkBottom);
}

}  // namespace zorvan
