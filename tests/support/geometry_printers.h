// Lets a failing test show points, sizes and rectangles by their numbers.
#pragma once

#include <ostream>

#include "gdi/geometry.h"

namespace gdi {

inline void PrintTo(const Point& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << 'x' << size.height;
}

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

}  // namespace gdi
