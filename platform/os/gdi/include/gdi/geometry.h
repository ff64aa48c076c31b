#pragma once

#include <algorithm>
#include <cstdint>

namespace gdi {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  friend constexpr bool operator==(Size, Size) = default;
};

/// Holds its left and top edges, but not its right and bottom ones.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  static constexpr Rect At(Point corner, Size size) {
    return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
  }

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Size Extent() const { return {Width(), Height()}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(Point point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  constexpr Rect Moved(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  constexpr Rect Inflated(int32_t dx, int32_t dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }

  /// The same area with left <= right and top <= bottom.
  constexpr Rect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }

  /// The common area; all zeros when there is none.
  constexpr Rect Intersected(const Rect& other) const {
    const Rect common{std::max(left, other.left), std::max(top, other.top),
                      std::min(right, other.right), std::min(bottom, other.bottom)};
    return common.IsEmpty() ? Rect{} : common;
  }

  constexpr bool Intersects(const Rect& other) const { return !Intersected(other).IsEmpty(); }

  /// The smallest rectangle around both; an empty one adds nothing.
  constexpr Rect United(const Rect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gdi
