/*
 * Breaks flat shapes down into the few painters that the scene knows: bitmap, polyline, polygon
 * and text. Simple shapes delegate to more general ones, so a rectangle, a bar face and a wedge
 * all end as an AreaElement and hence one polygon. Shapes that own point lists or values give them
 * up to the painter, which is why those methods run on temporaries.
 */
#include <cmath>

#include "kxchart/render/elements.h"

namespace kxchart {

// Around (100, 100) with radius 50, the angle 0 gives (51, 100), because Round cuts -49.5 to -49,
// and a half circle gives (150, 100).
Point PointOnCircle(Point center, double radius, double angle) {
  return Moved(center, {Round(-radius * std::cos(angle)), Round(-radius * std::sin(angle))});
}

int32_t Sector::ArcPointCount() const {
  constexpr double kUnitsPerPoint = 5;
  // A radius of 100 over a quarter circle is 157 units long and gives 31 points. The direction of
  // the arc does not matter.
  return Round(std::abs(endAngle - startAngle) * radius / kUnitsPerPoint);
}

std::vector<Point> Sector::Arc() const {
  const int32_t count = ArcPointCount();
  std::vector<Point> arc{PointOnCircle(center, radius, startAngle)};
  // With a count of 5 the points lie at 0, 1/5, 2/5, 3/5 and the end. Counts up to 2 skip the
  // loop, so a count of 0 is never divided by.
  for (int32_t i = 1; i < count - 1; ++i) {
    arc.push_back(PointOnCircle(center, radius, startAngle + i * (endAngle - startAngle) / count));
  }
  arc.push_back(PointOnCircle(center, radius, endAngle));
  return arc;
}

int32_t ObjectOffset(int32_t objectDepth) {
  // Multiplies as double, so a large depth cannot overflow. A depth of 20 gives the root of 200,
  // cut to 14, and then 7.
  return Trunc(std::sqrt(static_cast<double>(objectDepth) * objectDepth / 2)) / 2;
}

void SymbolElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  if (HasBitmap(symbol)) scene.AddPainter<BitmapPainter>(element, center, size, symbol);
}

void PolylineElement::MakePainters(GraphScene& scene, const GraphElement& element) && {
  scene.AddPainter<PolylinePainter>(element, Outline::Flat(std::move(points)), style);
}

void SegmentElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  PolylineElement{{from, to}, style}.MakePainters(scene, element);
}

void AreaElement::MakePainters(GraphScene& scene, const GraphElement& element) && {
  scene.AddPainter<PolygonPainter>(element, Outline::Flat(std::move(corners)));
}

void RectElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  AreaElement{CornersOf(box)}.MakePainters(scene, element);
}

void BarElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  RectElement{front}.MakePainters(scene, element);
  if (!isObject) return;

  const int32_t offset = ObjectOffset(objectDepth);
  const auto addFace = [&](Point from, Point to, FillRole role, int32_t behind) {
    AreaElement{{from, Moved(from, {offset, -offset}), Moved(to, {offset, -offset}), to}}
        .MakePainters(scene, element.With(role, element.key + behind));
  };
  // Larger keys are drawn first, so the face with 1 covers the one with 2: the top on a lying bar,
  // the right side on a standing one.
  const bool lying = categories == Orientation::Vertical;
  const Point topRight{front.right, front.top};
  addFace(front.TopLeft(), topRight, element.role, lying ? 1 : 2);
  addFace(topRight, {front.right, front.bottom}, FillRole::Shade, lying ? 2 : 1);
}

void WedgeElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  // Must be asked here, since Arc returns two points even for an empty arc.
  if (sector.ArcPointCount() <= 0) return;
  std::vector<Point> corners = sector.Arc();
  corners.push_back(sector.center);
  AreaElement{std::move(corners)}.MakePainters(scene, element);
}

void TextElement::MakePainters(GraphScene& scene, const GraphElement& element) && {
  // Taken before place is moved into the painter.
  const Rect bounds = place.clip.empty() ? place.box : gdi::Region(place.clip).Bounds();
  scene.AddPainter<TextPainter>(element, std::move(value), std::move(place), bounds, false);
}

}  // namespace kxchart
