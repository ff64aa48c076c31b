#pragma once

#include "kxchart/graph/codes.h"

namespace kxchart {

/// The settings that follow from a graph's type.
struct TypeTraits {
  GraphFamily family;
  int16_t is3D = 0;
  int16_t stacked = 0;
  int16_t has3DObjects = 0;
};

/// Null for an unknown type.
const TypeTraits* TraitsOf(GraphType type);

}  // namespace kxchart
