#pragma once

#include "kxchart/graph/graph.h"
#include "kxchart/render/geometry.h"
#include "kxchart/render/view_matrix.h"

namespace kxchart {

class GraphScene;

/// The share of a side that the margin takes, of the graph and of its legend.
inline constexpr double kMarginFraction = 0.08;

/// How a graph's rectangle is divided, relative to its corner. What a type does not use is empty.
struct GraphLayout {
  Size size;
  Size margin;

  Rect title;
  Rect legend;
  Rect graphArea;  ///< What title and legend leave; it holds all that follows.
  Rect horizontalTitle;
  Rect verticalTitle;
  Rect seriesTitle;
  Rect horizontalBand;  ///< A band holds the ticks of an axis and their labels.
  Rect verticalBand;
  Rect seriesBand;
  Rect plot;

  Point center;         ///< Of the plot, or of the pie.
  int32_t pieSize = 0;  ///< The diameter that a pie's labels leave it.
  int32_t depth = 0;    ///< Of a 3D plot.

  /// A 3D plot seen from below has its horizontal axis at the top. One that is turned to the right
  /// has its vertical axis on the right and its series axis on the left.
  bool seenFromBelow = false;
  bool turnedRight = false;

  const Rect& BandOf(Orientation axis) const {
    return axis == Orientation::Horizontal ? horizontalBand : verticalBand;
  }

  /// The two edges of the plot between which an axis runs.
  AxisEnds EndsOf(Orientation axis) const {
    return axis == Orientation::Horizontal ? AxisEnds{plot.left, plot.right}
                                           : AxisEnds{plot.bottom, plot.top};
  }
};

/// What the steps of a paint work on.
struct PaintContext {
  Graph& graph;
  const GraphLayout& layout;
  GraphScene& scene;
};

/// Vertical in bar graphs, else horizontal; the value axis runs across it.
Orientation CategoryOrientation(const Graph& graph);
GraphAxis& AxisAlong(Graph& graph, Orientation orientation);

/// The room between an axis line and its labels.
inline int32_t TickRoom(const GraphAxis& axis) { return axis.majorTickLength * 3 / 2; }

/// The categories of a pie, else the series; 0 when the graph shows no legend.
int32_t LegendEntryCount(Graph& graph);

/// Gives automatically sized fonts, and the ticks, the sizes that suit the graph's.
void ScaleFontsToSize(Graph& graph);

/// Divides the graph's rectangle, shrinking automatically sized texts that do not fit. False when
/// there can be no plot; the title and the legend then have their places as far as it got.
bool ComputeLayout(Graph& graph, DcPair dcs, GraphLayout& layout);

ViewSettings ViewOf(const Graph& graph, const GraphLayout& layout);

/// Moves the axes of a 3D plot to the sides that face the viewer.
void ArrangeAxes3D(Graph& graph, const ViewMatrix& view, GraphLayout& layout);

}  // namespace kxchart
