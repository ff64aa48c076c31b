#pragma once

#include <cstdint>
#include <optional>

#include "user/messages.h"

namespace zorvan {

/// A scroll request of the view's own: goes to the pending thumb position, and paints at once.
inline constexpr uint16_t kRestoreRequest = 10;

/// The arithmetic of one direction of scrolling. Positions are pixels; scroll bars and the history
/// count in percent.
struct ScrollAxis {
  /// Where a request leads from `position`. A thumb position is only noted, until the drag ends.
  int32_t Target(const user::Scroll& request, int32_t position);

  int32_t Position(int percent) const;
  int Percent(int32_t position) const;

  int32_t extent = 1;  ///< How far the page reaches beyond the window; at least 1.
  int32_t lineStep = 0;
  int32_t pageStep = 0;
  std::optional<int32_t> pending;
};

}  // namespace zorvan
