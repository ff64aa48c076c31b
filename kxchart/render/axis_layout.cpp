/*
 * Lays out the series axis, then the category axis and the value axis, each of the last two
 * through an EdgeAxisLayout used once. AddAll draws the axis lines, then settles the first tick's
 * position and the distance between ticks, and hands over to AddTicksFrom, which walks the labels
 * and adds text, ticks and grid lines. The distance is kept in step_, which must be set before
 * AddTicksFrom runs, because the planning of labels and minor ticks reads it. Positions stay
 * fractional until a tick is placed.
 */
#include "kxchart/render/axis_layout.h"

#include "kxchart/render/axis_elements.h"
#include "kxchart/render/bar_geometry.h"

namespace kxchart {
namespace {

constexpr int32_t kDefaultDivisions = 5;

/// The category or the value axis, horizontal or vertical. Positions are given along and across it.
class EdgeAxisLayout {
 public:
  EdgeAxisLayout(const PaintContext& context, Orientation orientation)
      : context_(context),
        graph_(context.graph),
        orientation_(orientation),
        direction_(Direction(orientation)),
        axis_(AxisAlong(graph_, orientation)),
        settings_(axis_.settings),
        crossingAxis_(AxisAlong(graph_, Crossing(orientation))),
        elements_(context, axis_),
        ends_(context.layout.EndsOf(orientation)),
        edges_(context.layout, orientation),
        depth_(context.layout.depth),
        objectOffset_(ObjectDepthOffset(graph_, context.layout.plot)) {}

  void AddAll() {
    if (!IsShown(axis_)) return;
    AddAxisLines();
    if (axis_.ListsCategories()) {
      AddCategories();
    } else {
      AddOriginLine();
      AddValues();
    }
  }

 private:
  bool IsHorizontal() const { return orientation_ == Orientation::Horizontal; }
  // Multiplying by the direction makes this positive on either axis: with a direction of -1 and
  // ends at 200 and 20 the length is 180. IsPastEnd works alike, so there 15 is past the end and
  // 25 is not.
  int32_t Length() const { return direction_ * (ends_.maximum - ends_.minimum); }
  bool IsPastEnd(int32_t along) const { return direction_ * (along - ends_.maximum) > 0; }

  Point3 At(int32_t along, int32_t across, int32_t z = 0) const {
    return AtDepth(PointAt(orientation_, along, across), z);
  }

  /// The same on the back wall of a graph of 3D objects.
  Point3 Behind(int32_t along, int32_t across, int32_t z) const {
    return AtDepth(Moved(PointAt(orientation_, along, across), {objectOffset_, -objectOffset_}), z);
  }

  void AddLineToBackWall(int32_t along, LineStyle style) const {
    elements_.AddLineElement(At(along, edges_.line, depth_), Behind(along, edges_.line, depth_),
                             style);
  }

  void AddAxisLines() const {
    const auto [start, end] = ends_;
    const LineStyle style = settings_.primaryLine;
    const int32_t z = graph_.Has3DObjects() ? depth_ : 0;
    if (graph_.Has3DObjects()) {
      elements_.AddLineElement(Behind(start, edges_.line, z), Behind(end, edges_.line, z), style);
      // Unless an axis is moved to the opposite edge, both axes start in the same corner. The
      // horizontal one draws the link there, so the vertical one adds only the link at its far
      // end.
      if (IsHorizontal()) AddLineToBackWall(start, style);
      AddLineToBackWall(end, style);
    }
    elements_.AddLineElement(At(start, edges_.line), At(end, edges_.line), style);
    elements_.AddLineElement(Behind(start, edges_.opposite, z), Behind(end, edges_.opposite, z),
                             settings_.secondaryLine);
  }

  bool HasOriginLine() const {
    // Zero must lie strictly inside the axis: -5 to 10 gets a line, 0 to 10 does not, as zero is
    // then an end. An end that the scale turns into 0 rules the line out as well.
    return axis_.dataType() == DataType::Number && settings_.originLine != LineStyle::None &&
           axis_.minimum() < 0 && axis_.maximum() > 0 && axis_.ToScale(axis_.minimum()) != 0 &&
           axis_.ToScale(axis_.maximum()) != 0;
  }

  /// It runs beside the crossing axis, and so counts as a part of that.
  void AddOriginLine() const {
    if (!HasOriginLine()) return;
    const int32_t origin = axis_.NumberToPosition(ends_, 0);
    const int32_t z = IsHorizontal() ? depth_ : 0;
    AxisElements(context_, crossingAxis_)
        .AddLineElement(At(origin, edges_.line, z), At(origin, edges_.opposite, z),
                        settings_.originLine, kFrontKey);
  }

