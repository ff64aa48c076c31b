/*
 * Divides a graph's area into title, legend, plot, axis bands and axis titles, and shrinks
 * automatic fonts that do not fit. ScaleFontsToSize sets the starting heights, ComputeLayout runs
 * the LayoutBuilder on them, ViewOf derives the 3D view from the result, and ArrangeAxes3D finally
 * moves the axes to the sides where that view shows them. The steps need this order, since each
 * reads what the one before wrote into the graph or the GraphLayout. The builder first places
 * everything as if seen from the front, with the series axis on the right.
 */
#include "kxchart/render/layout.h"

#include "kxchart/render/bar_geometry.h"

namespace kxchart {
namespace {

constexpr double kTitleFontFactor = 1.5;
constexpr int16_t kSmallestFontHeight = 4;
constexpr int32_t kSmallestPie = 10;
constexpr int32_t kGraphHeightPerMajorTick = 75;
constexpr int32_t kGraphHeightPerMinorTick = 150;

/// Coordinates are 16-bit for callers, so nothing is laid out beyond this.
Size DrawnSize(const Graph& graph) {
  // A negative size becomes 0, and a width of 40000 becomes 32767.
  return {std::clamp<int32_t>(graph.size.width, 0, INT16_MAX),
          std::clamp<int32_t>(graph.size.height, 0, INT16_MAX)};
}

/// Lowers an automatic font's height for as long as `isTooLarge` says so.
template <typename Test>
void ShrinkWhile(TextAttributes& texts, Test isTooLarge) {
  // A font with a fixed size is left alone even when its text does not fit. The test has to
  // measure anew on each call, because the height has changed since the last one.
  if (texts.autoSize == 0) return;
  while (texts.font.lfHeight > kSmallestFontHeight && isTooLarge()) --texts.font.lfHeight;
}

// Fills the layout from the outside inwards: each step takes its room from what the earlier ones
// left. Fonts may be changed on the way, in the graph itself.
class LayoutBuilder {
 public:
  // Reads size and margin at once, so the layout must already hold both. A pad is a third of the
  // margin: 30 gives 10.
  LayoutBuilder(Graph& graph, DcPair dcs, GraphLayout& layout)
      : graph_(graph),
        dcs_(dcs),
        layout_(layout),
        width_(layout.size.width),
        height_(layout.size.height),
        padX_(layout.margin.width / 3),
        padY_(layout.margin.height / 3) {}

  // The legend needs the bottom of the title, the axes need the final graph area, and the pie
  // needs the area that is left after all of these. False means that there is no grid, that the
  // legend position is unknown, or that too little room is left.
  bool Build() {
    if (!PlaceTitle() || !PlaceLegend()) return false;
    MakeRoomForObjects();
    if (layout_.graphArea.IsEmpty()) return false;
    PlaceAxes();
    if (layout_.plot.IsEmpty()) return false;
    // A pie is centred in the whole graph area, as it has no axes to leave room for.
    const Rect& area = graph_.IsPie() ? layout_.graphArea : layout_.plot;
    layout_.center = {area.left + area.Width() / 2, area.top + area.Height() / 2};
    return !graph_.IsPie() || FitPie();
  }

 private:
  /// Nothing for an empty text.
  std::optional<Size> Measure(TextKind kind) {
    // Evaluates with the values that are in the grid at this moment, so callers put the wanted
    // item or series there first.
    const ValuePtr value = graph_.grid().Evaluate(kind);
    return value ? value->MeasureText(dcs_) : std::nullopt;
  }

  bool PlaceTitle() {
    if (graph_.grid().GetExpressionGrid() == nullptr) return false;
    const Size margin = layout_.margin;
    const int32_t room = width_ - 2 * margin.width;
    const auto measure = [&] {
      // An empty title still takes up 4/5 of the margin's height: 16 for a margin of 20.
      return Measure(TextKind::Title).value_or(Size{0, margin.height * 4 / 5});
    };
    Size text = measure();
    ShrinkWhile(*graph_.TextAttributesOf(TextKind::Title), [&] {
      // Keeps the last measurement, so that the box below gets the height of the font finally
      // chosen.
      text = measure();
      return text.width > room;
    });
    layout_.title = BoxAt(margin.width, margin.height / 5, room, text.height);
    return true;
  }

