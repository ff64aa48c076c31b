// What the layouts of the data have in common.
#pragma once

#include <vector>

#include "kxchart/render/elements.h"
#include "kxchart/render/layout.h"

namespace kxchart {

/// Where the keys of the data start; those of overlays and drop lines lie in front of them.
inline constexpr DepthKey kDataKey = 75000;
inline constexpr DepthKey kMiddleKey = 50000;
inline constexpr DepthKey kNearKey = 25000;

/// From one piece of a stack, a ribbon or a solid area to the next; their faces take the keys
/// between.
inline constexpr DepthKey kPieceKeyStep = 4;

/// A position in a series, whether or not it holds an item.
struct DataPoint {
  const GraphSeries& series;
  int32_t item;

  bool IsPresent() const { return series.PresentItem(item) != nullptr; }
  bool IsFirst() const { return item == 1; }
  bool IsLast() const { return item == series.ItemCount(); }
  DataPoint Neighbor(int32_t offset) const { return {series, item + offset}; }

  /// Whether a line leads to it from the item before.
  bool IsJoined() const { return IsPresent() && Neighbor(-1).IsPresent(); }

  /// Whether it is present, and neither neighbour is.
  bool IsIsolated() const {
    return IsPresent() && !Neighbor(-1).IsPresent() && !Neighbor(1).IsPresent();
  }

  /// Null when it is absent.
  const GraphValue* Value() const { return IsPresent() ? series.ItemAt(item)->y() : nullptr; }

  /// An element in the item's colours that reports the item.
  GraphElement AsItem(DepthKey key) const;

  /// An element in the item's colours that reports the series: a piece of an area.
  GraphElement AsSeriesPiece(DepthKey key) const;

  /// An element that is not drawn, and lets a click find the item.
  GraphElement AsClickTarget(DepthKey key) const;
};

/// An element that reports the series as a whole.
GraphElement SeriesElement(const GraphSeries& series, const ColorSet& colors, DepthKey key);

/// The element in the graph's colours; it then stays when its series or item goes.
GraphElement OwnedByGraph(const Graph& graph, GraphElement element);

/// The overlay series or the others, from the last to the first: the order of drawing.
std::vector<const GraphSeries*> BackToFront(const Graph& graph, bool overlays);

/// The positions of the series as legend and series axis list them: overlays first.
std::vector<int32_t> OverlaysFirst(const Graph& graph);

/// The positions of a series in a 3D graph, starting at the end that is farther from the viewer.
std::vector<DataPoint> FarToNear(const Graph& graph, const GraphSeries& series);
bool IsLastItemFarthest(const Graph& graph);

/// The distance between the points of a line that spans `length`.
double PointSpacing(const Graph& graph, int32_t length);

/// Adds the item's symbol, if it has one.
void AddSymbol(const PaintContext& context, DataPoint point, Point at, DepthKey key);

/// The lines from data points to the axes, each in the style that its axis asks for.
struct DropLines {
  int32_t floor = 0;  ///< Where the vertical lines end.
  int32_t wall = 0;   ///< Where the horizontal lines start.

  /// The keys of the lines in a flat graph, their z in a 3D one.
  int32_t verticalDepth = 0;
  int32_t horizontalDepth = 0;

  /// The first and the last point lie on an edge of the plot, and may do without these lines.
  bool atFirst = false;
  bool toCategoryAxisAtLast = false;

  void Add(const PaintContext& context, DataPoint point, Point at) const;
};

}  // namespace kxchart
