#pragma once

#include "kxchart/render/layout.h"

namespace kxchart {

void LayoutTitle(const PaintContext& context);

void LayoutHorizontalAxisTitle(const PaintContext& context);
void LayoutVerticalAxisTitle(const PaintContext& context);

/// For a 3D graph.
void LayoutSeriesAxisTitle(const PaintContext& context);

/// What a click on the axis's title reports.
PartKind TitlePartOf(const GraphAxis& axis);

}  // namespace kxchart
