#pragma once

#include <chrono>
#include <cstdint>

#include "kernel/seam.h"

namespace kernel {

using Instant = std::chrono::system_clock::time_point;

/// The one source of time for the functions below.
extern Seam<Instant()> clockSeam;

/// A date and time in the user's time zone.
struct LocalTime {
  int year = 1970;
  int month = 1;  ///< 1 to 12.
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
};

LocalTime GetLocalTime();

/// The instant at which the local clock shows `time`.
Instant ToInstant(const LocalTime& time);

int64_t SecondsSinceEpoch();

/// Milliseconds from an arbitrary start; only differences mean anything.
uint32_t GetTickCount();

}  // namespace kernel
