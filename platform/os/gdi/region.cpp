/*
 * Keeps a region as the corners of one closed polygon, a rectangle included, so that hit testing
 * and bounds need a single method for both.
 */
#include "gdi/region.h"

namespace gdi {

Region::Region(const Rect& rect)
    : corners_{{rect.left, rect.top},
               {rect.right, rect.top},
               {rect.right, rect.bottom},
               {rect.left, rect.bottom}} {}

Region::Region(std::span<const Point> corners) : corners_(corners.begin(), corners.end()) {}

bool Region::Contains(Point point) const {
  int winding = 0;
  for (size_t i = 0; i < corners_.size(); ++i) {
    const Point from = corners_[i];
    const Point to = corners_[(i + 1) % corners_.size()];
    const bool descends = from.y < to.y;
    const Point upper = descends ? from : to;
    const Point lower = descends ? to : from;
    // The lower end is left out, so a corner shared by two edges counts once and level edges never
    // count.
    if (point.y < upper.y || point.y >= lower.y) continue;
    const double side = (1.0 * lower.x - upper.x) * (1.0 * point.y - upper.y) -
                        (1.0 * point.x - upper.x) * (1.0 * lower.y - upper.y);
    // Counts edges strictly to the right of the point. A rectangle from (0, 0) to (10, 10) thus
    // holds (0, 0) but not (10, 0).
    if (side > 0) winding += descends ? 1 : -1;
  }
  return winding != 0;
}

Rect Region::Bounds() const {
  if (corners_.empty()) return {};
  Rect bounds = Rect::At(corners_.front(), {});
  for (const Point corner : corners_) {
    bounds = {std::min(bounds.left, corner.x), std::min(bounds.top, corner.y),
              std::max(bounds.right, corner.x), std::max(bounds.bottom, corner.y)};
  }
  return bounds;
}

}  // namespace gdi
