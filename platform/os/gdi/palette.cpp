/*
 * Adds colours while the palette has room and returns how many fitted: with 6 places left, 10
 * colours add the first 6.
 */
#include "gdi/palette.h"

#include <algorithm>

namespace gdi {

size_t Palette::Append(std::span<const COLORREF> colors) {
  const auto added = colors.first(std::min(colors.size(), kCapacity - entries_.size()));
  entries_.insert(entries_.end(), added.begin(), added.end());
  return added.size();
}

}  // namespace gdi
