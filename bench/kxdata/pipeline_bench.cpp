// Copies a table of four columns between two files in one transaction: against a loop of bound
// inserts written by hand, and, for a table with a key, against SQLite's own INSERT ... SELECT.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/ratio.h"
#include "kernel/format.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxdata/pipeline.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int64_t kManyRows = 1'000'000;
constexpr int64_t kFewRows = 100'000;
constexpr int64_t kKeyedRows = 500'000;

constexpr char kTable[] =
    "CREATE TABLE emp(id integer, name varchar(20), pay decimal(10,2), hired date)";
constexpr char kColumns[] = R"text(
  COLUMN(type=long,name="id",dbtype="integer",nulls_allowed=yes)
  COLUMN(type=varchar,name="name",dbtype="varchar(20)",nulls_allowed=yes)
  COLUMN(type=decimal,name="pay",dbtype="decimal(10,2)",nulls_allowed=yes)
  COLUMN(type=date,name="hired",dbtype="date",nulls_allowed=yes))text";

// In SQLite an "integer primary key" is the row's own number in the B-tree, so the key needs no
// separate index. The source rows are made in ascending order of it.
constexpr char kKeyedTable[] =
    "CREATE TABLE big(id integer primary key, n varchar(20), p double, d varchar(10))";
constexpr char kKeyedColumns[] = R"text(
  COLUMN(type=long,name="id",dbtype="integer",key=yes,nulls_allowed=no)
  COLUMN(type=varchar,name="n",dbtype="varchar(20)",nulls_allowed=yes)
  COLUMN(type=double,name="p",dbtype="double",nulls_allowed=yes)
  COLUMN(type=varchar,name="d",dbtype="varchar(10)",nulls_allowed=yes))text";

// Made on first use and kept until the process ends, so a source file built for one benchmark can
// serve the others.
const support::TempFolder& Folder() {
  static const support::TempFolder folder;
  return folder;
}

// NOMUTEX drops SQLite's lock on the connection, so a connection may be used by only one thread at
// a time. A file that does not exist is created.
sqlite3* Open(const std::string& path) {
  sqlite3* database = nullptr;
  sqlite3_open_v2(path.c_str(), &database,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  return database;
}

void Execute(sqlite3* database, const std::string& sql) {
  // A failed statement would leave a time for work that was not done, so the whole program stops.
  if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

/// A file of `rows` rows of the table that `create` makes, made once.
std::string SourceFile(const char* create, const char* table, int64_t rows) {
  // The name holds table and row count, as in emp1000000.db, so each combination gets its own
  // file.
  const std::string name = kernel::Format("%s%d.db", table, rows);
  if (!Folder().Has(name)) {
    sqlite3* database = Open(Folder().Path(name));
    Execute(database, create);
    // LIMIT is what ends the recursion. Row 1 is 'Employee 1', 37 / 100.0 = 0.37 and 1990-01-02.
    // Pay stays below 9,000 and the dates repeat after 9,000 rows. Dividing by 100.0 keeps the
    // fraction that an integer division would drop, and each doubled percent sign becomes one in
    // the SQL.
    Execute(database,
            kernel::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT "
                           "%d) INSERT INTO %s SELECT i, 'Employee ' || i, (i * 37 %% 900000) / "
                           "100.0, date('1990-01-01', (i %% 9000) || ' days') FROM n",
                           rows, table));
    sqlite3_close(database);
  }
  return Folder().Path(name);
}

std::string SourceFile(int64_t rows) { return SourceFile(kTable, "emp", rows); }
std::string KeyedSourceFile() { return SourceFile(kKeyedTable, "big", kKeyedRows); }

// Every copy starts without a destination file, so its CREATE TABLE cannot meet the table of an
// earlier run.
std::string FreshDestination() {
  std::filesystem::remove(Folder().Path("copy.db"));
  return Folder().Path("copy.db");
}

void CopyByHand(const std::string& sourceFile) {
  sqlite3* source = Open(sourceFile);
  sqlite3* destination = Open(FreshDestination());
  Execute(destination, kTable);
  // Without an open transaction SQLite would commit after each insert, and the time would be
  // mostly that of the commits.
  Execute(destination, "BEGIN");
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(source, "SELECT * FROM emp", -1, &select, nullptr);
  sqlite3_prepare_v2(destination, "INSERT INTO emp VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
  // Result columns count from 0 and parameters from 1, hence the added one. The text is fetched
  // before its length, because sqlite3_column_bytes then gives the length of that UTF-8 form.
  const auto copyText = [&](int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
    // SQLITE_STATIC makes SQLite use the text where it is. The pointer holds until the select is
    // stepped again, and the insert has run by then.
    sqlite3_bind_text(insert, column + 1, text, sqlite3_column_bytes(select, column),
                      SQLITE_STATIC);
  };
  while (sqlite3_step(select) == SQLITE_ROW) {
    sqlite3_bind_int64(insert, 1, sqlite3_column_int64(select, 0));
    copyText(1);
    sqlite3_bind_double(insert, 3, sqlite3_column_double(select, 2));
    copyText(3);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    // A statement must be reset before it can take new values and run again.
    sqlite3_reset(insert);
  }
  Execute(destination, "COMMIT");
  // Statements go first, since sqlite3_close refuses to close a connection that still has some.
  for (sqlite3_stmt* statement : {select, insert}) sqlite3_finalize(statement);
  for (sqlite3* database : {source, destination}) sqlite3_close(database);
}

/// The rows move inside SQLite, from one B-tree to the other.
void CopyBySql(const std::string& sourceFile) {
  sqlite3* destination = Open(FreshDestination());
  // The destination is the main database and the source is attached as s. A table name without a
  // prefix therefore means the destination's.
  Execute(destination, kernel::Format("ATTACH '%s' AS s", sourceFile));
  Execute(destination, kKeyedTable);
  // A single statement is a transaction by itself, so no BEGIN is needed here.
  Execute(destination, "INSERT INTO big SELECT id, n, p, d FROM s.big");
  sqlite3_close(destination);
}

/// A run of the pipeline that must copy every row.
void CopyByPipeline(const std::string& sourceFile, const std::string& definition, int64_t rows) {
  const kxcore::Storage storage;
  const auto connect = [&](const std::string& path) {
    DbiContext* context = DBI_LOGIN(storage.Manager(), "SQLite", "", "", "", "Create=1");
    DBI_CONNECT(context, path.c_str(), nullptr, nullptr, nullptr);
    return context;
  };
  DpOwner owner{.storage = storage.Manager()};
  DPINFO* pipe = DP_RTCREATEPIPE(&owner, nullptr);
  // The contexts are also kept in local variables, so that they can be disconnected after the pipe
  // is closed without reading from it.
  DbiContext* source = pipe->source = connect(sourceFile);
  DbiContext* destination = pipe->destination = connect(FreshDestination());
  if (DP_RTRUNPIPE(pipe, definition.c_str()) != kDpSuccess) std::abort();
  // The counts belong to the pipe's status and must be read before the pipe is closed.
  if (pipe->status->rowsWritten != rows || pipe->status->errorRows != 0) std::abort();
  DP_RTCLOSEPIPE(pipe);
  DBI_DISCONNECT(source);
  DBI_DISCONNECT(destination);
}

void CopyByPipeline(const std::string& sourceFile, int64_t rows) {
  // The same column list describes source and destination, so the rows keep their layout on the
  // way.
  CopyByPipeline(sourceFile,
                 kernel::Format(R"(PIPELINE(type=create,commit=0) SOURCE(name="emp",%s)
                                   RETRIEVE(statement="SELECT * FROM emp") DESTINATION(%s))",
                                kColumns, kColumns),
                 rows);
}

void ByHand(benchmark::State& state) {
  // Fetched before the loop, so the time of building the file is not measured. The other
  // benchmarks here do the same.
  const std::string source = SourceFile(kManyRows);
  while (state.KeepRunning()) CopyByHand(source);
}

void ByPipeline(benchmark::State& state) {
  const std::string source = SourceFile(kManyRows);
  while (state.KeepRunning()) CopyByPipeline(source, kManyRows);
}

void ByInsertSelect(benchmark::State& state) {
  const std::string source = KeyedSourceFile();
  while (state.KeepRunning()) CopyBySql(source);
}

void KeyedByPipeline(benchmark::State& state) {
  const std::string source = KeyedSourceFile();
  const std::string definition =
      kernel::Format(R"(PIPELINE(type=create,commit=0,keyname="big_x") SOURCE(name="big",%s)
                        RETRIEVE(statement="SELECT * FROM big") DESTINATION(%s))",
                     kKeyedColumns, kKeyedColumns);
  while (state.KeepRunning()) CopyByPipeline(source, definition, kKeyedRows);
}

