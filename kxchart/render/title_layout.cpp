#include "kxchart/render/title_layout.h"

#include "kxchart/render/elements.h"

namespace kxchart {
namespace {

/// The text of that kind, placed in `box`; without a value when it cannot be had.
TextElement TitleIn(const PaintContext& context, TextKind kind, const Rect& box) {
  ValuePtr text = context.graph.grid().Evaluate(kind);
  if (!text) return {};
  const Point anchor = text->attributes().AnchorPoint(context.scene.dcs, text->ToText().text, box);
  return {std::move(text), {anchor, {.vertical = VerticalAlignment::Top}, box}};
}

/// In a 3D graph the title keeps its distance from the edge of the plot at `edge`, whose
/// coordinate `across` it is; the edge is what is projected.
void AddAxisTitle(const PaintContext& context, const GraphAxis& axis, const Rect& box,
                  int32_t Point::*across, int32_t edge, int32_t z = 0) {
  TextElement title = TitleIn(context, axis.LabelKind(), box);
  if (!title.value) return;
  const GraphPart part{TitlePartOf(axis), TitlePartOf(axis), 0};
  if (!context.graph.Is3D()) {
    context.scene.Add({part, {}, kFrontKey}, std::move(title));
    return;
  }
  Point offset;
  offset.*across = std::exchange(title.place.anchor.*across, edge) - edge;
  context.scene.Add({part}, Text3DElement{std::move(title.value), title.place, z, offset});
}

}  // namespace

PartKind TitlePartOf(const GraphAxis& axis) {
  return static_cast<PartKind>(CodeOf(PartKind::SeriesLabel) + CodeOf(axis.axisKind()));
}

void LayoutTitle(const PaintContext& context) {
  TextElement title = TitleIn(context, TextKind::Title, context.layout.title);
  if (title.value) {
    context.scene.Add({{PartKind::Title, PartKind::Title, 0}, {}, kFrontKey}, std::move(title));
  }
}

void LayoutHorizontalAxisTitle(const PaintContext& context) {
  const GraphLayout& layout = context.layout;
  AddAxisTitle(context, AxisAlong(context.graph, Orientation::Horizontal), layout.horizontalTitle,
               &Point::y, layout.seenFromBelow ? layout.plot.top : layout.plot.bottom);
}

void LayoutVerticalAxisTitle(const PaintContext& context) {
  const GraphLayout& layout = context.layout;
  AddAxisTitle(context, AxisAlong(context.graph, Orientation::Vertical), layout.verticalTitle,
               &Point::x, layout.turnedRight ? layout.plot.right : layout.plot.left);
}

void LayoutSeriesAxisTitle(const PaintContext& context) {
  const GraphLayout& layout = context.layout;
  const GraphAxis& axis = context.graph.seriesAxis();
  const int32_t edge =
      layout.turnedRight ? layout.plot.left + 2 * TickRoom(axis) : layout.plot.right;
  AddAxisTitle(context, axis, layout.seriesTitle, &Point::x, edge, layout.depth);
}

}  // namespace kxchart
