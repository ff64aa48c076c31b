// Choosing round ends and steps for a date or time axis, and measuring along it.
#pragma once

#include <cstdint>

#include "kxchart/graph/date_time.h"

namespace kxchart {

struct DateTimeRange {
  DateTimeValue minimum;
  DateTimeValue maximum;
};

/// A step that gives about ten divisions at most. `type` is the data type of the axis.
DateTimeStep ChooseStep(const DateTimeRange& range, DataType type);

/// Moves the ends outwards to multiples of the step.
DateTimeRange AlignRange(DateTimeRange range, DateTimeStep step, DataType type);

int32_t CountDivisions(const DateTimeRange& range, DateTimeStep step);

/// Where the value lies, from 0 at the minimum to 1 at the maximum, measured so that steps of this
/// unit are evenly spaced.
double FractionOfRange(const DateTimeRange& range, const DateTimeValue& value, RoundToUnit unit);

}  // namespace kxchart
