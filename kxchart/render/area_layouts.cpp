/*
 * Turns the series of an area graph into scene elements, flat or as 3D solids. Both layouts take
 * the series from back to front and lower the depth key on the way. The flat one adds a piece for
 * each pair of neighbouring items, while the 3D one gathers neighbours into a run and adds it as
 * one solid when the run ends. Every outline starts and ends on the baseline.
 */
#include "kxchart/render/bar_geometry.h"
#include "kxchart/render/data_layouts.h"
#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

/// The position of the value nearest to zero that the axis shows.
int32_t BaselineOf(const GraphAxis& axis, AxisEnds ends) {
  // An axis from -10 to -2 gives -2, one from 5 to 20 gives 5, and one from -3 to 7 gives 0.
  return axis.NumberToPosition(ends,
                               axis.maximum() < 0 ? axis.maximum() : std::max(0.0, axis.minimum()));
}

/// The area between the baseline and a line that runs to the right.
std::vector<Point> AreaUnder(Point from, Point to, int32_t baseline) {
  return {{from.x, baseline}, from, to, {to.x, baseline}};
}

std::vector<Point> BandUnder(Point at, int32_t toLeft, int32_t toRight, int32_t baseline) {
  return AreaUnder(Moved(at, {toLeft, 0}), Moved(at, {toRight, 0}), baseline);
}

/// The three columns of pixels that show an isolated point, kept inside the plot.
std::vector<Point> SliverUnder(DataPoint point, Point at, int32_t baseline) {
  // For an item at x = 50 the band spans 51 to 53 if it is the first, 48 to 50 if it is the last,
  // and 49 to 51 otherwise.
  const int32_t left = point.IsFirst() ? 1 : point.IsLast() ? -2 : -1;
  return BandUnder(at, left, left + 2, baseline);
}

/// Builds the solids of 3D areas: one for each run of present items on one side of the baseline.
class SolidAreaLayout {
 public:
  explicit SolidAreaLayout(const PaintContext& context)
      : context_(context),
        plot_(context.layout.plot),
        ends_{plot_.bottom, plot_.top + 1},
        baseline_(BaselineOf(context.graph.valueAxis(), ends_)),
        spacing_(PointSpacing(context.graph, plot_.Width())),
        rows_(DepthRows::OfPlot(context.graph, plot_.Width() - 2)) {}

  void AddSeries(const GraphSeries& series, int32_t row) {
    z_ = rows_.Front(row);
    double x = plot_.left;
    for (DataPoint point{series, 1}; point.item <= series.ItemCount(); ++point.item) {
      const Point at{Round(x), context_.graph.valueAxis().ValueToPosition(ends_, point.Value())};
      if (point.IsPresent()) Extend(point, at);
      // A last item closes its run even when it is present, so no run is carried into the next
      // series. Extend must come first, or that item would be left out of its solid.
      if (!run_.empty() && (!point.IsPresent() || point.IsLast())) Close(point);
      if (point.IsPresent()) AddMarks(point, at);
      x += spacing_;
    }
  }

 private:
  void Extend(DataPoint point, Point at) {
    const bool negative = point.series.ValueNumber(point.item) < 0;
    if (run_.empty()) {
      run_ = {{at.x, baseline_}};
    } else if (negative != negative_) {
      // The sign has changed, so the run ends where the line meets the baseline and the next
      // begins at the same point. Zero counts as not negative.
      const Point crossing{CrossingX(run_.back(), at), baseline_};
      run_.push_back(crossing);
      Emit(point);
      run_ = {crossing};
    }
    negative_ = negative;
    run_.push_back(at);
  }

  int32_t CrossingX(Point from, Point to) const {
    // Equal heights would divide by zero below. From (30, 80) to (60, 140) with the baseline at
    // 100, the share is -20 / -60, a third, and the crossing lies at x = 40.
    if (to.x <= from.x || to.y == from.y) return from.x;
    const double share = static_cast<double>(from.y - baseline_) / (from.y - to.y);
    return from.x + Round(share * (to.x - from.x));
  }

