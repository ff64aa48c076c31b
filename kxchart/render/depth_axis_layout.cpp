// What only 3D graphs have: the series axis, and the floor and walls of the plot.
#include "kxchart/render/axis_elements.h"
#include "kxchart/render/axis_layout.h"
#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

/// The depth of the tick that is `count` from the front.
int32_t SeriesDepth(const PaintContext& context, int32_t count) {
  return Round(count * (context.layout.depth / (context.graph.SeriesCount() + 1.0)));
}

void AddPlane(const PaintContext& context, const GraphAxis& axis, const Quad& corners) {
  if (!IsShown(axis) || !HasFrame(axis)) return;
  const GraphElement plane{{PartKind::Graph, PartKind::Graph}, context.graph.colors()};
  if (axis.settings.shadeBackEdge != 0) {
    context.scene.Add(plane.With(FillRole::Shade, kNoKey), Quad3DElement{corners});
  }
  context.scene.Add(plane, Outline3DElement{corners, axis.settings.frameLine});
}

/// The floor or the side wall.
void AddPlaneOfAxis(const PaintContext& context, Orientation orientation) {
  const Rect& plot = context.layout.plot;
  const int32_t back = context.layout.depth;
  const int32_t line = AxisEdges(context.layout, orientation).line;
  const Quad floor{{{plot.left, line, back},
                    {plot.right, line, back},
                    {plot.right, line, 0},
                    {plot.left, line, 0}}};
  const Quad wall{{{line, plot.top, 0},
                   {line, plot.top, back},
                   {line, plot.bottom, back},
                   {line, plot.bottom, 0}}};
  AddPlane(context, AxisAlong(context.graph, orientation),
           orientation == Orientation::Horizontal ? floor : wall);
}

/// The back wall, and the edges of the side wall that run towards it.
void AddSeriesPlane(const PaintContext& context) {
  GraphAxis& axis = context.graph.seriesAxis();
  if (!IsShown(axis)) return;
  const auto [left, top, right, bottom] = context.layout.plot;
  const int32_t back = context.layout.depth;
  AddPlane(context, axis,
           {{{left, top, back}, {right, top, back}, {right, bottom, back}, {left, bottom, back}}});

  const int32_t wall = AxisEdges(context.layout, Orientation::Vertical).line;
  const AxisEdges floor(context.layout, Orientation::Horizontal);
  const AxisElements elements(context, axis);
  elements.AddLine({wall, floor.line, 0}, {wall, floor.line, back}, axis.settings.primaryLine);
  elements.AddLine({wall, floor.opposite, 0}, {wall, floor.opposite, back},
                   axis.settings.secondaryLine);
}

void AddSeriesGridLines(const PaintContext& context) {
  Graph& graph = context.graph;
  const AxisElements elements(context, graph.seriesAxis());
  const LineStyle style = graph.seriesAxis().settings.majorGridLine;
  const AxisEdges wall(context.layout, Orientation::Vertical);
  const AxisEdges floor(context.layout, Orientation::Horizontal);
  for (int32_t count = 1; count <= graph.SeriesCount(); ++count) {
    const int32_t z = SeriesDepth(context, count);
    if (z <= 0) continue;
    const Point3 corner{wall.line, floor.line, z};
    if (HasFrame(AxisAlong(graph, Orientation::Horizontal))) {
      elements.AddLine(corner, {wall.opposite, floor.line, z}, style);
    }
    if (HasFrame(AxisAlong(graph, Orientation::Vertical))) {
      elements.AddLine(corner, {wall.line, floor.opposite, z}, style);
    }
  }
}

}  // namespace

void LayoutAxisFrames(const PaintContext& context) {
  if (!context.graph.Is3D()) return;
  const Orientation categories = CategoryOrientation(context.graph);
  AddSeriesPlane(context);
  AddPlaneOfAxis(context, categories);
  AddPlaneOfAxis(context, Crossing(categories));
  AddSeriesGridLines(context);
}

void LayoutSeriesAxis(const PaintContext& context) {
  Graph& graph = context.graph;
  GraphAxis& axis = graph.seriesAxis();
  if (!graph.Is3D() || !IsShown(axis)) return;

  // The axis runs along the floor, on the side opposite the wall.
  const AxisEdges wall(context.layout, Orientation::Vertical);
  const int32_t outward = -wall.Outward();
  const int32_t floor = AxisEdges(context.layout, Orientation::Horizontal).line;
  const TickSpan tick = axis.MajorTickSpan(wall.opposite, SideOfTicks(outward));

  const AxisElements elements(context, axis);
  TickLabelRoom room =
      elements.LabelRoom(wall.opposite, outward, context.layout.seriesBand.Width(), 0);
  room.step = room.largest.height;
  room.ticksPerLabel = 1;
  const TextPlace place = PlaceBesideVerticalAxis(room, outward > 0, true).MovedBy({0, floor});

  std::vector<TickLabel> labels = axis.TickLabels();
  int32_t count = 0;
  for (const int32_t position : OverlaysFirst(graph)) {
    if (std::cmp_greater(position, labels.size())) continue;
    const int32_t z = SeriesDepth(context, ++count);
    if (elements.IsLabelled(count)) {
      const GraphPart part{PartKind::Series, axis.Kind(), 0, graph.SeriesAt(position)->serial()};
      elements.AddLabel(part, std::move(labels[position - 1].text), place, z);
    }
    if (axis.settings.majorTick != TickStyle::None) {
      elements.AddLine({tick.start, floor, z}, {tick.end, floor, z}, LineStyle::Solid);
    }
  }
}

}  // namespace kxchart
