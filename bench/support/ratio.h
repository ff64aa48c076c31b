#pragma once

#include <string>

namespace bench {

/// One line of a benchmark program's report: the cost of `subject` over that of `yardstick`.
struct Ratio {
  std::string description;
  std::string subject;    ///< A benchmark's name with its arguments, such as "Layout/10".
  std::string yardstick;  ///< Likewise.
  double limit = 0;       ///< The most that the ratio is meant to be.
  /// A user counter to compare. When empty, time is compared: the reported time of a benchmark
  /// that uses real or manual time, else its CPU time.
  std::string counter;
};

/// Adds a ratio to the report, which main() prints after running the benchmarks:
///
///     const bool kReported = bench::Report({"add / decimal128", "Add", "AddDecimal128", 1.0});
///
/// With --details the program prints the measurements themselves too.
bool Report(Ratio ratio);

/// One line of the report that gives a benchmark's own time, for a cost that has no yardstick.
struct Time {
  std::string description;
  std::string subject;
  double limitMilliseconds = 0;  ///< The most that the time is meant to be.
};

/// Adds a time to the report, printed after the ratios in milliseconds, the least of the runs.
bool Report(Time time);

}  // namespace bench
