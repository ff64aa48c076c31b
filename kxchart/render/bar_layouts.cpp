/*
 * Turns the items of bar and column graphs into scene elements: side by side, stacked, or as boxes
 * in a 3D graph. The exported functions pick one of three layouts and the orientation of the
 * category axis. Each layout builds a BarPlot, which turns categories and values into pixel
 * rectangles, then walks series and items and adds an element for those it shows. Smaller depth
 * keys lie nearer the viewer, so the order of each walk and the sign of its key step belong
 * together.
 */
#include <cmath>

#include "kxchart/render/bar_geometry.h"
#include "kxchart/render/data_layouts.h"
#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

constexpr DepthKey kFirstBarKey = 75010;

/// The measures of a bar or column graph, along its category axis and along its value axis.
class BarPlot {
 public:
  BarPlot(const PaintContext& context, Orientation categoryAxis)
      : categories(categoryAxis),
        direction(Direction(categories)),
        geometry(context.graph, context.layout.plot),
        thickness(Trunc(geometry.barWidth)),
        firstGroup(context.layout.EndsOf(categories).minimum + direction * geometry.gapWidth),
        context_(context),
        axis_(context.graph.valueAxis()),
        ends_(context.layout.EndsOf(Crossing(categories))) {}

  /// Where bars start: at zero, or else at the end of the axis that is nearer to it.
  int32_t Origin() const {
    // Without a position for zero, an axis from 5 to 20 starts its bars at the minimum end, and
    // one from -20 to -5 at the maximum end.
    return axis_.OriginPosition(ends_).value_or(axis_.maximum() >= 0 ? ends_.minimum
                                                                     : ends_.maximum);
  }

  int32_t PositionOf(double number) const { return axis_.NumberToPosition(ends_, number); }
  int32_t PositionOf(DataPoint point) const { return axis_.ValueToPosition(ends_, point.Value()); }

  /// The bar between two positions on the value axis. `edge` is its side towards category 1.
  Rect Bar(int32_t edge, int32_t from, int32_t to) const {
    return BoxBetween(PointAt(categories, edge, from),
                      PointAt(categories, edge + direction * thickness, to));
  }

  void AddFlatBar(DataPoint point, DepthKey key, const Rect& bar) const {
    // A bar narrower than one pixel truncates to a thickness of 0; the width of its box then
    // serves as the depth of the object.
    const int32_t objectDepth = thickness > 0 ? thickness : bar.Width();
    context_.scene.Add(point.AsItem(key),
                       BarElement{bar, context_.graph.Has3DObjects(), objectDepth, categories});
  }

  // Members are initialised in the order of declaration, whatever the constructor's list says. The
  // thickness needs the geometry, firstGroup needs the three before it, and the private ends need
  // the orientation, so these lines must keep their order.
  const Orientation categories;
  const int32_t direction;
  const BarGeometry geometry;
  const int32_t thickness;
  const double firstGroup;

 private:
  const PaintContext& context_;
  const GraphAxis& axis_;
  const AxisEnds ends_;
};

/// The segments of one sign in one category.
struct Stack {
  // Where the last segment ended, and so where the next one starts. It begins at the origin of the
  // bars.
  int32_t end;
  DepthKey keyStep;
  DepthKey key = kDataKey;
  double sum = 0;
};

void LayoutClusters(const PaintContext& context, Orientation categories) {
  const Graph& graph = context.graph;
  const BarPlot plot(context, categories);
  const int32_t origin = plot.Origin();
  const double overlap = graph.Has3DObjects() ? 0 : graph.settings().overlap;
  // Neighbouring bars share the overlapping part of their width: a thickness of 21 with an overlap
  // of 0.5 gives steps of 11 pixels. Objects ignore the overlap, as they do in BarGeometry.
  const double seriesStep = plot.direction * std::ceil(plot.thickness * (1 - overlap));
  const int32_t firstWithSlot = graph.CountLeadingOverlaySeries() + 1;

  // Objects must cover the sides of their predecessors; flat bars lie under theirs.
  const DepthKey keyStep = graph.Has3DObjects() ? BarElement::kKeySpan : -BarElement::kKeySpan;
  DepthKey key = kFirstBarKey;
  for (int32_t position = graph.SeriesCount(); position >= 1; --position) {
    const GraphSeries& series = *graph.SeriesAt(position);
    if (series.IsOverlay()) continue;
    // Slots follow the position in the graph, not the number of bars drawn. An overlay that comes
    // after the first bar series is skipped above, but its slot stays empty.
    double edge = plot.firstGroup + (position - firstWithSlot) * seriesStep;
    for (DataPoint point{series, 1}; point.item <= series.ItemCount(); ++point.item) {
      if (point.IsPresent()) {
        plot.AddFlatBar(point, key, plot.Bar(Round(edge), origin, plot.PositionOf(point)));
      }
      // In a column graph an absent item uses up its keys as well; in a bar graph the next present
      // item takes them.
      if (point.IsPresent() || categories == Orientation::Horizontal) key += keyStep;
      // The edge moves on for absent items too, or later bars would slide into the wrong category.
      // It stays fractional and is rounded for each bar, so rounding errors don't add up.
      edge += plot.direction * plot.geometry.categoryPitch;
    }
  }
}

