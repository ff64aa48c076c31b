#pragma once

#include "kxchart/render/layout.h"

namespace kxchart {

/// The lines, ticks, grid lines and tick labels of the category and the value axis, and the ticks
/// and labels of a 3D graph's series axis.
void LayoutAxes(const PaintContext& context);

/// What lies behind the data of a 3D graph: its three planes and the lines of its series axis.
void LayoutAxisFrames(const PaintContext& context);

}  // namespace kxchart
