#pragma once

#include <algorithm>
#include <cstdint>

#include "gdi/geometry.h"
#include "kernel/saturate.h"

namespace kxchart {

using gdi::Point;
using gdi::Rect;
using gdi::Size;

/// A point of the plot's space: device units, with z running from the front plane to the back.
struct Point3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  Point Flat() const { return {x, y}; }
};

inline Point3 AtDepth(Point point, int32_t z) { return {point.x, point.y, z}; }
inline Point Moved(Point point, Point offset) { return {point.x + offset.x, point.y + offset.y}; }

inline Rect BoxAt(int32_t x, int32_t y, int32_t width, int32_t height) {
  return Rect::At({x, y}, {width, height});
}

/// The rectangle with these opposite corners.
inline Rect BoxBetween(Point a, Point b) { return Rect{a.x, a.y, b.x, b.y}.Normalized(); }

/// Cuts toward zero, and keeps the result so small that sums of coordinates cannot overflow.
inline int32_t Trunc(double value) {
  constexpr int32_t kLimit = 1 << 24;
  return std::clamp(kernel::Saturate<int32_t>(value), -kLimit, kLimit);
}

/// Adds a half and cuts toward zero, so -1.2 gives 0.
inline int32_t Round(double value) { return Trunc(value + 0.5); }

/// Angles in radians. Positions depend on these very digits.
inline constexpr double kHalfCircle = 3.141592;
inline constexpr double kFullCircle = 6.283184;

/// The direction in which an axis runs. Positions grow to the right, and shrink upward.
enum class Orientation { Horizontal, Vertical };

inline Point PointAt(Orientation axis, int32_t along, int32_t across) {
  return axis == Orientation::Horizontal ? Point{along, across} : Point{across, along};
}

/// What one unit towards an axis's maximum adds to a position.
inline int32_t Direction(Orientation axis) { return axis == Orientation::Horizontal ? 1 : -1; }

inline Orientation Crossing(Orientation axis) {
  return axis == Orientation::Horizontal ? Orientation::Vertical : Orientation::Horizontal;
}

}  // namespace kxchart
