#include <cmath>

#include "kxchart/render/bar_geometry.h"
#include "kxchart/render/data_layouts.h"
#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

constexpr double kTopAngle = kHalfCircle / 2;
constexpr double kLabelDistance = 1.1;

/// A ring's outer radius when all rings have the same area. Rings count from 1 at the centre.
double EqualAreaRadius(const Graph& graph, int32_t ring, double radius) {
  return std::sqrt(ring * radius * radius / graph.SeriesCount());
}

double ExplodeFraction(const GraphItem* item) {
  return item == nullptr ? 0 : item->explodePercent / 100.0;
}

/// The radius at which the exploded wedges still lie within `room`.
double PieFitRadius(const Graph& graph, double room) {
  double reach = 0;
  for (int32_t ring = 1; ring <= graph.SeriesCount(); ++ring) {
    const GraphSeries& series = *graph.SeriesAt(ring);
    const double radius = EqualAreaRadius(graph, ring, room);
    for (int32_t item = 1; item <= series.ItemCount(); ++item) {
      reach = std::max(reach, radius * ExplodeFraction(series.ItemAt(item)));
    }
  }
  return room * room / (reach + room);
}

/// As PointOnCircle, but with the distances cut toward the centre after adding `bias`.
Point PointWithin(Point center, double radius, double angle, double bias = 0) {
  return {center.x - Trunc(std::cos(angle) * radius + bias),
          center.y - Trunc(std::sin(angle) * radius + bias)};
}

/// Each series is a disc, drawn over the larger one of the next series.
class PieLayout {
 public:
  explicit PieLayout(const PaintContext& context)
      : graph_(context.graph),
        scene_(context.scene),
        center_(context.layout.center),
        room_(context.layout.pieSize / 2),
        radius_(PieFitRadius(graph_, room_)),
        tiers_(DepthRows::OfPie(graph_, radius_)) {}

  void AddRing(int32_t ring) {
    const GraphSeries& series = *graph_.SeriesAt(ring);
    inner_ = RadiusOf(ring - 1);
    outer_ = RadiusOf(ring);
    z_ = tiers_.Front(graph_.SeriesCount() - ring);
    graph_.grid().PutSeriesValuesInGrid(ring);

    const double total = series.SumPositiveValues();
    double share = 0;
    for (DataPoint point{series, 1}; point.item <= series.ItemCount(); ++point.item) {
      const double value = series.ValueNumber(point.item);
      if (!(value > 0)) continue;
      graph_.grid().PutItemValuesInGrid(ring, point.item);
      const double start = share * kFullCircle + kTopAngle;
      share += value / total;
      AddWedge(point, start, share * kFullCircle + kTopAngle);
    }

    if (graph_.SeriesCount() > 1) {
      const double angle = ring / (graph_.SeriesCount() + 1.0) * kHalfCircle + kTopAngle;
      AddLabel(SeriesElement(series, {}, kNoKey), center_, angle, room_);
    }
  }

 private:
  /// Flat rings have the same width, 3D rings the same area.
  double RadiusOf(int32_t ring) const {
    if (graph_.Is3D()) return EqualAreaRadius(graph_, ring, radius_);
    return Round(1.0 * ring / graph_.SeriesCount() * radius_);
  }

  void AddWedge(DataPoint point, double start, double end) {
    const double middle = (start + end) / 2;
    const double shift = outer_ * ExplodeFraction(point.series.ItemAt(point.item));
    const Sector sector{PointWithin(center_, shift, middle), Round(outer_), start, end};

    GraphElement wedge = point.AsItem(graph_.Is3D() ? z_ : kBackdropKey);
    wedge.colors = point.series.ItemColorSet(point.item);
    if (graph_.Is3D()) {
      scene_.Add(wedge, Wedge3DElement{sector, z_, tiers_.thickness});
    } else {
      scene_.Add(wedge, WedgeElement{sector});
    }
    if (graph_.SeriesCount() == 1) AddLabel(point.AsItem(z_ - 1), sector.center, middle, outer_);
  }

  /// A label and its leader from the middle of the ring around `origin`. In 3D the leader has the
  /// key of `subject`, and the label lies at `distance3D` and is not projected.
  void AddLabel(const GraphElement& subject, Point origin, double angle, double distance3D) {
    const GraphElement leader = OwnedByGraph(graph_, subject);
    GraphElement label = leader.With(FillRole::Color, kFrontKey);
    const double middle = (inner_ + outer_) / 2;
    Point anchor;
    if (graph_.Is3D()) {
      anchor = PointWithin(origin, distance3D, angle);
      scene_.Add(leader,
                 LeaderElement{anchor, AtDepth(PointWithin(origin, middle, angle, 0.5), z_ - 1)});
    } else {
      anchor = PointOnCircle(center_, kLabelDistance * room_, angle);
      scene_.Add(label, SegmentElement{PointOnCircle(origin, Trunc(middle), angle), anchor});
    }

    ValuePtr text = graph_.grid().Evaluate(TextKind::PieLabels);
    if (!text) return;
    const Alignment alignment = AwayFromCenter(anchor);
    const Rect box = text->MeasureAlignedText(scene_.dcs, anchor, alignment);
    label.part.painterKind = PartKind::PieLabel;
    label.part.item = std::max(0, label.part.item);
    scene_.Add(label, TextElement{std::move(text), {anchor, alignment, box}});
  }

  Alignment AwayFromCenter(Point anchor) const {
    const bool above = graph_.Is3D() ? anchor.y <= center_.y : anchor.y < center_.y;
    return {anchor.x > center_.x ? HorizontalAlignment::Left : HorizontalAlignment::Right,
            above ? VerticalAlignment::Bottom : VerticalAlignment::Top};
  }

  Graph& graph_;
  GraphScene& scene_;
  const Point center_;
  const int32_t room_;  ///< The radius that the labels leave.
  const double radius_;
  const DepthRows tiers_;

  // Of the ring at hand.
  double inner_ = 0;
  double outer_ = 0;
  int32_t z_ = 0;
};

}  // namespace

void LayoutPie(const PaintContext& context) {
  PieLayout pie(context);
  for (int32_t ring = context.graph.SeriesCount(); ring >= 1; --ring) pie.AddRing(ring);
}

}  // namespace kxchart