  void AddCategories() {
    double first = 0;
    if (graph_.family() == GraphFamily::Bar || graph_.family() == GraphFamily::Column) {
      const BarGeometry bars(graph_, context_.layout.plot);
      // With a gap of 10 and a pitch of 40, the ticks fall 25, 65 and 105 from the minimum end.
      first = (bars.gapWidth + bars.categoryPitch) / 2;
      step_ = bars.categoryPitch;
    } else {
      const int32_t count = graph_.MaxItemCount();
      first = count == 1 ? Length() / 2 : 0;
      // The first and last of several categories lie on the ends, so 4 of them on a length of 300
      // are 100 apart. The lower bound of 1 avoids a division by zero for a single category, which
      // sits in the middle, and a negative step for none.
      step_ = static_cast<double>(Length()) / std::max(1, count - 1);
    }
    AddTicksFrom(ends_.minimum + direction_ * first);
  }

  /// The first label is the value nearest to zero, or the earliest date.
  void AddValues() {
    const int32_t divisions = axis_.divisionsInUse();
    // A length of 300 in 6 divisions gives a step of 50. A count of 0 or less takes the default
    // instead, which gives 60.
    step_ = static_cast<double>(Length()) / (divisions > 0 ? divisions : kDefaultDivisions);
    if (axis_.dataType() != DataType::Number || axis_.minimum() > 0) {
      AddTicksFrom(ends_.minimum);
    } else if (axis_.maximum() < 0) {
      AddTicksFrom(ends_.maximum);
    } else {
      // The unrounded origin is used because every tick is measured from it. An axis that reports
      // no origin starts at its minimum.
      AddTicksFrom(axis_.OriginPositionExact(ends_).value_or(ends_.minimum));
    }
  }

  struct LabelPlan {
    TextPlace place;
    int32_t stride =
        1;  ///< Only every so many steps from the first tick is there room for a label.
  };

  /// A name is cut to its room. A number or a date would then read as another, so where they are
  /// too long some are left out instead.
  LabelPlan PlanLabels() const {
    const bool categories = axis_.ListsCategories();
    const Rect& band = context_.layout.BandOf(orientation_);
    const int32_t outward = edges_.Outward();
    TickLabelRoom room = elements_.LabelRoom(edges_.line, outward,
                                             IsHorizontal() ? band.Height() : band.Width(), step_);
    LabelPlan plan;
    const int32_t needed = TicksForWholeLabels(room, orientation_);
    // The room must learn the new stride before the place is worked out from it below. If labels
    // need 3 ticks each and the setting allows 1, steps 0, 3 and 6 keep theirs.
    if (!categories && needed > room.ticksPerLabel) plan.stride = room.ticksPerLabel = needed;
    plan.place = IsHorizontal() ? PlaceAlongHorizontalAxis(room, outward < 0)
                                : PlaceBesideVerticalAxis(room, outward > 0, categories);
    return plan;
  }

  /// The lines that carry ticks: the axis, and the origin line of the crossing axis.
  std::vector<int32_t> TickedLines() const {
    if (settings_.majorTick == TickStyle::None) return {};
    const auto origin =
        crossingAxis_.OriginPosition(context_.layout.EndsOf(Crossing(orientation_)));
    // The origin may be empty. An empty optional compares as less than any number, so `origin > 0`
    // also guards the dereference below. An origin on the opposite edge gets no ticks.
    const bool hasOriginLine = crossingAxis_.settings.originLine != LineStyle::None && origin > 0 &&
                               origin != edges_.opposite;
    return hasOriginLine ? std::vector{edges_.line, *origin} : std::vector{edges_.line};
  }

