// What the last paint put where. Points are relative to the graph's corner.
#pragma once

#include <optional>

#include "kxchart/render/layout.h"

namespace kxchart {

struct Hit {
  PartKind clickedKind;
  PartKind painterKind;
  int32_t series = 0;  ///< Its present position, or 0.
  int32_t item = 0;
};

/// The topmost shape at the point, or else the axis in whose band it lies.
std::optional<Hit> FindClickedObject(const PaintContext& context, Point point);

/// Inverts the title, the legend, an axis or an axis title of the graph that the window shows at
/// `corner`. Pie labels are accepted and left as they are; false for any other part.
bool InvertPart(const PaintContext& context, HWND window, Point corner, PartKind kind);

}  // namespace kxchart
