/*
 * Answers what lies at a point, and inverts parts of the graph, from the scene and layout that the
 * last paint left in the PaintContext. A click is tried against the painted shapes first and only
 * then against the axis bands. Both the band test and InvertPart get their outlines from
 * LayoutPartPolygon, so the area that reacts to a click on an axis is also the one that is
 * inverted. In 3D these outlines are projected with the scene's view matrix.
 */
#include "kxchart/render/hit_test.h"

#include "gdi/shapes.h"
#include "kxchart/render/axis_elements.h"
#include "kxchart/render/scene.h"
#include "kxchart/render/title_layout.h"
#include "user/paint.h"

namespace kxchart {
namespace {

using Polygon = std::vector<Point>;

/// 0 when the graph has no such series.
int32_t PositionOfSeries(const Graph& graph, uint64_t serial) {
  // Positions start at 1, so counting down to 0 means that the serial was not found.
  int32_t position = graph.SeriesCount();
  while (position > 0 && graph.SeriesAt(position)->serial() != serial) --position;
  return position;
}

/// False for a shape whose series or item has been destroyed since the paint.
bool Exists(const Graph& graph, const GraphPart& part) {
  // A part with owner 0 depends on no series or item and cannot become stale. Otherwise the owner
  // is the serial of one of the series' items or of the series itself.
  if (part.owner == 0) return true;
  const GraphSeries* series = graph.SeriesAt(PositionOfSeries(graph, part.series));
  if (series == nullptr) return false;
  for (int32_t position = 1; position <= series->ItemCount(); ++position) {
    const GraphItem* item = series->ItemAt(position);
    if (item != nullptr && item->serial() == part.owner) return true;
  }
  return series->serial() == part.owner;
}

/// The strip between a projected edge of the plot and its copy moved by `outward`.
Polygon StripBeside(const ViewMatrix& view, Point3 from, Point3 to, Point outward) {
  const Point start = view.Apply(from).Flat();
  const Point end = view.Apply(to).Flat();
  // The corners run around the strip, out along the edge and back along its copy, so that the
  // outline does not cross itself.
  return {start, end, Moved(end, outward), Moved(start, outward)};
}

Polygon BandOfAxis(const PaintContext& context, Orientation orientation) {
  const Rect& band = context.layout.BandOf(orientation);
  if (!context.graph.Is3D()) return CornersOf(band);
  const AxisEnds ends = context.layout.EndsOf(orientation);
  const AxisEdges edges(context.layout, orientation);
  // The band keeps its breadth from the flat layout, but is attached to the projected edge of the
  // front plane, at z 0.
  const int32_t breadth = orientation == Orientation::Horizontal ? band.Height() : band.Width();
  return StripBeside(context.scene.view, AtDepth(PointAt(orientation, ends.minimum, edges.line), 0),
                     AtDepth(PointAt(orientation, ends.maximum, edges.line), 0),
                     PointAt(orientation, 0, edges.Outward() * breadth));
}

Polygon BandOfSeriesAxis(const PaintContext& context) {
  // Empty rather than nullopt, because HitTestLayout dereferences the polygon of each axis without
  // a check.
  if (!context.graph.Is3D()) return {};
  const GraphLayout& layout = context.layout;
  const AxisEdges wall(layout, Orientation::Vertical);
  const Point front{wall.opposite, AxisEdges(layout, Orientation::Horizontal).line};
  // The series axis runs along the wall opposite the vertical axis, so its band extends against
  // that axis's outward direction.
  return StripBeside(context.scene.view, AtDepth(front, 0), AtDepth(front, layout.depth - 2),
                     {-wall.Outward() * layout.seriesBand.Width(), 0});
}

/// In 3D, where the title is not in its box: nothing when it was not laid out.
std::optional<Polygon> TitleOfAxis(const PaintContext& context, PartKind kind, const Rect& box) {
  if (!context.graph.Is3D()) return CornersOf(box);
  // The painter's extent tells where the projected title really ended up.
  const GraphPainter* title = context.scene.FindPainter(kind);
  if (title == nullptr) return std::nullopt;
  return CornersOf(title->extent().Box());
}

std::optional<Polygon> LayoutPartPolygon(const PaintContext& context, PartKind kind) {
  const GraphLayout& layout = context.layout;
  // Which of the category and value axes is horizontal depends on the graph's family, so kinds are
  // compared with this axis instead of being tied to a direction.
  const GraphAxis& horizontal = AxisAlong(context.graph, Orientation::Horizontal);
  switch (kind) {
    case PartKind::Title: return CornersOf(layout.title);
    case PartKind::Legend: return CornersOf(layout.legend);
    case PartKind::SeriesLabel: return TitleOfAxis(context, kind, layout.seriesTitle);
    case PartKind::CategoryLabel:
    case PartKind::ValueLabel:
      return TitleOfAxis(
          context, kind,
          kind == TitlePartOf(horizontal) ? layout.horizontalTitle : layout.verticalTitle);
    case PartKind::SeriesAxis: return BandOfSeriesAxis(context);
    case PartKind::CategoryAxis:
    case PartKind::ValueAxis:
      return BandOfAxis(
          context, kind == horizontal.Kind() ? Orientation::Horizontal : Orientation::Vertical);
    default: return std::nullopt;
  }
}

/// The axis in whose band the point lies.
std::optional<Hit> HitTestLayout(const PaintContext& context, Point point) {
  Graph& graph = context.graph;
  if (graph.IsPie()) return std::nullopt;
  // Where bands overlap, the first in this order wins: horizontal, vertical, series.
  for (const PartKind axis :
       {AxisAlong(graph, Orientation::Horizontal).Kind(),
        AxisAlong(graph, Orientation::Vertical).Kind(), PartKind::SeriesAxis}) {
    if (gdi::Region(*LayoutPartPolygon(context, axis)).Contains(point)) return Hit{axis, axis};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Hit> FindClickedObject(const PaintContext& context, Point point) {
  Graph& graph = context.graph;
  const auto exists = [&](const GraphPart& part) { return Exists(graph, part); };
  // The filter lets the scene pass over shapes whose owner is gone.
  if (const GraphPart* part = context.scene.HitTest(point, exists)) {
    // The shape remembers its series by serial, which is turned into a position only now, as
    // series may have come or gone since the paint.
    return Hit{part->clickedKind, part->painterKind, PositionOfSeries(graph, part->series),
               part->item};
  }
  return HitTestLayout(context, point);
}

bool InvertPart(const PaintContext& context, HWND window, Point corner, PartKind kind) {
  // Answered before a device context is requested, so the window plays no part.
  if (kind == PartKind::PieLabel) return true;
  std::optional<Polygon> polygon = LayoutPartPolygon(context, kind);
  const user::WindowDC dc(window);
  if (!polygon || dc.get() == nullptr) return false;
  // The polygon is relative to the graph's corner: with the graph at (100, 50), the point (10, 20)
  // becomes (110, 70).
  for (Point& point : *polygon) point = Moved(point, corner);
  // Inverting the same region again restores the pixels, so a second call with the same arguments
  // removes the mark if nothing was painted or laid out in between.
  gdi::InvertRegion(dc.get(), gdi::Region(*polygon));
  return true;
}

}  // namespace kxchart
