// How categories share the length of a plot, and series its depth.
#pragma once

#include "kxchart/render/layout.h"

namespace kxchart {

/// The bars along a category axis: a gap, a group of bars for each category, and a gap after each.
struct BarGeometry {
  /// Everything is 0 for a graph without items and categories.
  BarGeometry(const Graph& graph, const Rect& plot);

  double barWidth = 0;
  double gapWidth = 0;
  double categoryPitch = 0;

  /// How far the middle of the first group lies from the start of the axis.
  int32_t FirstCenter() const { return Trunc(gapWidth + categoryPitch) / 2; }
};

/// How far up and to the right of the plot its back lies when bars are drawn as 3D objects.
int32_t ObjectDepthOffset(const Graph& graph, const Rect& plot);

/// The rows of the series in a 3D graph, with gaps as between bars. The graph has a series.
struct DepthRows {
  /// The rows of a plot that is `length` long, and as deep as the graph asks for that length.
  static DepthRows OfPlot(const Graph& graph, int32_t length);

  /// The tiers of a pie.
  static DepthRows OfPie(const Graph& graph, double radius);

  int32_t hindmost = 0;  ///< The front of the row at the back.
  int32_t pitch = 0;
  int32_t thickness = 0;

  /// The front of a row; they count from 0 at the back.
  int32_t Front(int32_t row) const { return Trunc(hindmost - 1.0 * row * pitch); }
};

}  // namespace kxchart