  /// A run of a single item is widened, so that it shows.
  void Close(DataPoint point) {
    const Point last = run_.back();
    if (point.series.ItemCount() == 1) {
      run_.push_back({plot_.left + Round(spacing_), last.y});
    } else if (run_.size() == 2) {
      // Two points are a start on the baseline and one item. `point` is the item that ended the
      // run, perhaps a missing one after it.
      --run_.front().x;
      if (!point.IsLast()) run_.push_back({last.x + 1, last.y});
    }
    run_.push_back({run_.back().x, baseline_});
    Emit(point);
  }

  void Emit(DataPoint point) {
    // The exchange leaves run_ empty, which Extend and AddSeries take to mean that no run is open.
    context_.scene.Add(point.AsSeriesPiece(key_),
                       Area3DElement{std::exchange(run_, {}), z_, rows_.thickness});
    key_ -= kPieceKeyStep;
  }

  void AddMarks(DataPoint point, Point at) {
    const int32_t reach = Trunc(spacing_ / 5);
    context_.scene.Add(
        point.AsClickTarget(key_ - 1),
        Area3DElement{BandUnder(at, -reach, reach, baseline_), z_ - 1, rows_.thickness});
    DropLines{baseline_, plot_.left, z_ - 1, z_ - 1}.Add(context_, point, at);
  }

  const PaintContext& context_;
  // Members are initialised in the order declared here, and it matters: ends_ needs plot_, and
  // baseline_ needs ends_.
  const Rect plot_;
  const AxisEnds ends_;
  const int32_t baseline_;
  const double spacing_;
  const DepthRows rows_;
  DepthKey key_ = kDataKey;
  int32_t z_ = 0;
  std::vector<Point> run_;
  bool negative_ = false;
};

}  // namespace

void LayoutArea(const PaintContext& context) {
  Graph& graph = context.graph;
  const Rect& plot = context.layout.plot;
  const AxisEnds ends{plot.bottom - 1, plot.top + 1};
  const int32_t baseline = BaselineOf(graph.valueAxis(), ends);
  const double spacing = PointSpacing(graph, plot.Width() - 1);
  const bool oneCategory = graph.MaxItemCount() == 1;
  const DropLines drops{baseline + 1, plot.left, kFrontKey, kFrontKey};

  const auto positionOf = [&](DataPoint point) {
    return Point{plot.left + Round((point.item - 1) * spacing),
                 graph.valueAxis().ValueToPosition(ends, point.Value())};
  };
  const auto areaOf = [&](DataPoint point, Point at) {
    if (oneCategory) return BandUnder(at, 1, Round(spacing), baseline);
    if (point.IsIsolated()) return SliverUnder(point, at, baseline);
    // Starting one pixel past the previous item keeps neighbouring pieces from sharing a column:
    // items at 100, 120 and 140 give pieces from 101 to 120 and from 121 to 140.
    return AreaUnder(Moved(positionOf(point.Neighbor(-1)), {1, 0}), at, baseline);
  };

  DepthKey key = kDataKey;
  for (const GraphSeries* series : BackToFront(graph, false)) {
    for (DataPoint point{*series, 1}; point.item <= series->ItemCount(); ++point.item) {
      if (!point.IsPresent()) continue;
      const Point at = positionOf(point);
      context.scene.Add(point.AsClickTarget(kFrontKey), SegmentElement{{at.x, baseline}, at});
      // The first of several joined items adds no piece, as the next item's piece reaches back to
      // it. It still has its click target and drop lines.
      if (point.IsJoined() || point.IsIsolated()) {
        // Outline and hatch take the back colour; an area's pieces must read as one.
        GraphElement piece = point.AsSeriesPiece(key);
        piece.colors.back = piece.colors.color;
        context.scene.Add(piece, AreaElement{areaOf(point, at)});
      }
      drops.Add(context, point, at);
    }
    --key;
  }
}

void LayoutArea3D(const PaintContext& context) {
  SolidAreaLayout areas(context);
  int32_t row = 0;
  for (const GraphSeries* series : BackToFront(context.graph, false)) {
    areas.AddSeries(*series, row++);
  }
}

}  // namespace kxchart
