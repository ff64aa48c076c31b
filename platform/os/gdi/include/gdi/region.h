#pragma once

#include <span>
#include <vector>

#include "gdi/geometry.h"

namespace gdi {

/// The inside of a polygon by the winding rule, without its right and bottom edges.
class Region {
 public:
  Region() = default;
  explicit Region(const Rect& rect);

  /// The last corner is joined to the first. Fewer than three corners enclose nothing.
  explicit Region(std::span<const Point> corners);

  bool Contains(Point point) const;
  Rect Bounds() const;
  std::span<const Point> corners() const { return corners_; }

  friend bool operator==(const Region&, const Region&) = default;

 private:
  std::vector<Point> corners_;
};

}  // namespace gdi
