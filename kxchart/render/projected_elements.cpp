/*
 * Turns 3D shapes into painters by projecting their corners through the scene's view. Lines,
 * quads, ribbons and texts are projected directly. Boxes, wedges and areas go through a
 * SolidBuilder, which collects projected faces, drops those turned away from the viewer and hands
 * the rest to the scene in Finish. The dropping relies on every face of a solid being listed
 * clockwise as seen from outside it.
 */
#include "kxchart/render/elements.h"

namespace kxchart {
namespace {

/// A face that is listed clockwise as seen from outside runs the other way when seen from behind.
bool FacesAway(const std::vector<Point>& corners) {
  // Sums the signed area under each edge, with y growing downward. The square (0,10), (0,0),
  // (10,0), (10,10) is clockwise on screen and gives -200, so it faces the viewer. The list must
  // not be empty.
  int64_t twiceArea = 0;
  Point previous = corners.back();
  for (const Point corner : corners) {
    twiceArea += int64_t{previous.y + corner.y} * (corner.x - previous.x);
    previous = corner;
  }
  // Halving drops a remainder of 1, so a face seen edge-on, with an area of about zero, is kept.
  return twiceArea / 2 > 0;
}

/// Makes the painters of one solid.
class SolidBuilder {
 public:
  SolidBuilder(GraphScene& scene, int32_t z, int32_t depth)
      : scene_(scene), front_(z), back_(z + depth) {}

  Point3 Front(Point point) const { return AtDepth(point, front_); }
  Point3 Back(Point point) const { return AtDepth(point, back_); }

  void AddFace(const GraphElement& face, std::span<const Point3> clockwise) {
    Outline outline = scene_.Project(clockwise);
    // Merged before the test, so that the solid's extent also covers the faces that are not drawn.
    extent_.Merge(outline.extent);
    if (!FacesAway(outline.points)) faces_.emplace_back(face, std::move(outline));
  }

  void AddFace(const GraphElement& face, std::initializer_list<Point3> clockwise) {
    AddFace(face, std::span(clockwise));
  }

  void AddFrontFace(const GraphElement& face, const std::vector<Point>& clockwise) {
    std::vector<Point3> vertices;
    for (const Point corner : clockwise) vertices.push_back(Front(corner));
    AddFace(face, vertices);
  }

  /// The face behind an edge of the front face.
  void AddSideFace(const GraphElement& face, Point from, Point to) {
    // The walk from `from` to `to` must follow the front face clockwise; the other way round, the
    // side would be dropped when it is visible and kept when it is hidden.
    AddFace(face, {Front(from), Back(from), Back(to), Front(to)});
  }

  /// A solid without a key is left out, since it could not move anything else in the order.
  void Finish(const GraphElement& solid) {
    if (solid.key != kNoKey) scene_.AddPainter<SolidPainter>(solid, extent_);
    // GraphScene::Add reverses what is made here, so where nothing else decides, the face added
    // first is drawn last. The outlines are moved out, so Finish can run only once for each
    // builder.
    for (auto& [face, outline] : faces_) {
      scene_.AddPainter<PolygonPainter>(face, std::move(outline));
    }
  }

 private:
  GraphScene& scene_;
  int32_t front_;
  int32_t back_;
  PaintExtent extent_;
  std::vector<std::pair<GraphElement, Outline>> faces_;
};

/// Whether the polygon first leaves its baseline downward, and so runs anticlockwise.
bool HangsDown(const std::vector<Point>& corners) {
  // The first corner must lie on the baseline. A polygon that never leaves it counts as not
  // hanging.
  const int32_t baseline = corners.front().y;
  const auto off = std::ranges::find_if(corners, [&](Point point) { return point.y != baseline; });
  return off != corners.end() && off->y > baseline;
}

}  // namespace

void Segment3DElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  scene.AddPainter<PolylinePainter>(element, scene.Project(std::array{from, to}), style);
}

void LeaderElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  // Only `to` lies in the graph's space; `from` is already a point on the screen and is used as it
  // is.
  SegmentElement{from, scene.view.Apply(to).Flat()}.MakePainters(scene, element);
}

void Outline3DElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  Outline outline = scene.Project(corners);
  // The first point is repeated to close the line, so there must be at least one corner.
  outline.points.push_back(outline.points.front());
  scene.AddPainter<PolylinePainter>(element, std::move(outline), style);
}

void Quad3DElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  scene.AddPainter<PolygonPainter>(element, scene.Project(corners));
}

void Ribbon3DElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  // A ribbon that falls on the screen is shaded: from y 50 to y 80 it gets Shade, while a level or
  // rising one gets Color.
  const FillRole role = from.y < to.y ? FillRole::Shade : FillRole::Color;
  Quad3DElement{
      {AtDepth(from, z), AtDepth(from, z + depth), AtDepth(to, z + depth), AtDepth(to, z)}}
      .MakePainters(scene, element.With(role, element.key));
}

