#pragma once

#include "kxchart/graph/graph.h"

namespace kxchart {

/// Scales each axis that the graph shows to the range of its data.
void ScaleAxes(Graph& graph);

/// Lets the automatically sized tick labels of a 3D graph follow the view's scale part of the way.
void ScaleAxisFonts(Graph& graph, double viewScale);

}  // namespace kxchart
