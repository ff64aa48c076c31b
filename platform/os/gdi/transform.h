/*
 * Maps points, rectangles, regions and pen widths by one scale and offset for each axis, with all
 * results passing through the same rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "gdi/region.h"

namespace gdi {

/// Scales, then moves. Results are rounded, and kept small enough for their differences to fit.
struct Transform {
  double scaleX = 1;
  double scaleY = 1;
  double offsetX = 0;
  double offsetY = 0;

  /// Takes `from`, which must not be empty, onto `to`.
  static Transform Between(const Rect& from, const Rect& to) {
    // The 1.0 moves the subtraction into doubles, where it cannot overflow. Taking 0..100 onto
    // 10..210 gives scale 2 and offset 10, so 50 lands on 110.
    const double x = (1.0 * to.right - to.left) / (1.0 * from.right - from.left);
    const double y = (1.0 * to.bottom - to.top) / (1.0 * from.bottom - from.top);
    return {x, y, to.left - from.left * x, to.top - from.top * y};
  }

  Point Map(Point point) const {
    return {Round(point.x * scaleX + offsetX), Round(point.y * scaleY + offsetY)};
  }

  Rect Map(const Rect& rect) const {
    const Point first = Map(rect.TopLeft());
    const Point second = Map(Point{rect.right, rect.bottom});
    // A negative scale swaps the corners, so they are put back in order.
    return Rect{first.x, first.y, second.x, second.y}.Normalized();
  }

  std::vector<Point> Map(std::span<const Point> points) const {
    std::vector<Point> mapped(points.size());
    std::ranges::transform(points, mapped.begin(), [this](Point point) { return Map(point); });
    return mapped;
  }

  Region Map(const Region& region) const { return Region(Map(region.corners())); }

  // Can give 0 for a thin pen: width 1 at scale 0.25.
  int32_t MapPenWidth(int32_t width) const { return Round(width * std::abs(scaleX)); }

 private:
  static int32_t Round(double value) {
    constexpr double kLimit = 1 << 28;
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int32_t>(std::floor(std::clamp(value, -kLimit, kLimit) + 0.5));
  }
};

}  // namespace gdi
