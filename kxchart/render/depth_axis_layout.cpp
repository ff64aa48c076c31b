// What only 3D graphs have: the series axis, and the floor and walls of the plot.
#include "kxchart/render/axis_elements.h"
#include "kxchart/render/axis_layout.h"
#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

/// The depth of the tick that is `count` from the front.
int32_t SeriesDepth(const PaintContext& context, int32_t count) {
  // The ticks split the depth into one part more than there are series, so that none falls on the
  // front or back edge before rounding. Two series in a depth of 90 get 30 and 60. The 1.0 keeps
  // the division from dropping fractions.
  return Round(count * (context.layout.depth / (context.graph.SeriesCount() + 1.0)));
}

// A plane belongs to an axis and goes when that axis is hidden or has no frame. It reports the
// graph itself, so a click on it selects no axis. Shading is optional, while the outline is added
// with every plane.
void AddPlane(const PaintContext& context, const GraphAxis& axis, const Quad& corners) {
  if (!IsShown(axis) || !HasFrame(axis)) return;
  const GraphElement plane{{PartKind::Graph, PartKind::Graph}, context.graph.colors()};
  if (axis.settings.shadeBackEdge != 0) {
    context.scene.Add(plane.With(FillRole::Shade, kNoKey), Quad3DElement{corners});
  }
  context.scene.Add(plane, Outline3DElement{corners, axis.settings.frameLine});
}

/// The floor.
void AddHorizontalPlane(const PaintContext& context) {
  const Rect& plot = context.layout.plot;
  const int32_t back = context.layout.depth;
  const int32_t y = AxisEdges(context.layout, Orientation::Horizontal).line;
  // The corners must follow one another round the plane, or its outline would cross itself. Depth
  // 0 is the front.
  AddPlane(context, AxisAlong(context.graph, Orientation::Horizontal),
           {{{plot.left, y, back}, {plot.right, y, back}, {plot.right, y, 0}, {plot.left, y, 0}}});
}

/// The side wall.
void AddVerticalPlane(const PaintContext& context) {
  const Rect& plot = context.layout.plot;
  const int32_t back = context.layout.depth;
  const int32_t x = AxisEdges(context.layout, Orientation::Vertical).line;
  AddPlane(context, AxisAlong(context.graph, Orientation::Vertical),
           {{{x, plot.top, 0}, {x, plot.top, back}, {x, plot.bottom, back}, {x, plot.bottom, 0}}});
}

/// The back wall, and the edges of the side wall that run towards it.
void AddSeriesPlane(const PaintContext& context) {
  GraphAxis& axis = context.graph.seriesAxis();
  // Hiding the series axis also removes the two edges below. Without a frame, just the plane is
  // left out and the edges remain.
  if (!IsShown(axis)) return;
  // The names bind to the members of Rect by position, so they depend on the order in which it
  // declares them.
  const auto [left, top, right, bottom] = context.layout.plot;
  const int32_t back = context.layout.depth;
  AddPlane(context, axis,
           {{{left, top, back}, {right, top, back}, {right, bottom, back}, {left, bottom, back}}});

  const int32_t wall = AxisEdges(context.layout, Orientation::Vertical).line;
  const AxisEdges floor(context.layout, Orientation::Horizontal);
  const AxisElements elements(context, axis);
  // The primary line runs where the side wall meets the floor, the secondary one along the wall's
  // opposite edge.
  elements.AddLineElement({wall, floor.line, 0}, {wall, floor.line, back},
                          axis.settings.primaryLine);
  elements.AddLineElement({wall, floor.opposite, 0}, {wall, floor.opposite, back},
                          axis.settings.secondaryLine);
}

