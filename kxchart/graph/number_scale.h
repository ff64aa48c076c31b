// Choosing round ends and steps for a number axis. All of them are in scale space.
#pragma once

#include <cstdint>

#include "kxchart/graph/codes.h"

namespace kxchart {

/// A logarithmic axis is evenly divided in the logarithms of its values, where those of 0 and below
/// count as 0. That is its scale space; a linear axis's is that of its values.
double ToScale(ScaleType type, double value);
double FromScale(ScaleType type, double scaled);

struct NumberScale {
  double low = 0.0;
  double high = 0.0;
  double step = 0.0;  ///< Between major ticks; 0 when there can be none.
  int32_t divisions = 0;
};

/// Divides a range that is given. `divisions` above 0 is the caller's choice.
NumberScale DivideRange(double low, double high, ScaleType type, int16_t divisions);

/// Widens the range of the data to hold 0 and to end at multiples of a unit, which is `roundTo`
/// when that is above 0; then divides it so that 0 falls on a tick.
NumberScale ScaleToData(double low, double high, ScaleType type, int16_t divisions, double roundTo);

}  // namespace kxchart
