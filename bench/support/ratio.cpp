/*
 * Gathers the ratios and times that a benchmark program registers, runs the benchmarks, and prints
 * each registered line from the measurements. Report() fills two lists, which have to be complete
 * before main() calls PrintRatios(). Meanwhile the reporter keeps a copy of every run it is
 * handed, and PrintRatios() looks these up by name through Cost(). The exit status tells whether
 * everything was measured; a value over its limit only marks its line.
 */
#include "bench/support/ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace bench {
namespace {

// A local static is built on first use, so Report() can run from the initializer of a global in
// another source file, whatever order those initializers take.
std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

std::vector<Time>& Times() {
  static std::vector<Time> times;
  return times;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(bool details) : details_(details) {}

  bool ReportContext(const Context& context) override {
    // Returning false would make the library skip the benchmarks, so without details this returns
    // true and prints nothing.
    return !details_ || ConsoleReporter::ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    runs_.insert(runs_.end(), runs.begin(), runs.end());
    if (details_) ConsoleReporter::ReportRuns(runs);
  }

  /// Returns whether every ratio could be measured.
  bool PrintRatios() const {
    bool complete = true;
    for (const Ratio& ratio : Ratios()) {
      const std::optional<double> subject = Cost(ratio.subject, ratio.counter);
      const std::optional<double> yardstick = Cost(ratio.yardstick, ratio.counter);
      if (!subject || !yardstick) {
        std::printf("  %-68s not measured\n", ratio.description.c_str());
        complete = false;
        continue;
      }
      // Subject 3.0 over yardstick 2.0 gives 1.5, which is marked OVER for a limit of 1.2 but not
      // for 1.5 itself.
      const double value = *subject / *yardstick;
      std::printf("  %-68s %7.3f  (limit %g)%s\n", ratio.description.c_str(), value, ratio.limit,
                  value > ratio.limit ? "  OVER" : "");
    }
    for (const Time& time : Times()) {
      const std::optional<double> seconds = Cost(time.subject, "");
      if (!seconds) {
        std::printf("  %-68s not measured\n", time.description.c_str());
        complete = false;
        continue;
      }
      constexpr double kMillisecondsPerSecond = 1000;
      const double milliseconds = *seconds * kMillisecondsPerSecond;
      std::printf("  %-68s %7.3f ms  (limit %g ms)%s\n", time.description.c_str(), milliseconds,
                  time.limitMilliseconds, milliseconds > time.limitMilliseconds ? "  OVER" : "");
    }
    return complete;
  }

 private:
  static double Seconds(const Run& run) {
    const bool wallClock = run.run_name.time_type.find("real") != std::string::npos ||
                           run.run_name.time_type.find("manual") != std::string::npos;
    // The accumulated time covers all iterations: 0.5 s over 1000 iterations is 0.0005 s, printed
    // as 0.500 ms.
    return (wallClock ? run.real_accumulated_time : run.cpu_accumulated_time) /
           static_cast<double>(run.iterations);
  }

  /// The least cost among the repetitions of a benchmark, since noise only ever adds.
  std::optional<double> Cost(const std::string& name, const std::string& counter) const {
    std::optional<double> least;
    for (const Run& run : runs_) {
      const benchmark::BenchmarkName& id = run.run_name;
      // Aggregates such as the mean are no single measurement, and a failed run has no usable one.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // Function "Layout" with args "10" matches "Layout/10"; without args the bare function name
      // has to match.
      if (name != (id.args.empty() ? id.function_name : id.function_name + "/" + id.args)) continue;
      // A matching run must carry the named counter, since at() throws for a missing one.
      const double cost = counter.empty() ? Seconds(run) : run.counters.at(counter).value;
      least = std::min(cost, least.value_or(cost));
    }
    return least;
  }

  bool details_;
  std::vector<Run> runs_;
};

}  // namespace

bool Report(Ratio ratio) {
  Ratios().push_back(std::move(ratio));
  return true;
}

bool Report(Time time) {
  Times().push_back(std::move(time));
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  // Set before any benchmark runs, and over any value in the environment, so that Qt needs no
  // display.
  setenv("QT_QPA_PLATFORM", "offscreen", /*replace=*/1);
  benchmark::Initialize(&argc, argv);
  // Initialize() has removed the library's own flags from argv by now, so --details has to be the
  // first word left.
  bench::RatioReporter reporter(argc > 1 && std::string_view(argv[1]) == "--details");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.PrintRatios() ? EXIT_SUCCESS : EXIT_FAILURE;
}
