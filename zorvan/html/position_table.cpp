/*
 * Looks up recorded lines by binary search, relying on tops and blocks that never decrease.
 */
#include "zorvan/html/position_table.h"

#include <algorithm>

namespace zorvan {

const LinePosition* PositionTable::FindLine(Coord y) const {
  constexpr Coord kTolerance = 3;
  // For a `y` of 20, the first top from 17 to 23 matches.
  const auto found = std::ranges::lower_bound(lines_, y - kTolerance, {}, &LinePosition::lineTop);
  return found != lines_.end() && found->lineTop <= y + kTolerance ? &*found : nullptr;
}

const LinePosition* PositionTable::FindBlock(uint32_t block) const {
  const auto found = std::ranges::lower_bound(lines_, block, {}, &LinePosition::block);
  return found != lines_.end() && found->block == block ? &*found : nullptr;
}

}  // namespace zorvan
