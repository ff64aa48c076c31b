// Taking SELECTs apart and writing them takes time in proportion to their length.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/ratio.h"
#include "kernel/format.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"

namespace {

/// `item` for each number below `count`.
std::string Repeated(std::string_view item, int64_t count) {
  std::string text;
  // Both placeholders of an item get the same number: "table%d t%d, " with a count of 2 gives
  // "table0 t0, table1 t1, ".
  for (int64_t i = 0; i < count; ++i) text += kernel::Format(item, i, i);
  return text;
}

void ParseSelect(benchmark::State& state) {
  const int64_t count = state.range(0);
  // Each repeated part ends in a comma or "and", so a fixed last item has to follow it. A count of
  // 1 gives: select t0.a, max(b0), c from table0 t0, last where (a0 <= 'x0') and c = 1.
  const std::string sql = "select " + Repeated("t%d.a, max(b%d), ", count) + "c from " +
                          Repeated("table%d t%d, ", count) + "last where " +
                          Repeated("(a%d <= 'x%d') and ", count) + "c = 1";
  const kxcore::Storage storage;
  DbiContext* context = DBI_DUMMYCONNECT(storage.Manager(), 0, "SQLite");
  // The context points into this string, which therefore must stay unchanged while the loop runs.
  context->parameter1.text = sql.c_str();
  context->parameter6.number = kDbiWhereClause;
  while (state.KeepRunning()) {
    context->parameter2.number = DBI_PARSEFROM(context);
    // The calls take their input from the context's parameters. The table list is kept aside
    // because the next step puts the column list in the same parameter.
    const DbiValue tables = context->parameter3 = context->result;
    context->parameter3.list = DBI_PARSECOLLIST(context);
    DBI_FREECOLBLKLIST(context);
    // With the columns freed, the table list goes back to where the freeing call looks for it. The
    // WHERE result below takes the same route.
    context->parameter3 = tables;
    DBI_FREEPREPLIST(context);
    DBI_PARSEWHERE(context);
    context->parameter3 = context->result;
    DBI_FREEWHERELIST(context);
  }
  DBI_TERMINATESQL(context);
}

void ConvertDescription(benchmark::State& state) {
  const int64_t count = state.range(0);
  const std::string description =
      "KXSELECT(" + Repeated("TABLE(NAME=a%d) TABLE(NAME=b%d) ", count) +
      Repeated("COLUMN(NAME=a%d.c%d) ", count) +
      Repeated(R"(JOIN(LEFT=a%d.k OP="=" RIGHT=b%d.k OUTER1=k) )", count) + ")";
  const kxcore::Storage storage;
  DbiContext* context = DBI_DUMMYCONNECT(storage.Manager(), 0, "SQLite");
  while (state.KeepRunning()) {
    // The SQL returned is freed on every pass, so the loop does not pile up memory.
    kxcore::Free(DBI_KXTOSQL(description.c_str(), storage.Manager(), 0, context));
    if (DBI_ERRORSQL(context)) state.SkipWithError(context->message);
  }
  DBI_TERMINATESQL(context);
}

BENCHMARK(ParseSelect)->Arg(500)->Arg(5000)->MinTime(0.2);
BENCHMARK(ConvertDescription)->Arg(500)->Arg(5000)->MinTime(0.2);

// Ten times the length costs about 10 times as much if the time is proportional and about 100
// times if it is quadratic; 25 lies between.
const bool kReported = bench::Report({"parsing a SELECT / one a tenth as long", "ParseSelect/5000",
                                      "ParseSelect/500", 25}) &&
                       bench::Report({"converting a description / one a tenth as long",
                                      "ConvertDescription/5000", "ConvertDescription/500", 25});

}  // namespace