void Text3DElement::MakePainters(GraphScene& scene, const GraphElement& element) && {
  const auto project = [&](Point point) {
    return Moved(scene.view.Apply(AtDepth(point, z)).Flat(), offset);
  };
  const Point anchor = project(place.anchor);
  TextPlace shown = place.MovedBy({anchor.x - place.anchor.x, anchor.y - place.anchor.y});
  // The box's corner is projected by itself instead of taking over the anchor's shift, and the box
  // keeps its size, as text is not scaled by the view.
  shown.box = Rect::At(project(place.box.TopLeft()), place.box.Extent());

  // Must come before the value is moved into the painter below.
  Rect bounds = value->MeasureAlignedText(scene.dcs, anchor, shown.alignment);
  if (!shown.clip.empty()) bounds = bounds.Intersected(gdi::Region(shown.clip).Bounds());
  scene.AddPainter<TextPainter>(element, std::move(value), std::move(shown), bounds, true);
}

void Box3DElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  const auto face = [&](FillRole role, int32_t behind) {
    return element.With(role, Behind(element.key, behind));
  };
  const Point topLeft = front.TopLeft();
  const Point topRight{front.right, front.top};
  const Point bottomRight{front.right, front.bottom};
  const Point bottomLeft{front.left, front.bottom};

  SolidBuilder box(scene, z, depth);
  // The front runs clockwise from the bottom left, and each side face below follows one of its
  // edges in that same direction.
  box.AddFrontFace(face(FillRole::Color, 0), {bottomLeft, topLeft, topRight, bottomRight});
  box.AddSideFace(face(FillRole::Color, 1), topLeft, topRight);
  box.AddSideFace(face(FillRole::Shade, 2), topRight, bottomRight);
  box.AddSideFace(face(FillRole::Color, 3), bottomLeft, topLeft);
  box.AddSideFace(face(FillRole::Back, 4), bottomRight, bottomLeft);
  // Anticlockwise from the front, and therefore clockwise from behind, where this face is seen.
  box.AddFace(face(FillRole::Shade, 5),
              {box.Back(bottomRight), box.Back(topRight), box.Back(topLeft), box.Back(bottomLeft)});
  // Without a key no SolidPainter is made, so the faces are ordered by their own keys alone.
  box.Finish(element.With(FillRole::Color, kNoKey));
}

void Wedge3DElement::MakePainters(GraphScene& scene, const GraphElement& element) const {
  SolidBuilder wedge(scene, z, thickness);
  // Holds only the arc at first, so that the loop makes rim faces and none toward the centre. The
  // arc must run clockwise and have at least one point. Each chord gives two triangles, so three
  // points make four.
  std::vector<Point> corners = sector.Arc();

  // The rim's triangles are outlined in their own colour, so that they read as one surface.
  GraphElement rim = element.With(FillRole::Shade, Behind(element.key, 1));
  rim.colors.back = rim.colors.shade;
  for (size_t i = 1; i < corners.size(); ++i) {
    const Point from = corners[i - 1];
    const Point to = corners[i];
    wedge.AddFace(rim, {wedge.Front(from), wedge.Back(from), wedge.Front(to)});
    wedge.AddFace(rim, {wedge.Back(from), wedge.Back(to), wedge.Front(to)});
  }

  // With the centre in front, corners[1] is where the arc starts.
  corners.insert(corners.begin(), sector.center);
  wedge.AddFrontFace(element, corners);
  const GraphElement cut = element.With(FillRole::Shade, kNoKey);
  const Point start = corners[1];
  const Point end = corners.back();
  const Point center = sector.center;
  wedge.AddFace(cut,
                {wedge.Front(start), wedge.Front(center), wedge.Back(center), wedge.Back(start)});
  wedge.AddFace(cut, {wedge.Front(center), wedge.Front(end), wedge.Back(end), wedge.Back(center)});
  wedge.Finish(element);
}

void Area3DElement::MakePainters(GraphScene& scene, const GraphElement& element) && {
  // Closing the polygon gives the loop below its last edge. The repeated point adds nothing to the
  // area in FacesAway.
  if (corners.back() != corners.front()) corners.push_back(corners.front());
  const bool hangs = HangsDown(corners);

  SolidBuilder area(scene, z, depth);
  // A polygon below its baseline runs anticlockwise and is reversed here; the loop keeps the
  // listed order and swaps the ends of each side instead.
  area.AddFrontFace(element, hangs ? std::vector(corners.rbegin(), corners.rend()) : corners);
  for (size_t i = 1; i < corners.size(); ++i) {
    const Point from = corners[i - 1];
    const Point to = corners[i];
    const bool towardsBaseline = hangs ? to.y < from.y : to.y > from.y;
    // With a baseline at y 100 and corners (0,100), (0,40), (50,70), (50,100), the rise to 40 gets
    // Color, the two falling edges get Shade, and the way back to the left gets Back.
    const FillRole role = to.x < from.x     ? FillRole::Back
                          : towardsBaseline ? FillRole::Shade
                                            : FillRole::Color;
    area.AddSideFace(element.With(role, Behind(element.key, 1)), hangs ? to : from,
                     hangs ? from : to);
  }
  area.Finish(element);
}

}  // namespace kxchart
