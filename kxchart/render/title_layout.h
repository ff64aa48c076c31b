#pragma once

#include "kxchart/render/layout.h"

namespace kxchart {

void LayoutTitle(const PaintContext& context);

/// The titles of the two axes, and of the series axis of a 3D graph.
void LayoutAxisTitles(const PaintContext& context);

/// What a click on the axis's title reports.
PartKind TitlePartOf(const GraphAxis& axis);

}  // namespace kxchart