void LayoutStacks(const PaintContext& context, Orientation categories) {
  Graph& graph = context.graph;
  const BarPlot plot(context, categories);
  const bool showsNegatives = graph.valueAxis().settings.scaleType == ScaleType::Linear;
  const int32_t categoryCount = graph.MaxItemCount();

  double edge = plot.firstGroup;
  for (int32_t category = 1; category <= categoryCount; ++category) {
    // Both stacks of a category start at the origin and grow apart. The step is added before a key
    // is used, so positive segments take 74996, 74992 and so on, negative ones 75004, 75008, and
    // the two never share a key.
    Stack positive{plot.Origin(), -kPieceKeyStep};
    Stack negative{plot.Origin(), kPieceKeyStep};
    for (const GraphSeries* series : graph.series()) {
      const double value = series->ValueNumber(category);
      // Zero and NaN fail both comparisons and add no segment. Negative values are left out unless
      // the scale is linear.
      if (series->IsOverlay() || !(value > 0 || (value < 0 && showsNegatives))) continue;
      Stack& stack = value > 0 ? positive : negative;
      stack.sum += value;
      stack.key += stack.keyStep;
      // Each segment starts exactly where the previous one of its sign ended. Values 3, -2 and 4
      // give segments from the origin to 3, from the origin to -2, and from 3 to 7. Positions come
      // from the running sum, so no rounding piles up between segments.
      const int32_t start = std::exchange(stack.end, plot.PositionOf(stack.sum));
      plot.AddFlatBar({*series, category}, stack.key, plot.Bar(Trunc(edge), start, stack.end));
    }
    edge += plot.direction * plot.geometry.categoryPitch;
  }
}

void LayoutBoxes(const PaintContext& context, Orientation categories) {
  const Graph& graph = context.graph;
  const BarPlot plot(context, categories);
  const Rect& area = context.layout.plot;
  const bool upright = categories == Orientation::Horizontal;
  const int32_t origin = plot.Origin();
  const double pitch = plot.geometry.categoryPitch;
  const auto edgeOf = [&](int32_t item) {
    // With one bar to a group, the pitch is a gap plus a thickness. On a vertical axis with its
    // bottom at 200, a pitch of 42 and a thickness of 28, item 1 has its edge at 200 - 42 + 28 =
    // 186, one gap of 14 above the bottom.
    return upright ? Round(plot.firstGroup + (item - 1) * pitch)
                   : Round(area.bottom - item * pitch) + plot.thickness;
  };

  const DepthRows rows = DepthRows::OfPlot(graph, upright ? area.Width() - 2 : area.Width());
  DepthKey key = kDataKey;
  int32_t row = 0;
  // Row 0 is the hindmost, so the last series must come first. Within a row the far items come
  // first, because the falling key puts each new box in front of those already added.
  for (const GraphSeries* series : BackToFront(graph, false)) {
    const int32_t z = rows.Front(row++);
    for (const DataPoint point : FarToNear(graph, *series)) {
      if (!point.IsPresent()) continue;
      const Rect front = plot.Bar(edgeOf(point.item), origin, plot.PositionOf(point));
      context.scene.Add(point.AsItem(key), Box3DElement{front, z, rows.thickness});
      key -= Box3DElement::kKeySpan;
    }
  }
}

}  // namespace

// The orientation passed on is that of the category axis, not of the bars: lying bars pass
// Vertical, upright columns Horizontal.
void LayoutBars(const PaintContext& context) { LayoutClusters(context, Orientation::Vertical); }

void LayoutColumns(const PaintContext& context) {
  LayoutClusters(context, Orientation::Horizontal);
}

void LayoutStackedBars(const PaintContext& context) {
  LayoutStacks(context, Orientation::Vertical);
}

void LayoutStackedColumns(const PaintContext& context) {
  LayoutStacks(context, Orientation::Horizontal);
}

void LayoutBars3D(const PaintContext& context) { LayoutBoxes(context, Orientation::Vertical); }

void LayoutColumns3D(const PaintContext& context) { LayoutBoxes(context, Orientation::Horizontal); }

}  // namespace kxchart
