#include "zorvan/app/scroll_axis.h"

#include <algorithm>
#include <utility>

namespace zorvan {
namespace {

constexpr int64_t kWhole = 100;

}  // namespace

int32_t ScrollAxis::Target(const user::Scroll& request, int32_t position) {
  // A jump to an anchor near the end may have left the position beyond the extent.
  const auto step = [&](int32_t distance) {
    return std::max(0, std::min(position + distance, std::max(position, extent)));
  };
  switch (request.code) {
    case user::SB_LINEUP: return step(-lineStep);
    case user::SB_LINEDOWN: return step(lineStep);
    case user::SB_PAGEUP: return step(-pageStep);
    case user::SB_PAGEDOWN: return step(pageStep);
    case user::SB_TOP: return 0;
    case user::SB_BOTTOM: return extent;
    case user::SB_THUMBTRACK:
    case user::SB_THUMBPOSITION: pending = Position(request.position); return position;
    case user::SB_ENDSCROLL:
    case kRestoreRequest: return std::exchange(pending, std::nullopt).value_or(position);
    default: return position;
  }
}

int32_t ScrollAxis::Position(int percent) const {
  return static_cast<int32_t>(std::clamp<int64_t>(percent, 0, kWhole) * extent / kWhole);
}

// Both ways truncate, so a position made from a percentage is recognised: otherwise each return to
// a page would lose one percent.
int ScrollAxis::Percent(int32_t position) const {
  const auto percent = static_cast<int>(std::clamp<int64_t>(position * kWhole / extent, 0, kWhole));
  const bool isNext =
      percent < kWhole && Position(percent) < position && Position(percent + 1) == position;
  return isNext ? percent + 1 : percent;
}

}  // namespace zorvan
