// Page coordinates are client coordinates plus the scroll position, so scrolling changes none.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gdi/geometry.h"

namespace zorvan {

/// What layout and painting calculate in: no page can make it overflow.
using Coord = int64_t;

/// The room at the left and top of a page.
inline constexpr int32_t kPageMargin = 12;

/// A coordinate to store or draw at, small enough that a few can still be added.
constexpr int32_t Narrow(Coord value) {
  constexpr Coord kLimit = 1 << 28;
  return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

constexpr gdi::Rect NarrowRect(Coord left, Coord top, Coord right, Coord bottom) {
  return {Narrow(left), Narrow(top), Narrow(right), Narrow(bottom)};
}

/// The rectangle of something that has not been painted; no point is inside it.
inline constexpr gdi::Rect kNotPlaced{999, 999, 0, 0};

}  // namespace zorvan
