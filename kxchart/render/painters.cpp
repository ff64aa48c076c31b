/*
 * Draws the shapes of a scene and tests whether a point hits them. Drawing goes to the drawing
 * context with tools set up from the element's colours and role. Hit tests use the outline in the
 * picture's coordinates: the extent rules out most points cheaply, and the exact shape is examined
 * where a painter needs it.
 */
#include "kxchart/render/painters.h"

#include <cmath>

#include "gdi/shapes.h"

namespace kxchart {
namespace {

constexpr int32_t kClickTolerance = 2;

// Sets the extent but leaves the points empty, so a painter made with it cannot rely on Encloses,
// which needs a polygon.
Outline OutlineOf(const Rect& box, bool is3D = false) {
  Outline outline{.is3D = is3D};
  outline.extent.AddPoint(box.TopLeft());
  outline.extent.AddPoint({box.right, box.bottom});
  return outline;
}

}  // namespace

Outline Outline::Flat(std::vector<Point> points) {
  Outline outline{std::move(points)};
  // The parameter has been moved from, so the points are read from the outline.
  for (const Point point : outline.points) outline.extent.AddPoint(point);
  return outline;
}

std::vector<Point> CornersOf(const Rect& box) {
  return {box.TopLeft(), {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

bool PointNearSegment(Point point, Point from, Point to) {
  // The box cuts the endless line that a slope describes down to the segment. From (0, 0) to (10,
  // 20) the slope is 2: the point (5, 12) is 2 off and hits, (5, 13) is 3 off and misses.
  const Rect near = BoxBetween(from, to).Inflated(kClickTolerance, kClickTolerance);
  if (point.x < near.left || point.x > near.right || point.y < near.top || point.y > near.bottom) {
    return false;
  }
  // A vertical segment has no slope, so the box alone decides.
  if (from.x == to.x) return true;
  const double slope = static_cast<double>(to.y - from.y) / (to.x - from.x);
  return std::abs(point.x * slope - point.y + (to.y - to.x * slope)) <= kClickTolerance;
}

bool GraphPainter::Encloses(Point point) const {
  return extent().Contains(point) && gdi::Region(points()).Contains(point);
}

void PolygonPainter::Draw(DcPair dcs, DrawingTools& tools) const {
  // Held in a variable so that it lives until the polygon is drawn; a temporary would be gone
  // before that.
  const DrawState state = tools.ApplyFill(dcs, element().colors, element().role);
  gdi::Polygon(dcs.drawing, points());
}

void PolylinePainter::Draw(DcPair dcs, DrawingTools& tools) const {
  const DrawState state = tools.ApplyPen(dcs, element().colors, element().role, style_);
  gdi::Polyline(dcs.drawing, points());
}

bool PolylinePainter::HitTest(Point point) const {
  // Two points enclose no area, so a plain segment skips the polygon test and depends on nearness
  // alone.
  if (points().size() > 2) {
    if (!Encloses(point)) return false;
    if (is3D()) return true;
  }
  const auto isNear = [point](Point from, Point to) { return PointNearSegment(point, from, to); };
  return std::ranges::adjacent_find(points(), isNear) != points().end();
}

BitmapPainter::BitmapPainter(const GraphElement& element, Point center, int32_t size, Symbol symbol)
    : GraphPainter(element, OutlineOf(BoxAt(center.x - size / 2, center.y - size / 2, size, size))),
      center_(center),
      size_(size),
      symbol_(symbol) {}

void BitmapPainter::Draw(DcPair dcs, DrawingTools& tools) const {
  const ColorValue color = element().colors.Of(element().role).Refresh();
  tools.DrawSymbolBitmap(dcs, center_, {size_, size_}, color, symbol_);
}

TextPlace TextPlace::MovedBy(Point offset) const {
  TextPlace moved{Moved(anchor, offset), alignment, box.Moved(offset.x, offset.y), clip};
  for (Point& corner : moved.clip) corner = Moved(corner, offset);
  return moved;
}

TextPainter::TextPainter(const GraphElement& element, ValuePtr value, TextPlace place,
                         const Rect& bounds, bool is3D)
    : GraphPainter(element, OutlineOf(bounds, is3D)),
      value_(std::move(value)),
      place_(std::move(place)) {}

void TextPainter::Draw(DcPair dcs, DrawingTools& /*tools*/) const {
  if (place_.clip.empty()) {
    value_->DrawText(dcs, place_.anchor, place_.alignment, place_.box);
    return;
  }
  std::vector<Point> deviceClip = place_.clip;
  // GDI takes clip regions in device units, while the clip is kept in the picture's coordinates.
  for (Point& corner : deviceClip) corner = gdi::LPtoDP(dcs.drawing, corner);
  // Must come before the clipping, so that the caller's clip is back when the scope ends.
  const gdi::SavedState callersClip(dcs.drawing);
  gdi::IntersectClipRegion(dcs.drawing, gdi::Region(deviceClip));
  value_->DrawText(dcs, place_.anchor, place_.alignment);
}

bool TextPainter::HitTest(Point point) const {
  return extent().Contains(point) &&
         (place_.clip.empty() || gdi::Region(place_.clip).Contains(point));
}

}  // namespace kxchart
