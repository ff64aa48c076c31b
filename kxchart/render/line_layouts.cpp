/*
 * Lays out series as lines: as the data of line graphs, flat or 3D, as overlays on other graphs,
 * and as the points of scatter graphs. LinePath turns a data point into a position, where the
 * layout functions then add polylines, segments, ribbons, symbols and drop lines to the scene.
 * Scatter graphs do without LinePath, since their items bring an x of their own. Depth keys settle
 * what covers what, and a lower key lies nearer the viewer, so the order in which series and
 * points are visited matters.
 */
#include "kxchart/render/bar_geometry.h"
#include "kxchart/render/data_layouts.h"
#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

/// How far the keys of a line's drop lines and symbols lie in front of its own.
constexpr DepthKey kDropLineLead = 50;
// LayoutLine lowers the key by 1 from series to series, and leads well above the number of series
// keep the layers apart. With three series the lines have k to k - 2 and the symbols k - 100 to k
// - 102, so each symbol lies in front of all three lines.
constexpr DepthKey kSymbolLead = 100;

/// Where the points of a line lie: across the whole plot, or through the middle of the bars.
class LinePath {
 public:
  // bars_ is built from plot_, so plot_ must stay declared before it. Over bars and columns the
  // points lie at the centres of the categories; in other graphs the first one lies on the edge of
  // the plot.
  explicit LinePath(const PaintContext& context)
      : plot_(context.layout.plot),
        axis_(context.graph.valueAxis()),
        overBars_(context.graph.family() == GraphFamily::Bar),
        is3D_(context.graph.Is3D()),
        bars_(context.graph, plot_) {
    const bool centered = overBars_ || context.graph.family() == GraphFamily::Column;
    inset_ = centered ? bars_.FirstCenter() : 0;
    spacing_ = centered ? bars_.categoryPitch : PointSpacing(context.graph, plot_.Width());
  }

  /// How far the first point lies from the edge of the plot, and each point from the next.
  int32_t inset() const { return inset_; }
  double spacing() const { return spacing_; }

  Point At(DataPoint point) const {
    // Items count from 1. The product is rounded, not the spacing, so that errors do not add up:
    // with an inset of 20 and a spacing of 33.3, item 4 lies at 20 + Round(99.9) = 120, where
    // steps of 33 would only reach 119.
    const int32_t along = inset_ + Round((point.item - 1) * spacing_);
    if (!overBars_) {
      return {plot_.left + along, axis_.ValueToPosition({plot_.bottom, plot_.top}, point.Value())};
    }
    // Over bars the values run across and the items upward from the bottom. In 3D, with the bottom
    // at 300, a pitch of 40 and a bar width of 20, item 1 lies at 300 - 40 + 10 = 270.
    return {axis_.NumberToPosition({plot_.left, plot_.right}, point.series.ValueNumber(point.item)),
            is3D_ ? Round(plot_.bottom - point.item * spacing_ + bars_.barWidth / 2)
                  : plot_.bottom - along};
  }

 private:
  Rect plot_;
  const GraphAxis& axis_;
  bool overBars_;
  bool is3D_;
  BarGeometry bars_;
  int32_t inset_;
  double spacing_;
};

bool DrawsOverlays(const Graph& graph) { return graph.family() != GraphFamily::Line; }

/// The style of the line that leads to the point; None when there is no such line.
LineStyle StyleTo(DataPoint point) {
  return point.IsJoined() ? point.series.ItemLineType(point.item) : LineStyle::None;
}

// A reference, because AddPolylines compares addresses: two segments look alike when they share
// one colour set, not when two sets happen to hold equal colours.
const ColorSet& LineColorsTo(DataPoint point) { return point.series.ItemLineColorSet(point.item); }