/// Each copy runs in a process of its own, whose peak is then its own too.
void PeakMemory(benchmark::State& state) {
  // Built in the parent, so that generating the rows does not count towards the child's peak.
  const std::string source = SourceFile(state.range(0));
  while (state.KeepRunning()) {
    const pid_t child = fork();
    if (child == 0) {
      CopyByPipeline(source, state.range(0));
      // Leaves without running the destructors of static objects. A normal exit would let the
      // child clean up the temporary folder that the parent is still using.
      _exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would give the largest of all
    // children so far. A status other than zero also covers a child ended by the abort in the
    // copy.
    if (wait4(child, &status, 0, &usage) != child || status != 0) {
      state.SkipWithError("copy failed");
    }
    // Linux gives this figure in kilobytes.
    state.counters["kilobytes"] = static_cast<double>(usage.ru_maxrss);
  }
}

BENCHMARK(PeakMemory)->Arg(kManyRows)->Arg(kFewRows)->Iterations(1);
BENCHMARK(ByHand)->Iterations(1)->Repetitions(5);
BENCHMARK(ByPipeline)->Iterations(1)->Repetitions(5);
BENCHMARK(ByInsertSelect)->Iterations(1)->Repetitions(5);
BENCHMARK(KeyedByPipeline)->Iterations(1)->Repetitions(5);

// The names are those of the benchmarks above, with the argument where there is one. For the peak
// memory, ten times the rows with a ratio near 1 means that memory does not grow with the table.
const bool kReported = bench::Report({"pipeline of 1,000,000 rows / hand-written loop",
                                      "ByPipeline", "ByHand", 1.5}) &&
                       bench::Report({"pipeline of 500,000 rows with a key / INSERT ... SELECT",
                                      "KeyedByPipeline", "ByInsertSelect", 3.0}) &&
                       bench::Report({"peak memory of 1,000,000 rows / of 100,000",
                                      "PeakMemory/1000000", "PeakMemory/100000", 1.1, "kilobytes"});

}  // namespace
