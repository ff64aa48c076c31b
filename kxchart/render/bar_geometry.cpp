/*
 * Turns a graph's gap, overlap and depth settings into pixel measures. Along the category axis,
 * BarGeometry solves for the bar width at which bars and gaps fill the length, then gives the
 * pixels lost by rounding down to the gaps. DepthRows shares out the depth in the same way, with
 * one row for each series, and ObjectDepthOffset derives its depth from the bar width.
 */
#include "kxchart/render/bar_geometry.h"

#include <cmath>

#include "kxchart/render/elements.h"

namespace kxchart {
namespace {

// Gaps are measured in rows, and there is one more gap than rows: a depth of 100 with 2 series and
// a gap of 0.5 gives 100 / 3.5, or 28.57.
double SeriesRowDepth(const Graph& graph, double depth) {
  const double rows = graph.SeriesCount();
  return Trunc(depth) / (rows + (rows + 1) * graph.settings().gap);
}

int32_t RowPitch(const Graph& graph, double rowDepth) {
  return Round((graph.settings().gap + 1) * rowDepth);
}

}  // namespace

BarGeometry::BarGeometry(const Graph& graph, const Rect& plot) {
  constexpr double kNarrowestGaps = 0.1;
  const double groups = graph.MaxItemCount();
  if (groups == 0) return;
  const bool upright = CategoryOrientation(graph) == Orientation::Horizontal;
  const double length = upright ? plot.Width() : plot.Height();
  const bool sideBySide = !graph.Is3D() && !graph.IsStacked();
  // At least one slot remains when all series are overlays, which keeps the formula below
  // meaningful.
  const double bars =
      sideBySide ? std::max(1, graph.SeriesCount() - graph.CountLeadingOverlaySeries()) : 1;
  const double overlap = graph.Has3DObjects() ? 0 : graph.settings().overlap;

  barWidth =
      length / ((bars - (bars - 1) * overlap) * groups + (groups + 1) * graph.settings().gap);
  const double drawnWidth = std::floor(barWidth);
  const double groupWidth = drawnWidth + std::ceil(drawnWidth * (1 - overlap) * (bars - 1));
  // Bars are drawn in whole pixels: a length of 100 for 2 groups of one bar with a gap of 0.5
  // gives bars of 28, and the 44 pixels left over become 3 gaps of 14.67. Rounding up can also
  // make this negative, and the gaps are then 0.
  const double spare = length - groupWidth * groups;
  gapWidth = spare > kNarrowestGaps ? spare / (groups + 1) : 0;
  categoryPitch = groupWidth + gapWidth;
}

int32_t ObjectDepthOffset(const Graph& graph, const Rect& plot) {
  const bool hasBars = graph.family() == GraphFamily::Bar || graph.family() == GraphFamily::Column;
  if (!hasBars || !graph.Has3DObjects()) return 0;
  return ObjectOffset(Trunc(BarGeometry(graph, plot).barWidth));
}

DepthRows DepthRows::OfPlot(const Graph& graph, int32_t length) {
  const double depth = graph.settings().depth * length;
  const double row = SeriesRowDepth(graph, depth);
  // For a depth of 100, 2 series and a gap of 0.5, the back row starts at 55 and the pitch is 43,
  // so row 1 starts at 12.
  return {Trunc(depth - (graph.settings().gap * row + 0.5) - row - 1), RowPitch(graph, row),
          Trunc(row)};
}

DepthRows DepthRows::OfPie(const Graph& graph, double radius) {
  const double depth = graph.settings().depth * radius * 2;
  const double tier = SeriesRowDepth(graph, depth);
  const int32_t thickness = Round(tier);
  return {Trunc(depth - graph.settings().gap * tier - 0.5) - thickness - 1, RowPitch(graph, tier),
          thickness};
}

}  // namespace kxchart