/// Joins consecutive segments that look alike, so that dashes run on around the corners.
void AddPolylines(GraphScene& scene, const LinePath& path, const GraphSeries& series,
                  DepthKey key) {
  DataPoint point{series, 1};
  while (point.item <= series.ItemCount()) {
    const LineStyle style = StyleTo(point);
    if (style == LineStyle::None) {
      ++point.item;
      continue;
    }
    const ColorSet& colors = LineColorsTo(point);
    // A style belongs to the segment that ends at its point, so a run starts one point earlier. If
    // items 2 and 3 are solid and item 4 is dashed, the first polyline holds 1, 2 and 3, and the
    // next one 3 and 4.
    std::vector<Point> points{path.At(point.Neighbor(-1))};
    // The first test repeats what was just read, so the item advances at least once and the outer
    // loop moves on. The item count is not tested here: the item after the last must not count as
    // joined.
    for (; StyleTo(point) == style && &LineColorsTo(point) == &colors; ++point.item) {
      points.push_back(path.At(point));
    }
    scene.Add(SeriesElement(series, colors, key), PolylineElement{std::move(points), style});
  }
}

/// The ribbons of the lines of a 3D graph, each in front of those before it.
class RibbonLayout {
 public:
  // The initializer of key_ calls OverBars(), which reads categories_, so categories_ must stay
  // declared before key_.
  explicit RibbonLayout(const PaintContext& context)
      : context_(context),
        graph_(context.graph),
        path_(context),
        rows_(DepthRows::OfPlot(graph_, context.layout.plot.Width() - 2)),
        categories_(CategoryOrientation(graph_)),
        visitStep_(IsLastItemFarthest(graph_) ? -1 : 1),
        key_(!DrawsOverlays(graph_) ? kDataKey
             : OverBars()           ? kMiddleKey
                                    : kNearKey) {}

  void AddAll() {
    const bool overlays = DrawsOverlays(graph_);
    // Overlays take the rows after those of the other series: with five series, two of them
    // counted as leading overlays, they start at row 3.
    int32_t row = overlays ? graph_.SeriesCount() - graph_.CountLeadingOverlaySeries() : 0;
    for (const GraphSeries* series : BackToFront(graph_, overlays)) {
      z_ = rows_.Front(row++);
      for (const DataPoint point : FarToNear(graph_, *series)) {
        if (point.IsPresent()) AddPoint(point);
      }
    }
  }

 private:
  bool OverBars() const { return categories_ == Orientation::Vertical; }

  void AddPoint(DataPoint point) {
    const Point at = path_.At(point);
    // The ribbon added here joins the point to the neighbour on its far side. At item 3 that is
    // the piece from 2 to 3 when items are visited upward, and the piece from 3 to 4 when they are
    // visited downward; item 4 then says whether the two are joined.
    const DataPoint later = visitStep_ > 0 ? point : point.Neighbor(1);
    if (later.IsJoined()) {
      AddRibbon(SeriesElement(point.series, point.series.colors(), key_),
                path_.At(later.Neighbor(-1)), path_.At(later));
    }
    if (point.IsIsolated() && point.series.ItemCount() > 1) AddStub(point, at);
    // The ribbon stands for the series as a whole; this segment across its depth lets a click find
    // the single point.
    context_.scene.Add(point.AsClickTarget(kNoKey),
                       Segment3DElement{AtDepth(at, z_ - 1), AtDepth(at, z_ + rows_.thickness)});

    const Rect& plot = context_.layout.plot;
    // Except over bars, the wall is at the end of the data from which the visit starts, which is
    // the far one.
    const int32_t wall = OverBars()       ? plot.left
                         : visitStep_ > 0 ? plot.left + path_.inset()
                                          : plot.right - path_.inset();
    DropLines{plot.bottom + 1, wall, OverBars() ? z_ - 1 : z_, z_ - 1}.Add(context_, point, at);
  }

  /// A short piece of ribbon, without which an isolated point would not show.
  void AddStub(DataPoint point, Point at) {
    const bool atEnd = point.IsFirst() || point.IsLast();
    // With a visit step of 1 and a spacing of 80, a point in the middle gets 5 on both sides and
    // one at an end gets 10 on its inner side, so either stub is 10 long.
    const int32_t length = Round(visitStep_ * path_.spacing() / (atEnd ? 8 : 16));
    // Over bars y falls as the item number rises, so there the last item has the lowest
    // coordinate.
    const bool startsHere = OverBars() ? point.IsLast() : point.IsFirst();
    const bool endsHere = atEnd && !startsHere;
    AddRibbon(point.AsItem(key_), Moved(at, PointAt(categories_, startsHere ? 0 : -length, 0)),
              Moved(at, PointAt(categories_, endsHere ? 0 : length, 0)));
  }

