#include "kxchart/graph/legend.h"

#include "kxchart/graph/graph.h"

namespace kxchart {

GraphLegend::GraphLegend(Graph& graph, const TextAttributes& texts, LegendPosition position)
    : AttributeHolder(graph.pool(), texts.colors()),
      position(position),
      texts(graph.pool(), texts),
      graph_(graph) {}

gdi::Size GraphLegend::MeasureEntries(DcPair dcs) {
  gdi::Size largest;
  if (position == LegendPosition::None) return largest;

  ExpressionGrid& grid = graph_.grid();
  const AxisKind listed = graph_.IsPie() ? AxisKind::Category : AxisKind::Series;
  for (int32_t entry = 1; entry <= graph_.CountOn(listed); ++entry) {
    grid.PutValuesOf(listed, entry);
    if (const ValuePtr text = grid.Evaluate(TextKind::Legend)) GrowToFit(largest, *text, dcs);
  }
  return largest;
}

}  // namespace kxchart
