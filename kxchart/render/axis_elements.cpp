/*
 * Sends the lines and labels of an axis to the scene, flat or projected as the graph requires, and
 * works out on which edge of the plot the axis lies and what room its labels have. A null text
 * adds nothing.
 */
#include "kxchart/render/axis_elements.h"

#include "kxchart/render/elements.h"

namespace kxchart {

void AxisElements::AddLineElement(Point3 from, Point3 to, LineStyle style, DepthKey key) const {
  if (style == LineStyle::None) return;
  const GraphPart part{axis_.Kind(), axis_.Kind()};
  const ColorSet& colors = context_.graph.colors();
  if (context_.graph.Is3D()) {
    context_.scene.Add({part, colors}, Segment3DElement{from, to, style});
  } else {
    context_.scene.Add({part, colors, key}, SegmentElement{from.Flat(), to.Flat(), style});
  }
}

void AxisElements::AddLabel(const GraphPart& part, ValuePtr text, TextPlace place,
                            int32_t z) const {
  if (!text) return;
  if (context_.graph.Is3D()) {
    context_.scene.Add({part}, Text3DElement{std::move(text), std::move(place), z});
  } else {
    context_.scene.Add({part, {}, kFrontKey}, TextElement{std::move(text), std::move(place)});
  }
}

TickLabelRoom AxisElements::LabelRoom(int32_t line, int32_t outward, int32_t band,
                                      double step) const {
  // Only the step is scaled: a step of 40 in a 3D view with a scale of 0.5 becomes 20, while the
  // edge and the band are passed on as they are.
  const double scale = context_.graph.Is3D() ? context_.scene.view.GetScale() : 1.0;
  return {.turn = axis_.valueTexts().NormalizeEscapement(),
          .largest = axis_.MeasureTickLabels(context_.scene.dcs),
          .edge = line + outward * TickRoom(axis_),
          .band = band,
          .step = Round(step * scale),
          .ticksPerLabel = TicksPerLabel()};
}

AxisEdges::AxisEdges(const GraphLayout& layout, Orientation axis) {
  const AxisEnds across = layout.EndsOf(Crossing(axis));
  // If the crossing axis runs from 200 to 20, the line is at 200 and Outward() is 1; when moved,
  // they are 20 and -1.
  const bool moved = axis == Orientation::Horizontal ? layout.seenFromBelow : layout.turnedRight;
  line = moved ? across.maximum : across.minimum;
  opposite = moved ? across.minimum : across.maximum;
}

}  // namespace kxchart
