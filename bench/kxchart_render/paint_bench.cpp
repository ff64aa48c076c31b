// What a paint costs against writing its picture, and how it grows with the data.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/ratio.h"
#include "kxchart/bgr.h"
#include "kxcore/pool.h"
#include "tests/support/canvas.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr gdi::Size kSize{800, 600};

class ShownGraph {
 public:
  // Fills the graph and then shows it once, so a timed Paint or Show always meets a graph that has
  // been displayed before.
  ShownGraph(int16_t type, int seriesCount, int categoryCount) {
    BGR_SETGRAPHTYPE(graph_, type);
    BGR_SETCATEGORYSORT(graph_, BGR_SORT_NONE);
    for (int s = 1; s <= seriesCount; ++s) {
      const int32_t series = BGR_CREATESERIES(graph_, ("Series " + std::to_string(s)).c_str(), 0);
      for (int category = 1; category <= categoryCount; ++category) {
        // The values run from 10 to 99 without being random: series 1, category 1 gives 138 % 90 =
        // 48, so 58. The first element is the x value, which only scatter graphs use.
        const double point[] = {1.0 * category, 10.0 + (category * 37 + s * 101) % 90};
        // A scatter graph takes x and y as two numbers. The other types take the y value and a
        // category label such as "C1".
        if (type == BGR_TYPE_SCATTER) {
          BGR_INSERTITEMDOUBLE(graph_, series, 0, point, 2);
        } else {
          BGR_INSERTITEM(graph_, series, 0, point[1], ("C" + std::to_string(category)).c_str());
        }
      }
    }
    Show();
  }
  ShownGraph(const ShownGraph&) = delete;
  ShownGraph& operator=(const ShownGraph&) = delete;
  // Runs before the members are destroyed, so the graph goes while the storage it was created from
  // still exists.
  ~ShownGraph() { BGR_DESTROYGRAPH(graph_); }

  void Paint() { BGR_UPDATEGRAPH(graph_, canvas_.dc()); }
  void Show() { BGR_SHOWGRAPH(graph_, canvas_.dc(), 0, 0, kSize.width, kSize.height); }
  HBITMAP picture() const { return canvas_.bitmap(); }

 private:
  // Must stay above the graph, whose initializer asks it for its manager.
  kxcore::Storage storage_;
  support::Canvas canvas_{kSize};
  HGRAPH graph_ = BGR_CREATEGRAPH(nullptr, storage_.Manager(), nullptr, kSize.width, kSize.height);
};

void Paint(benchmark::State& state, int16_t type, int seriesCount, int categoryCount) {
  ShownGraph graph(type, seriesCount, categoryCount);
  for (auto _ : state) graph.Paint();
}

void SavePng(benchmark::State& state) {
  // The constructor has already painted the picture, so the loop times only the encoding and
  // writing of it, to the same file each time.
  const ShownGraph graph(BGR_TYPE_COLUMN, 3, 12);
  const support::TempFolder folder;
  for (auto _ : state) gdi::SavePng(graph.picture(), folder.Path("graph.png"));
}

void ShowAgain(benchmark::State& state) {
  ShownGraph graph(BGR_TYPE_COLUMN, 3, 12);
  // Nothing changes between the calls, and place and size stay the same, so this is the cost of
  // showing a graph again as it was.
  for (auto _ : state) graph.Show();
}

void CopyPixels(benchmark::State& state) {
  const support::Canvas from(kSize);
  const support::Canvas to(kSize);
  for (auto _ : state) gdi::BitBlt(to.dc(), to.Area(), from.dc(), {});
}

BENCHMARK_CAPTURE(Paint, Columns, BGR_TYPE_COLUMN, 3, 12);
BENCHMARK(SavePng);
BENCHMARK(ShowAgain);
BENCHMARK(CopyPixels);

bool RegisterGrowth() {
  // Relies on the type constants being consecutive numbers: every value from the area graph to the
  // 3D line is registered.
  for (int16_t type = BGR_TYPE_AREA; type <= BGR_TYPE_LINE_3D; ++type) {
    const std::string name = "Type" + std::to_string(type);
    // Registered by call because the names are made in the loop. With 10 series, the two sizes
    // draw 2,000 and 20,000 points.
    benchmark::RegisterBenchmark((name + "/200").c_str(), Paint, type, 10, 200)->Iterations(10);
    benchmark::RegisterBenchmark((name + "/2000").c_str(), Paint, type, 10, 2000)->Iterations(2);
    bench::Report({"graph type " + std::to_string(type) + ": 2,000 categories / 200",
                   name + "/2000", name + "/200", 25});
  }
  return true;
}

// The operator && stops at the first false, so the growth benchmarks are registered only if both
// reports return true.
const bool kReported =
    bench::Report({"paint columns / save as PNG", "Paint/Columns", "SavePng", 1}) &&
    bench::Report({"show unchanged / copy the pixels", "ShowAgain", "CopyPixels", 1.5}) &&
    RegisterGrowth();

}  // namespace
