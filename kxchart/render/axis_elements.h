#pragma once

#include "kxchart/render/layout.h"
#include "kxchart/render/tick_label_place.h"

namespace kxchart {

/// Adds the lines and labels of one axis, flat or projected as the graph is.
class AxisElements {
 public:
  AxisElements(const PaintContext& context, GraphAxis& axis) : context_(context), axis_(axis) {}

  /// Nothing for the style None. The key counts in a flat graph, the depths in a 3D one.
  void AddLineElement(Point3 from, Point3 to, LineStyle style, DepthKey key = kBackdropKey) const;
  void AddTickElement(Point3 from, Point3 to) const {
    AddLineElement(from, to, LineStyle::Solid, kFrontKey);
  }

  void AddLabel(const GraphPart& part, ValuePtr text, TextPlace place, int32_t z = 0) const;

  /// Whether the tick with this number, counted from 1, has a label.
  bool IsLabelled(int32_t tick) const { return (tick - 1) % TicksPerLabel() == 0; }

  /// The labels' room, where they lie on the side of `line` that has the sign of `outward`.
  TickLabelRoom LabelRoom(int32_t line, int32_t outward, int32_t band, double step) const;

 private:
  int32_t TicksPerLabel() const { return std::max(1, std::abs(axis_.settings.labelEveryN)); }

  const PaintContext& context_;
  GraphAxis& axis_;
};

/// The edge of the plot on which an axis lies, and the edge opposite.
struct AxisEdges {
  AxisEdges(const GraphLayout& layout, Orientation axis);

  int32_t line;
  int32_t opposite;

  /// What a step away from the plot adds to a position, starting at the line.
  int32_t Outward() const { return line > opposite ? 1 : -1; }
};

inline TickSide SideOfTicks(int32_t outward) {
  return outward > 0 ? TickSide::PlotAtSmallerPositions : TickSide::PlotAtLargerPositions;
}

inline bool IsShown(const GraphAxis& axis) { return axis.settings.primaryLine != LineStyle::None; }
inline bool HasFrame(const GraphAxis& axis) { return axis.settings.frameLine != LineStyle::None; }

/// The ticks and labels of the series axis, if the graph shows one.
void DrawSeriesAxis(const PaintContext& context);

}  // namespace kxchart
