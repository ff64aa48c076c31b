// How the cost of handling a graph's data grows with the number of categories.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/ratio.h"
#include "kxchart/bgr.h"
#include "kxcore/pool.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kSeriesCount = 20;

/// Category by category, in no order: each new one lands among the items of every series.
std::string Rows(int64_t categoryCount) {
  constexpr int64_t kStride = 7919;
  std::string rows;
  for (int64_t category = 0; category < categoryCount; ++category) {
    const std::string label = "C" + std::to_string(category * kStride % categoryCount);
    for (int series = 0; series < kSeriesCount; ++series) {
      rows +=
          "S" + std::to_string(series) + "\t" + label + "\t" + std::to_string(category) + "\r\n";
    }
  }
  return rows;
}

void ImportSortCopyAndSave(benchmark::State& state, int16_t order) {
  const std::string rows = Rows(state.range());
  const kxcore::Storage storage;
  const support::TempFolder folder;
  for (auto _ : state) {
    HGRAPH graph = BGR_CREATEGRAPH(nullptr, storage.Manager(), nullptr, 800, 600);
    BGR_SETCATEGORYSORT(graph, order);
    ImportRequest request{rows.c_str(), BGR_IMPORT_STRING, 1};
    const bool imported = BGR_IMPORT(graph, &request) == kSeriesCount * state.range();
    BGR_SETCATEGORYSORT(graph, BGR_SORT_DESCENDING);
    HGRAPH copy = BGR_COPYGRAPH(graph);
    const bool saved = BGR_SAVEAS(copy, folder.Path("data.txt").c_str(), BGR_FILE_TEXT, 0) == 0;
    BGR_DESTROYGRAPH(copy);
    BGR_DESTROYGRAPH(graph);
    if (!imported || !saved) state.SkipWithError("the data were not carried through");
  }
}

/// The larger size outgrows the processor's caches, so one run of it is at the mercy of other work.
void BothSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(200)->Arg(2000)->Repetitions(3);
}

BENCHMARK_CAPTURE(ImportSortCopyAndSave, Sorted, BGR_SORT_ASCENDING)->Apply(BothSizes);
BENCHMARK_CAPTURE(ImportSortCopyAndSave, Unsorted, BGR_SORT_NONE)->Apply(BothSizes);

bool ReportGrowth(const std::string& variant) {
  const std::string name = "ImportSortCopyAndSave/" + variant;
  return bench::Report({"import, sort, copy and save (" + variant + "): 2,000 categories / 200",
                        name + "/2000", name + "/200", 25});
}

const bool kReported = ReportGrowth("Sorted") && ReportGrowth("Unsorted");

}  // namespace