  /// Also settles the graph area. False for an unknown position.
  bool PlaceLegend() {
    const LegendPosition position = graph_.legend().position;
    if (position < LegendPosition::None || position > LegendPosition::Bottom) return false;
    const int32_t top = layout_.title.bottom + 2 * padY_;
    Rect& area = layout_.graphArea = {padX_, top, width_ - padX_, height_ - 2 * padY_};
    const int32_t count = LegendEntryCount(graph_);
    // Without entries the graph area keeps its full size, which counts as success.
    if (count == 0) return true;

    const Size entry = graph_.legend().MeasureEntries(dcs_);
    // Adds a tenth as spacing: 20 becomes 22.
    const int32_t entryHeight = entry.height + entry.height / 10;
    // The width is capped at half the graph, while the height grows with the entries: 4 of height
    // 22 with a pad of 5 take 25 + 88 = 113. The product is formed as double, so many entries
    // cannot overflow it.
    const Size column{std::min(width_ / 2, entry.width + width_ / 35 + 4 * padX_),
                      5 * padY_ + Trunc(1.0 * entryHeight * count)};
    const int32_t columnTop = (height_ - column.height) / 2;
    // With a pad of 5 and a graph height of 300, an entry of 22 sets the row's height, while one
    // of 18 or of 160 gets the fixed 20.
    const bool tallRow = entryHeight > 4 * padY_ && entryHeight < height_ / 2;
    const Size row{width_ - 4 * padX_, tallRow ? entryHeight : 4 * padY_};

    Rect& legend = layout_.legend;
    if (position == LegendPosition::Left) {
      legend = Rect::At({padX_, columnTop}, column);
      area.left = legend.right + padX_;
    } else if (position == LegendPosition::Right) {
      legend = Rect::At({width_ - 2 * padX_ - column.width, columnTop}, column);
      area.right = legend.left - padX_;
    } else if (position == LegendPosition::Top) {
      legend = Rect::At({2 * padX_, top}, row);
      area.top = legend.bottom + 3 * padY_;
      // Nothing lies below the graph now, so its area may reach one pad further down.
      area.bottom = height_ - padY_;
    } else {
      legend = Rect::At({2 * padX_, height_ - layout_.margin.height - row.height}, row);
      area.bottom = legend.top - padY_;
    }
    return true;
  }

  // The backs of bars drawn as objects stick out up and to the right, so the room comes off those
  // two sides.
  void MakeRoomForObjects() {
    const int32_t offset = ObjectDepthOffset(graph_, layout_.graphArea);
    layout_.graphArea.top += offset;
    layout_.graphArea.right -= offset;
  }

  /// The room that the tick labels and the title of an axis take across it.
  struct AxisRoom {
    int32_t band = 0;
    int32_t title = 0;
  };

  // The member pointer picks the dimension across the axis: height for the horizontal one, width
  // for the others. Labels get at most a third of the graph and the title its share, so long texts
  // cannot use up the plot; the ticks are added after the cap. In a height of 300, labels of 120
  // and ticks of 4 make a band of 104.
  AxisRoom RoomFor(GraphAxis& axis, int32_t Size::*across, int32_t titleShare) {
    const int32_t whole = layout_.size.*across;
    return {std::min(whole / 3, axis.MeasureTickLabels(dcs_).*across) + TickRoom(axis),
            std::min(whole / titleShare, axis.MeasureLabel(dcs_).value_or(Size{}).*across)};
  }