  void AddRibbon(const GraphElement& element, Point from, Point to) {
    context_.scene.Add(element, Ribbon3DElement{from, to, z_, rows_.thickness});
    // The key runs on from one series to the next. Starting again for each series would mix the
    // pieces of a near line with those of a farther one.
    key_ -= kPieceKeyStep;
  }

  const PaintContext& context_;
  const Graph& graph_;
  const LinePath path_;
  const DepthRows rows_;
  const Orientation categories_;
  const int32_t visitStep_;
  DepthKey key_;
  int32_t z_ = 0;
};

}  // namespace

void LayoutLine(const PaintContext& context) {
  Graph& graph = context.graph;
  const Rect& plot = context.layout.plot;
  const LinePath path(context);
  const bool overlays = DrawsOverlays(graph);
  const bool dropAtLast = graph.categoryAxis().settings.secondaryLine == LineStyle::None;

  DepthKey key = kFrontKey;
  for (const GraphSeries* series : BackToFront(graph, overlays)) {
    AddPolylines(context.scene, path, *series, key);
    const DropLines drops{plot.bottom, plot.left, kNearKey, key - kDropLineLead, false, dropAtLast};
    for (DataPoint point{*series, 1}; point.item <= series->ItemCount(); ++point.item) {
      if (!point.IsPresent()) continue;
      AddSymbol(context, point, path.At(point), key - kSymbolLead);
      // Lines that overlay another graph get no drop lines here.
      if (!overlays) drops.Add(context, point, path.At(point));
    }
    --key;
  }
}

void LayoutLine3D(const PaintContext& context) { RibbonLayout(context).AddAll(); }

void LayoutBarOverlays(const PaintContext& context) {
  const LinePath path(context);
  DepthKey key = kMiddleKey;
  // The key falls for series that are skipped too, so it depends on the position alone. If 2 and 4
  // of four series are overlays, 4 has kMiddleKey and 2 has kMiddleKey - 2, which puts the lower
  // number in front.
  for (int32_t position = context.graph.SeriesCount(); position >= 1; --position, --key) {
    const GraphSeries& series = *context.graph.SeriesAt(position);
    if (!series.IsOverlay()) continue;
    for (DataPoint point{series, 1}; point.item <= series.ItemCount(); ++point.item) {
      if (StyleTo(point) != LineStyle::None) {
        context.scene.Add(
            SeriesElement(series, LineColorsTo(point), key),
            SegmentElement{path.At(point.Neighbor(-1)), path.At(point), StyleTo(point)});
      }
      // The symbol shares the key of the line, so it must be added after the segment that leads to
      // it in order to lie on top of it.
      if (point.IsPresent()) AddSymbol(context, point, path.At(point), key);
    }
  }
}

void LayoutScatter(const PaintContext& context) {
  Graph& graph = context.graph;
  const Rect& plot = context.layout.plot;
  const int32_t floor = plot.bottom - 1;
  const DropLines drops{floor, plot.left, kMiddleKey, kMiddleKey, true, true};

  for (const GraphSeries* series : BackToFront(graph, false)) {
    // The position of the last present item: missing ones are skipped without changing it, so a
    // segment can span a gap in the numbering.
    Point previous;
    for (DataPoint point{*series, 1}; point.item <= series->ItemCount(); ++point.item) {
      const GraphItem* item = series->PresentItem(point.item);
      if (item == nullptr) continue;
      const Point at{graph.categoryAxis().ValueToPosition({plot.left, plot.right}, item->x()),
                     graph.valueAxis().ValueToPosition({floor, plot.top}, item->y())};
      AddSymbol(context, point, at, kFrontKey);
      const LineStyle style = StyleTo(point);
      // A style of AsSeries draws nothing in a scatter graph; an item needs a line style of its
      // own to be joined.
      if (style != LineStyle::None && style != LineStyle::AsSeries) {
        context.scene.Add(SeriesElement(*series, LineColorsTo(point), kMiddleKey),
                          SegmentElement{previous, at, style});
      }
      drops.Add(context, point, at);
      previous = at;
    }
  }
}

}  // namespace kxchart