  void AddTicksFrom(double first) const {
    const bool categories = axis_.ListsCategories();
    const auto [place, stride] = PlanLabels();
    const std::vector<int32_t> tickedLines = TickedLines();
    for (TickLabel& label : axis_.TickLabels()) {
      // Each position is computed from the first tick, not from the previous one, so rounding
      // errors do not add up along the axis.
      const int32_t along = Round(first + direction_ * label.steps * step_);
      const std::vector<int32_t> minor = MinorPositionsAfter(along);
      // A label must pass both the axis's own setting and the planned stride. Negative steps work
      // too: -3 leaves no remainder with a stride of 3.
      const bool labelled = elements_.IsLabelled(label.index) && label.steps % stride == 0;
      if (labelled) {
        const GraphPart part = categories ? GraphPart{PartKind::Category, axis_.Kind(), label.index}
                                          : GraphPart{axis_.Kind(), axis_.Kind(), 0};
        // The place was planned once, for position 0 along the axis, and is moved to each tick
        // here.
        elements_.AddLabel(part, std::move(label.text),
                           place.MovedBy(PointAt(orientation_, along, 0)));
      }
      // A category without a label gets no tick either, whereas a value keeps its tick when its
      // label is left out.
      if (labelled || !categories) {
        for (const int32_t line : tickedLines) AddTicks(line, along, minor);
      }
      // A major line at the minimum end would fall on the edge of the plot, so none is added
      // there.
      if (direction_ * (along - ends_.minimum) > 0) AddGridLine(along, true);
      for (const int32_t position : minor) AddGridLine(position, false);
    }
  }

  /// The minor ticks between a major tick and the next.
  std::vector<int32_t> MinorPositionsAfter(int32_t major) const {
    std::vector<int32_t> positions;
    if (axis_.ListsCategories()) return positions;
    const auto add = [&](int32_t position) {
      if (!IsPastEnd(position)) positions.push_back(position);
    };

    // More divisions than pixels would show nothing more.
    const int32_t divisions = std::min<int32_t>(settings_.minorDivisions, Trunc(step_) + 1);
    double exact = major;
    for (int32_t division = 1; division <= divisions; ++division) {
      exact += direction_ * step_ / divisions;
      const int32_t end = Round(exact);
      const int32_t start = end - direction_ * Round(step_ / divisions);
      // A horizontal axis goes on while a division still starts inside, and `add` drops the
      // positions beyond the end. A vertical one stops at the first division that reaches past it.
      if (IsPastEnd(IsHorizontal() ? start : end)) break;
      if (settings_.scaleType == ScaleType::Log10) {
        for (int multiple = 2; multiple <= 9; ++multiple) {
          add(GraphAxis::LogMinorTickPosition(start, end, multiple));
        }
      }
      // The last division ends on the next major tick, which is not a minor one. From 100 with a
      // step of 40 and 4 divisions, this adds 110, 120 and 130 but not 140.
      if (division < divisions) add(end);
    }
    return positions;
  }

  void AddTicks(int32_t line, int32_t major, const std::vector<int32_t>& minor) const {
    const auto add = [&](int32_t along, TickSpan span) {
      elements_.AddTickElement(At(along, span.start), At(along, span.end + 1));
    };
    const TickSide side = SideOfTicks(edges_.Outward());
    // No test of the major style is needed, since TickedLines is empty when it is None. That
    // leaves out the minor ticks as well.
    add(major, axis_.MajorTickSpan(line, side));
    if (settings_.minorTick == TickStyle::None) return;
    for (const int32_t along : minor) add(along, axis_.MinorTickSpan(line, side));
  }

  /// Across the back wall, and in 3D also across the axis's own plane.
  void AddGridLine(int32_t along, bool major) const {
    const LineStyle style = major ? settings_.majorGridLine : settings_.minorGridLine;
    if (!graph_.Is3D() || HasFrame(graph_.seriesAxis())) {
      elements_.AddLineElement(Behind(along, edges_.line, depth_),
                               Behind(along, edges_.opposite, depth_), style);
      if (graph_.Has3DObjects()) AddLineToBackWall(along, style);
    }
    // These lines run in depth from the front to the back wall, keeping their flat position. Minor
    // ones start from the position shifted by the object offset, major ones from the axis line
    // itself.
    if (graph_.Is3D() && HasFrame(axis_)) {
      const Point3 front = major ? At(along, edges_.line) : Behind(along, edges_.line, 0);
      elements_.AddLineElement(front, AtDepth(front.Flat(), depth_), style);
    }
  }

  const PaintContext& context_;
  Graph& graph_;
  const Orientation orientation_;
  const int32_t direction_;
  GraphAxis& axis_;
  const AxisSettings& settings_;
  GraphAxis& crossingAxis_;
  const AxisElements elements_;
  const AxisEnds ends_;
  const AxisEdges edges_;
  const int32_t depth_;
  const int32_t objectOffset_;
  double step_ = 0;  ///< The distance between major ticks.
};

}  // namespace

void LayoutAxes(const PaintContext& context) {
  const Orientation categories = CategoryOrientation(context.graph);
  DrawSeriesAxis(context);
  EdgeAxisLayout(context, categories).AddAll();
  EdgeAxisLayout(context, Crossing(categories)).AddAll();
}

}  // namespace kxchart
