/*
 * Gives the data layouts their shared parts: elements tagged with the item or series they report,
 * the orders in which to walk series and items, and the symbols and drop lines of points.
 * DataPoint's element makers start from AsItem and then change what is reported or whether it is
 * drawn. OwnedByGraph can be laid over any element to change its owner and colours while it goes
 * on reporting the same part.
 */
#include "kxchart/render/data_points.h"

#include <algorithm>

namespace kxchart {

GraphElement DataPoint::AsItem(DepthKey key) const {
  const DataPart* owner = series.ItemAt(item);
  // A position without an item borrows the colours and serial of its series, but still reports its
  // own item number.
  if (owner == nullptr) owner = &series;
  return {{PartKind::Item, PartKind::Item, item, series.serial(), owner->serial()},
          owner->colors(),
          key};
}

GraphElement DataPoint::AsSeriesPiece(DepthKey key) const {
  GraphElement element = AsItem(key);
  // What is reported changes to the series; owner and colours stay those of the item.
  element.part.clickedKind = element.part.painterKind = PartKind::Series;
  element.part.item = 0;
  return element;
}

GraphElement DataPoint::AsClickTarget(DepthKey key) const {
  GraphElement element = AsItem(key);
  element.hidden = true;
  return element;
}

GraphElement SeriesElement(const GraphSeries& series, const ColorSet& colors, DepthKey key) {
  return {
      {PartKind::Series, PartKind::Series, GraphPart::kNoItem, series.serial(), series.serial()},
      colors,
      key};
}

GraphElement OwnedByGraph(const Graph& graph, GraphElement element) {
  element.part.owner = 0;
  element.colors = graph.colors();
  return element;
}

std::vector<const GraphSeries*> BackToFront(const Graph& graph, bool overlays) {
  std::vector<const GraphSeries*> chosen;
  for (const GraphSeries* series : graph.series()) {
    if (series->IsOverlay() == overlays) chosen.push_back(series);
  }
  // The graph lists its series from first to last, and drawing needs the reverse.
  std::ranges::reverse(chosen);
  return chosen;
}

std::vector<int32_t> OverlaysFirst(const Graph& graph) {
  std::vector<int32_t> positions;
  // Two passes keep the graph's order within each group: if the second of three series is an
  // overlay, the result is 2, 1, 3.
  for (const bool overlays : {true, false}) {
    for (int32_t position = 1; position <= graph.SeriesCount(); ++position) {
      if (graph.SeriesAt(position)->IsOverlay() == overlays) positions.push_back(position);
    }
  }
  return positions;
}

// Horizontal categories swap their far end with the rotation, vertical ones with the elevation. At
// an angle of 0 the first item counts as the farthest.
bool IsLastItemFarthest(const Graph& graph) {
  return CategoryOrientation(graph) == Orientation::Horizontal ? graph.settings().rotation > 0
                                                               : graph.settings().elevation < 0;
}

std::vector<DataPoint> FarToNear(const Graph& graph, const GraphSeries& series) {
  const bool backwards = IsLastItemFarthest(graph);
  const int32_t count = series.ItemCount();
  std::vector<DataPoint> points;
  // Absent positions are included, so callers must test IsPresent. Three items give 1, 2, 3, or 3,
  // 2, 1 when the last is farthest.
  for (int32_t i = 0; i < count; ++i) points.push_back({series, backwards ? count - i : i + 1});
  return points;
}

double PointSpacing(const Graph& graph, int32_t length) {
  // Five items have four spaces between them, so a length of 100 gives 25. The lower limit of 1
  // avoids a division by zero for a single item, which gets the whole length.
  return static_cast<double>(length) / std::max(1, graph.MaxItemCount() - 1);
}

void AddSymbol(const PaintContext& context, DataPoint point, Point at, DepthKey key) {
  constexpr int32_t kGraphSidesPerSymbol = 100;
  const Size graph = context.layout.size;
  // Symbols grow with the graph: 600 by 400 pixels gives a size of 10.
  const int32_t size = (graph.width + graph.height) / kGraphSidesPerSymbol;
  context.scene.Add(point.AsItem(key),
                    SymbolElement{at, size, point.series.ItemSymbolCode(point.item)});
}

void DropLines::Add(const PaintContext& context, DataPoint point, Point at) const {
  // This drops both lines of the first point, while the test in the loop drops just the line to
  // the category axis for the last one.
  if (point.IsFirst() && !atFirst) return;
  Graph& graph = context.graph;
  for (const GraphAxis* axis : {&graph.categoryAxis(), &graph.valueAxis()}) {
    const LineStyle style = axis->settings.dropLines;
    const bool toCategoryAxis = axis == &graph.categoryAxis();
    if (style == LineStyle::None || (toCategoryAxis && point.IsLast() && !toCategoryAxisAtLast)) {
      continue;
    }

    // A line leaves out its last pixel, so the horizontal one aims past the point.
    const bool vertical = axis == &AxisAlong(graph, Orientation::Horizontal);
    // The axis that lies horizontally is reached by the vertical line, whether it shows categories
    // or values. The style therefore comes from the axis where the line arrives.
    const Point from = vertical ? at : Point{wall, at.y};
    const Point to = vertical ? Point{at.x, floor} : Point{at.x + 1, at.y};
    const int32_t depth = vertical ? verticalDepth : horizontalDepth;
    if (graph.Is3D()) {
      context.scene.Add(point.AsItem(kNoKey).With(FillRole::Back, kNoKey),
                        Segment3DElement{AtDepth(from, depth), AtDepth(to, depth), style});
    } else {
      // In a flat graph the depth is the element's key; in a 3D one it became the z of both ends
      // above.
      context.scene.Add(OwnedByGraph(graph, point.AsItem(depth)), SegmentElement{from, to, style});
    }
  }
}

}  // namespace kxchart
