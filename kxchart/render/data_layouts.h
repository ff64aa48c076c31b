// The layouts that turn a graph's series into elements. Each expects a series and a category or
// an item. Bars and columns are one layout turned on its side, and so are the lines over them.
#pragma once

#include "kxchart/render/layout.h"

namespace kxchart {

/// The bars of a category side by side.
void LayoutBars(const PaintContext& context);
void LayoutColumns(const PaintContext& context);

/// The bars of a category end to end.
void LayoutStackedBars(const PaintContext& context);
void LayoutStackedColumns(const PaintContext& context);

/// A row of boxes for each series.
void LayoutBars3D(const PaintContext& context);
void LayoutColumns3D(const PaintContext& context);

/// The series of a line graph, or the overlay series of any other.
void LayoutLine(const PaintContext& context);
void LayoutLine3D(const PaintContext& context);

/// The overlay series of a flat bar graph.
void LayoutBarOverlays(const PaintContext& context);

void LayoutScatter(const PaintContext& context);
void LayoutArea(const PaintContext& context);
void LayoutArea3D(const PaintContext& context);

/// Flat or 3D.
void LayoutPie(const PaintContext& context);

}  // namespace kxchart
