#pragma once

#include "kxchart/render/geometry.h"

namespace kxchart {

/// The box around a shape in the picture, edges included.
///
/// A bound of -1 counts as not set, although a projected coordinate can be -1 or less. So no
/// maximum is ever below -1, and the order of 3D shapes near the viewer depends on that.
struct PaintExtent {
  static constexpr int32_t kUnset = -1;

  Point3 minimum{kUnset, kUnset, kUnset};
  Point3 maximum{kUnset, kUnset, kUnset};

  void AddPoint(Point point) { AddVertex(AtDepth(point, kUnset)); }
  void AddVertex(Point3 vertex) { Merge({vertex, vertex}); }

  void Merge(const PaintExtent& other) {
    for (const auto axis : {&Point3::x, &Point3::y, &Point3::z}) {
      if (minimum.*axis == kUnset || minimum.*axis > other.minimum.*axis) {
        minimum.*axis = other.minimum.*axis;
      }
      maximum.*axis = std::max(maximum.*axis, other.maximum.*axis);
    }
  }

  bool Contains(Point point) const {
    return point.x >= minimum.x && point.x <= maximum.x && point.y >= minimum.y &&
           point.y <= maximum.y;
  }

  Rect Box() const { return {minimum.x, minimum.y, maximum.x, maximum.y}; }
};

}  // namespace kxchart