/// Across the floor and up the side wall, at one depth.
void AddSeriesGridLines(const PaintContext& context, int32_t z) {
  Graph& graph = context.graph;
  const AxisElements elements(context, graph.seriesAxis());
  const LineStyle style = graph.seriesAxis().settings.majorGridLine;
  const AxisEdges wall(context.layout, Orientation::Vertical);
  const AxisEdges floor(context.layout, Orientation::Horizontal);
  // Both strokes start in the corner where wall and floor meet. Each is drawn if the axis of its
  // plane has a frame, so no grid line hangs where a plane has none.
  const Point3 corner{wall.line, floor.line, z};
  if (HasFrame(AxisAlong(graph, Orientation::Horizontal))) {
    elements.AddLineElement(corner, {wall.opposite, floor.line, z}, style);
  }
  if (HasFrame(AxisAlong(graph, Orientation::Vertical))) {
    elements.AddLineElement(corner, {wall.line, floor.opposite, z}, style);
  }
}

void AddAllSeriesGridLines(const PaintContext& context) {
  for (int32_t count = 1; count <= context.graph.SeriesCount(); ++count) {
    // In a very shallow plot the first depths can round to 0, the front edge, and get no grid
    // line: with a depth of 1 and two series, 0.33 becomes 0.
    if (const int32_t z = SeriesDepth(context, count); z > 0) AddSeriesGridLines(context, z);
  }
}

}  // namespace

void LayoutAxisFrames(const PaintContext& context) {
  if (!context.graph.Is3D()) return;
  AddSeriesPlane(context);
  // After the back wall, the plane of the category axis is added before that of the value axis,
  // whichever way the graph is turned. The grid lines come after all planes.
  if (CategoryOrientation(context.graph) == Orientation::Horizontal) {
    AddHorizontalPlane(context);
    AddVerticalPlane(context);
  } else {
    AddVerticalPlane(context);
    AddHorizontalPlane(context);
  }
  AddAllSeriesGridLines(context);
}

// Walks the series in the order of OverlaysFirst and gives each a tick at the next depth from the
// front. Labels share one place on the screen plane and differ in z alone.
void DrawSeriesAxis(const PaintContext& context) {
  Graph& graph = context.graph;
  GraphAxis& axis = graph.seriesAxis();
  if (!graph.Is3D() || !IsShown(axis)) return;

  // The axis runs along the floor, on the side opposite the wall.
  const AxisEdges wall(context.layout, Orientation::Vertical);
  // The axis sits on the far side from the wall, so its outward direction is the reverse of the
  // wall's.
  const int32_t outward = -wall.Outward();
  const int32_t floor = AxisEdges(context.layout, Orientation::Horizontal).line;
  const TickSpan tick = axis.MajorTickSpan(wall.opposite, SideOfTicks(outward));

  const AxisElements elements(context, axis);
  TickLabelRoom room =
      elements.LabelRoom(wall.opposite, outward, context.layout.seriesBand.Width(), 0);
  // These two settings replace what LabelRoom filled in, and must be made before the room is used
  // to place the labels.
  room.step = room.largest.height;
  room.ticksPerLabel = 1;
  const TextPlace place = PlaceBesideVerticalAxis(room, outward > 0, true).MovedBy({0, floor});

  std::vector<TickLabel> labels = axis.TickLabels();
  int32_t count = 0;
  for (const int32_t position : OverlaysFirst(graph)) {
    // Labels are stored by series position, and a series beyond their end is skipped before the
    // count rises, so it leaves no empty depth. The sizes differ in signedness, which cmp_greater
    // compares by true value.
    if (std::cmp_greater(position, labels.size())) continue;
    // Depth follows the listing, not the position: if the second of three series is an overlay,
    // its label and tick take the first depth, followed by those of series 1 and 3.
    const int32_t z = SeriesDepth(context, ++count);
    if (elements.IsLabelled(count)) {
      const GraphPart part{PartKind::Series, axis.Kind(), 0, graph.SeriesAt(position)->serial()};
      // The text can be moved out because each position occurs once in the listing.
      elements.AddLabel(part, std::move(labels[position - 1].text), place, z);
    }
    // Ticks don't depend on IsLabelled, so a series whose label is left out keeps its tick.
    if (axis.settings.majorTick != TickStyle::None) {
      elements.AddTickElement({tick.start, floor, z}, {tick.end, floor, z});
    }
  }
}

}  // namespace kxchart
