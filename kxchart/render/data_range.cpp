/*
 * Finds the lowest and highest data for each axis and passes them to the axis's AutoScale. Stacked
 * graphs need the sums of each category, other graphs the extremes of single values; a scatter
 * graph treats its category axis as a second value axis. ScaleAxisFonts is independent of this and
 * adjusts the tick labels of 3D graphs.
 */
#include "kxchart/render/data_range.h"

#include <algorithm>

namespace kxchart {
namespace {

using Statistic = const GraphValue* (GraphSeries::*)() const;

/// The statistics of a series that bound one of its two coordinates.
struct Bounds {
  // Pointers to member functions let the same code scale values and x coordinates.
  Statistic smallest;
  Statistic smallestNonNegative;
  Statistic largest;
};

constexpr Bounds kValueBounds{&GraphSeries::MinValue, &GraphSeries::MinNonNegativeValue,
                              &GraphSeries::MaxValue};
constexpr Bounds kXBounds{&GraphSeries::MinXValue, &GraphSeries::MinNonNegativeXValue,
                          &GraphSeries::MaxXValue};

constexpr int kSmaller = -1;
constexpr int kLarger = 1;

/// The first of the series' values that no other exceeds in that direction, or null.
const GraphValue* Extreme(const Graph& graph, Statistic statistic, int direction) {
  const GraphValue* extreme = nullptr;
  for (const GraphSeries* series : graph.series()) {
    const GraphValue* value = (series->*statistic)();
    // Equal values don't replace the one found first: of 3, 7 and 7, the larger direction returns
    // the first 7. Series without a value are passed over.
    if (value != nullptr && (extreme == nullptr || value->Compare(*extreme) == direction)) {
      extreme = value;
    }
  }
  return extreme;
}

void ScaleToItems(const Graph& graph, GraphAxis& axis, const Bounds& bounds) {
  const bool linear = axis.settings.scaleType == ScaleType::Linear;
  // A scale that isn't linear takes its lower bound from the values that are not negative, so
  // series minima of -5 and 2 don't pull it below zero.
  axis.AutoScale(Extreme(graph, linear ? bounds.smallest : bounds.smallestNonNegative, kSmaller),
                 Extreme(graph, bounds.largest, kLarger));
}

/// In each category the positive values make one stack and the negative ones another.
void ScaleToStacks(Graph& graph) {
  // Starting both at 0 keeps zero, where the stacks begin, within the bounds. A category with 3, 4
  // and -2 gives 7 above and -2 below.
  double lowest = 0;
  double highest = 0;
  for (int32_t category = graph.MaxItemCount(); category >= 1; --category) {
    double below = 0;
    double above = 0;
    for (const GraphSeries* series : graph.series()) {
      const double value = series->ValueNumber(category);
      if (value < 0) below += value;
      if (value > 0) above += value;
    }
    lowest = std::min(lowest, below);
    highest = std::max(highest, above);
  }
  // Both values are temporaries that last until the end of this statement, long enough for the
  // call.
  graph.valueAxis().AutoScale(GraphValue::CreateNumber(graph.graphTexts(), lowest).get(),
                              GraphValue::CreateNumber(graph.graphTexts(), highest).get());
}

const GraphValue* SeriesName(const Graph& graph, int32_t position) {
  // A graph without series has no name to offer, and null is passed on for both ends.
  const GraphSeries* series = graph.SeriesAt(position);
  return series == nullptr ? nullptr : &series->label();
}

}  // namespace

void ScaleAxes(Graph& graph) {
  if (graph.IsStacked()) {
    ScaleToStacks(graph);
  } else {
    ScaleToItems(graph, graph.valueAxis(), kValueBounds);
  }

  if (graph.IsScatter()) {
    ScaleToItems(graph, graph.categoryAxis(), kXBounds);
  } else {
    const GraphCategoryList& categories = graph.categories();
    // Categories count from 1, so these are the first and the last.
    graph.categoryAxis().AutoScale(categories.GetAt(1), categories.GetAt(categories.Count()));
  }

  if (graph.Is3D()) {
    graph.seriesAxis().AutoScale(SeriesName(graph, 1), SeriesName(graph, graph.SeriesCount()));
  }
}

void ScaleAxisFonts(Graph& graph, double viewScale) {
  if (!graph.Is3D()) return;
  for (GraphAxis* axis : {&graph.seriesAxis(), &graph.categoryAxis(), &graph.valueAxis()}) {
    // A third of the change in scale reaches the font: a view scale of 4 gives a factor of 2, and
    // 1 leaves the height as it is.
    axis->ScaleValueFontHeight((viewScale + 2) / 3);
  }
}

}  // namespace kxchart