  void PlaceAxes() {
    GraphAxis& horizontalAxis = AxisAlong(graph_, Orientation::Horizontal);
    GraphAxis& verticalAxis = AxisAlong(graph_, Orientation::Vertical);
    const AxisRoom below = RoomFor(horizontalAxis, &Size::height, 3);
    const AxisRoom left = RoomFor(verticalAxis, &Size::width, 4);
    const AxisRoom right =
        graph_.Is3D() ? RoomFor(graph_.seriesAxis(), &Size::width, 5) : AxisRoom{};
    const int32_t seriesTicks = TickRoom(graph_.seriesAxis());
    // Labels and title share the room on the right, where the title starts beyond the ticks. A
    // band of 40, a title of 30 and ticks of 8 need max(40, 38) = 40. In 2D only the ticks' room
    // remains.
    const int32_t rightRoom = std::max(right.band, right.title + seriesTicks);
    const bool reachesEdge =
        graph_.IsPie() || (graph_.family() == GraphFamily::Column && !graph_.Is3D());

    const Rect& area = layout_.graphArea;
    const Rect plot{area.left + layout_.margin.width / 5 + left.title + left.band, area.top,
                    area.right - rightRoom - (reachesEdge ? 0 : padX_),
                    area.bottom - below.title - below.band};
    layout_.plot = plot;
    // The depth setting is a fraction of the plot's width: 0.5 of 400 gives 200.
    layout_.depth = Round(plot.Width() * graph_.settings().depth);
    layout_.horizontalBand = BoxAt(plot.left, plot.bottom, plot.Width(), below.band);
    layout_.horizontalTitle = BoxAt(plot.left, plot.bottom + below.band, plot.Width(), below.title);
    layout_.verticalBand = BoxAt(plot.left - left.band, plot.top, left.band, plot.Height());
    layout_.verticalTitle = BoxAt(area.left, plot.top, left.title, plot.Height());
    if (graph_.Is3D()) {
      // For a 3D graph with axes this comes to plot.right + seriesTicks, as its plot ends
      // rightRoom and one pad before the area's edge.
      const int32_t titleLeft = area.right - padX_ - (rightRoom - seriesTicks);
      layout_.seriesBand = BoxAt(plot.right, plot.top, right.band, plot.Height());
      layout_.seriesTitle = BoxAt(titleLeft, plot.top, right.title, plot.Height());
    }

    const auto turnOf = [](GraphAxis& axis) {
      return axis.label().attributes().NormalizeEscapement();
    };
    // Only a title that runs along its axis is fitted to the axis's length: unturned on the
    // horizontal axis, turned by one or three quarters on the vertical one, both of which leave
    // one quarter after the modulo. The plot must be set by now. It does not grow back when a
    // title shrinks.
    if (turnOf(horizontalAxis) == 0) FitTitle(horizontalAxis, &Size::width);
    if (turnOf(verticalAxis) % (2 * kQuarterTurn) == kQuarterTurn) {
      FitTitle(verticalAxis, &Size::height);
    }
  }

  void FitTitle(GraphAxis& axis, int32_t Size::*along) {
    ShrinkWhile(axis.label().attributes(), [&] {
      return axis.MeasureLabel(dcs_).value_or(Size{}).*along > layout_.plot.Extent().*along;
    });
  }

  /// The largest width and the largest height: of the items of one series, else of the series.
  Size MeasurePieLabels() {
    Size largest;
    const auto measure = [&] {
      const Size label = Measure(TextKind::PieLabels).value_or(Size{});
      largest = {std::max(largest.width, label.width), std::max(largest.height, label.height)};
    };
    // With a single series each item is a slice with its own label. The loops overwrite the grid's
    // current values and leave those of the last item or series there.
    if (graph_.SeriesCount() == 1) {
      for (int32_t item = 1; item <= graph_.SeriesAt(1)->ItemCount(); ++item) {
        graph_.grid().PutItemValuesInGrid(1, item);
        measure();
      }
    } else {
      for (int32_t series = 1; series <= graph_.SeriesCount(); ++series) {
        graph_.grid().PutSeriesValuesInGrid(series);
        measure();
      }
    }
    return largest;
  }

