// The shapes that layouts hand to GraphScene::Add. Each knows how to turn itself into painters.
#pragma once

#include <array>
#include <vector>

#include "kxchart/render/scene.h"

namespace kxchart {

/// The point at a distance from a centre. The angle 0 points left, and angles grow clockwise.
Point PointOnCircle(Point center, double radius, double angle);

struct Sector {
  Point center;
  int32_t radius = 0;
  double startAngle = 0;
  double endAngle = 0;

  /// How many points the arc deserves: one for every five units of its length.
  int32_t ArcPointCount() const;

  /// From the start to the end; at least those two. The last step is twice as long as the others.
  std::vector<Point> Arc() const;
};

/// How far up and to the right the back of a bar lies that is drawn as an object of this depth.
int32_t ObjectOffset(int32_t objectDepth);

// Flat shapes, in the picture's coordinates.

/// Makes nothing for a symbol without a bitmap.
struct SymbolElement {
  Point center;
  int32_t size;
  Symbol symbol;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

struct PolylineElement {
  std::vector<Point> points;
  LineStyle style;

  void MakePainters(GraphScene& scene, const GraphElement& element) &&;
};

struct SegmentElement {
  Point from;
  Point to;
  LineStyle style = LineStyle::Solid;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

struct AreaElement {
  std::vector<Point> corners;

  void MakePainters(GraphScene& scene, const GraphElement& element) &&;
};

struct RectElement {
  Rect box;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

/// A rectangle; as a 3D object it also has a top and a shaded right side.
struct BarElement {
  static constexpr DepthKey kKeySpan = 3;  ///< A key for each face.

  Rect front;
  bool isObject;
  int32_t objectDepth;
  Orientation categories;  ///< Decides which of the two extra faces covers the other.

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

/// Makes nothing when the arc is too short to have a point.
struct WedgeElement {
  Sector sector;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

struct TextElement {
  ValuePtr value;
  TextPlace place;

  void MakePainters(GraphScene& scene, const GraphElement& element) &&;
};

// Shapes in the plot's space, which are projected. Of a solid, only the faces towards the viewer
// become painters.

struct Segment3DElement {
  Point3 from;
  Point3 to;
  LineStyle style = LineStyle::Solid;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

/// A flat line from a point of the picture to a point of the plot.
struct LeaderElement {
  Point from;
  Point3 to;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

using Quad = std::array<Point3, 4>;

struct Outline3DElement {
  Quad corners;
  LineStyle style;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

struct Quad3DElement {
  Quad corners;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

/// A segment at `z`, drawn out into the depth; shaded where it falls.
struct Ribbon3DElement {
  Point from;
  Point to;
  int32_t z;
  int32_t depth;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

/// A text that stays upright and keeps its size. Its anchor and the corner of its box, both at `z`,
/// are projected and then moved by `offset`; its clip moves with the anchor.
struct Text3DElement {
  ValuePtr value;
  TextPlace place;
  int32_t z = 0;
  Point offset;

  void MakePainters(GraphScene& scene, const GraphElement& element) &&;
};

struct Box3DElement {
  /// The keys of a box's faces run from the element's key to this much behind it.
  static constexpr DepthKey kKeySpan = 6;

  Rect front;
  int32_t z;
  int32_t depth;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

struct Wedge3DElement {
  Sector sector;
  int32_t z;
  int32_t thickness;

  void MakePainters(GraphScene& scene, const GraphElement& element) const;
};

/// A polygon at `z`, drawn out into the depth. It starts at its left end, on its baseline.
struct Area3DElement {
  std::vector<Point> corners;
  int32_t z;
  int32_t depth;

  void MakePainters(GraphScene& scene, const GraphElement& element) &&;
};

}  // namespace kxchart
