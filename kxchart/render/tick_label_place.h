// Where tick labels go. Each place is for a tick at position 0 along its axis. An upright label is
// cut to a box; a turned one is clipped to a strip that leans as the label does.
#pragma once

#include "kxchart/render/painters.h"

namespace kxchart {

struct TickLabelRoom {
  int16_t turn = 0;  ///< Of the labels, 0 to 3599.
  Size largest;      ///< The upright box around any of them.
  int32_t edge = 0;  ///< Where they start, across the axis.
  int32_t band = 0;  ///< How far they may reach from there.
  int32_t step = 0;  ///< From one tick to the next.
  int32_t ticksPerLabel = 1;
};

/// How many ticks each label needs so that none loses a character: a multiple of `ticksPerLabel`.
int32_t TicksForWholeLabels(const TickLabelRoom& room, Orientation axis);

TextPlace PlaceAlongHorizontalAxis(const TickLabelRoom& room, bool above);

/// `centerBox` centres the box of an upright label on its tick; else the box starts there.
TextPlace PlaceBesideVerticalAxis(const TickLabelRoom& room, bool onRight, bool centerBox);

}  // namespace kxchart
