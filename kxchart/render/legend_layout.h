#pragma once

#include "kxchart/render/layout.h"

namespace kxchart {

/// Adds the legend's box, and a key and a text for each entry, if the graph shows a legend.
void LayoutLegend(const PaintContext& context);

}  // namespace kxchart