  bool FitPie() {
    const Size area = layout_.graphArea.Extent();
    Size label = MeasurePieLabels();
    const auto isTooWide = [&] { return label.width > area.width / 4; };
    if (isTooWide()) {
      ShrinkWhile(graph_.pieTexts(), [&] {
        // Measures all labels again for each font height, because the widest may change.
        label = MeasurePieLabels();
        return isTooWide();
      });
    }
    // Labels need room on both sides. An area of 400 by 300 with labels of 60 by 20 leaves
    // min(280, 260) = 260 for the pie.
    layout_.pieSize = std::min(area.width - 2 * label.width, area.height - 2 * label.height);
    return layout_.pieSize >= kSmallestPie;
  }

  Graph& graph_;
  DcPair dcs_;
  GraphLayout& layout_;
  int32_t width_;
  int32_t height_;
  int32_t padX_;
  int32_t padY_;
};

// Shifts the box without resizing it, as does the function below.
void MoveLeftEdgeTo(Rect& box, int32_t x) { box = box.Moved(x - box.left, 0); }
void MoveTopEdgeTo(Rect& box, int32_t y) { box = box.Moved(0, y - box.top); }

// Stacks title, band and plot downwards from the plot's old top, so the title must move first,
// while that top is still in place. With the plot at 40, a title of 20 and a band of 30, the band
// starts at 60 and the plot at 90. The total height stays the same.
void PutHorizontalAxisOnTop(GraphLayout& layout) {
  MoveTopEdgeTo(layout.horizontalTitle, layout.plot.top);
  MoveTopEdgeTo(layout.horizontalBand, layout.horizontalTitle.bottom);
  for (Rect* box : {&layout.plot, &layout.verticalTitle, &layout.verticalBand, &layout.seriesTitle,
                    &layout.seriesBand}) {
    MoveTopEdgeTo(*box, layout.horizontalBand.bottom);
  }
}

// Mirrors the sides: the series axis goes to the left and the vertical axis to the right. The old
// left edge is read before the vertical title moves away.
void SwapSideAxes(GraphLayout& layout, int32_t seriesTicks) {
  const int32_t left = layout.verticalTitle.left;
  // How far the title reaches beyond the band on the left, when it ends seriesTicks before the
  // plot. From a left edge of 10, with ticks of 5, a title of 30 and a band of 20, it is 15: the
  // title starts at 10, the band at 25 and the plot at 45. A negative value puts the title's left
  // edge inside the band.
  const int32_t titleOverhang =
      seriesTicks + layout.seriesTitle.Width() - layout.seriesBand.Width();
  MoveLeftEdgeTo(layout.seriesBand, left + (titleOverhang > 0 ? titleOverhang : seriesTicks));
  MoveLeftEdgeTo(layout.seriesTitle, layout.seriesBand.left - titleOverhang);
  for (Rect* box : {&layout.plot, &layout.horizontalTitle, &layout.horizontalBand}) {
    MoveLeftEdgeTo(*box, layout.seriesBand.right);
  }
  MoveLeftEdgeTo(layout.verticalBand, layout.plot.right);
  MoveLeftEdgeTo(layout.verticalTitle, layout.verticalBand.right);
}

bool IsViewedFromAbove(const GraphLayout& layout, const ViewMatrix& view) {
  const Point top{layout.size.width / 2, layout.margin.height};
  // Positions grow downwards, so a front point below its counterpart at the back means that the
  // viewer looks from above.
  return view.Apply(AtDepth(top, 0)).y > view.Apply(AtDepth(top, layout.depth - 2)).y;
}

bool IsDepthToRight(const GraphLayout& layout, const ViewMatrix& view) {
  const Point right{layout.size.width - layout.margin.width, layout.size.height / 2};
  return view.Apply(AtDepth(right, 0)).x < view.Apply(AtDepth(right, layout.depth - 2)).x;
}

}  // namespace

Orientation CategoryOrientation(const Graph& graph) {
  return graph.family() == GraphFamily::Bar ? Orientation::Vertical : Orientation::Horizontal;
}

GraphAxis& AxisAlong(Graph& graph, Orientation orientation) {
  return orientation == CategoryOrientation(graph) ? graph.categoryAxis() : graph.valueAxis();
}

int32_t LegendEntryCount(Graph& graph) {
  const LegendPosition position = graph.legend().position;
  if (position < LegendPosition::Left || position > LegendPosition::Bottom) return 0;
  // A pie has an entry for each category. Other graphs have one for each series, and none when
  // there is just one series to tell apart.
  if (graph.IsPie()) return graph.categories().Count();
  return graph.SeriesCount() > 1 ? graph.SeriesCount() : 0;
}

void ScaleFontsToSize(Graph& graph) {
  const Size size = DrawnSize(graph);
  const int32_t height = std::min(size.width, size.height) / kGraphHeightPerFontHeight;
  // This height belongs to the default font, which is not tied to this graph.
  TextAttributes::DefaultLogFont().lfHeight = static_cast<int16_t>(height);
  graph.graphTexts().SetAutoHeight(height);
  graph.pieTexts().SetAutoHeight(height);
  graph.TextAttributesOf(TextKind::Title)->SetAutoHeight(Trunc(height * kTitleFontFactor));
  graph.legend().SetFontHeight(height);
  for (GraphAxis* axis : {&graph.categoryAxis(), &graph.seriesAxis(), &graph.valueAxis()}) {
    axis->SetFontHeight(height);
    // A height of 300 gives major ticks of 4 and minor ones of 2; below 75 both become 0.
    axis->majorTickLength = size.height / kGraphHeightPerMajorTick;
    axis->minorTickLength = size.height / kGraphHeightPerMinorTick;
  }
}

bool ComputeLayout(Graph& graph, DcPair dcs, GraphLayout& layout) {
  const Size size = DrawnSize(graph);
  // Replaces the whole layout, so no rectangle or flag from an earlier run remains, and provides
  // the size and margin that the builder's constructor reads. After a false result the layout is
  // only partly filled.
  layout = {size, {Round(size.width * kMarginFraction), Round(size.height * kMarginFraction)}};
  return LayoutBuilder(graph, dcs, layout).Build();
}

ViewSettings ViewOf(const Graph& graph, const GraphLayout& layout) {
  const GraphSettings& settings = graph.settings();
  return {.area = layout.graphArea.Extent(),
          .depth = layout.depth,
          .center = layout.center,
          .elevation = settings.elevation,
          .rotation = settings.rotation,
          .perspective = settings.perspective,
          .shrinkToFit = !graph.IsPie()};
}

// Meant to run once after each ComputeLayout, with a matrix for that same layout: the moves start
// from the front view's arrangement, and a second run would shift the boxes again.
void ArrangeAxes3D(Graph& graph, const ViewMatrix& view, GraphLayout& layout) {
  if (!graph.Is3D()) return;
  const GraphSettings& settings = graph.settings();
  // The sign of the angle alone does not decide: the projected points must also show that the back
  // no longer appears above the front. The rotation is treated the same way.
  layout.seenFromBelow = settings.elevation < 0 && !IsViewedFromAbove(layout, view);
  layout.turnedRight = settings.rotation > 0 && !IsDepthToRight(layout, view);
  if (graph.IsPie()) return;
  // This changes only vertical positions and the swap only horizontal ones, so both can apply to
  // one graph.
  if (layout.seenFromBelow) PutHorizontalAxisOnTop(layout);
  if (layout.turnedRight) SwapSideAxes(layout, TickRoom(graph.seriesAxis()));
}

}  // namespace kxchart
