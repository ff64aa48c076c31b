// A pipeline definition from outside: read into a pipeline, written back, and run from a SQLite
// source of a few employees into a fresh SQLite destination. Every pool block of a pipeline must be
// freed when it is closed.
//
// Input: one byte of options (kLongTextBit: read as a long text; kRunBit: run it too), then the
// definition.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxdata/pipeline.h"
#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/temp_folder.h"
#include "user/window.h"

namespace {

constexpr int kLongTextBit = 1;
constexpr int kRunBit = 2;

/// Names with an apostrophe and UTF-8 bytes, pay with nulls, dates and one long note.
constexpr char kMakeEmployees[] =
    "create table emp(id integer primary key, name varchar(20), pay decimal(10,2), hired date,"
    "                 note text);"
    "with recursive n(i) as (select 1 union all select i + 1 from n limit 12) insert into emp "
    "select i, iif(i % 7, 'O''Brien ' || i, null), iif(i % 5, i * 12.25 - 50, null),"
    "       iif(i % 3, date('1989-12-25', i || ' days'), null),"
    "       case i when 3 then printf('%.3000c', 'x') when 4 then '' else 'Zo\xC3\xAB ' || i end"
    "  from n";

class Databases {
 public:
  Databases() {
    sqlite3* database = nullptr;
    sqlite3_open(sourceFile_.c_str(), &database);
    sqlite3_exec(database, kMakeEmployees, nullptr, nullptr, nullptr);
    sqlite3_close(database);
    source_ = Connect(sourceFile_, "");
  }
  Databases(const Databases&) = delete;
  Databases& operator=(const Databases&) = delete;
  ~Databases() { DBI_DISCONNECT(source_); }

  DbiContext* source() const { return source_; }
  StorageManager storage() const { return storage_.Manager(); }

  /// An empty database, connected.
  DbiContext* NewDestination() {
    std::filesystem::remove(destinationFile_);
    return Connect(destinationFile_, "Create=1");
  }

 private:
  DbiContext* Connect(const std::string& file, const char* dbParm) const {
    const DbiConnectInfo info{.dbmsName = "SQLite",
                              .connectString1 = file.c_str(),
                              .dbParm = dbParm,
                              .storage = storage_.Manager()};
    DbiContext* connection = DBI_DIALOGCONNECT(&info, 0);
    if (connection == nullptr) {
      std::fputs("No SQLite connection\n", stderr);
      std::abort();
    }
    return connection;
  }

  support::TempFolder folder_;
  std::string sourceFile_ = folder_.Path("source.db");
  std::string destinationFile_ = folder_.Path("destination.db");
  kxcore::Storage storage_;
  DbiContext* source_;
};

Databases& Connections() {
  static Databases databases;
  return databases;
}

// Writes back a definition just read. Its names are split and the destination's types matched
// against its DBMS first; without that a name or type is missing and nothing is written.
void WriteBack(DPINFO* pipe) {
  DbiContext* destination = pipe->destination;
  if (destination->typeList == nullptr) {
    destination->request = DbiRequest::TypeList;
    DBI_DATABASEINFO(destination);
    destination->typeList = destination->result.list;
  }
  PDP_ADJUSTNAMES(pipe, pipe->source, pipe->sourceTable);
  PDP_ADJUSTNAMES(pipe, destination, pipe->destinationTable);
  PDP_ADJUSTTYPES(pipe, destination->typeList, pipe->destinationTable, false);
  kxcore::Free(DP_BLOCKSTOTEXT(pipe));
}

void Use(DPINFO* pipe, const std::string& definition, int options) {
  if (DP_TEXTTOBLOCKS(pipe, definition.c_str(), (options & kLongTextBit) != 0) == kDpSuccess) {
    WriteBack(pipe);
  }
  if ((options & kRunBit) == 0) return;
  // No values at all, so that a run never asks the user for them.
  DpArgValues noValues{};
  pipe->argumentValues = &noValues;
  pipe->gridStyle = user::WS_POPUP;
  DP_RTRUNPIPE(pipe, definition.c_str());
  DP_GFCLOSEERROR(pipe);
  pipe->argumentValues = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const int options = input.Below(256);
  const std::string definition(input.Rest());

  Databases& databases = Connections();
  const kxcore::PoolUsage before = kxcore::TotalUsage(databases.storage());
  DpOwner owner{.storage = databases.storage()};
  DPINFO* pipe = DP_RTCREATEPIPE(&owner, nullptr);
  if (pipe == nullptr) return 0;
  pipe->source = databases.source();
  DbiContext* destination = pipe->destination = databases.NewDestination();
  Use(pipe, definition, options);
  DP_RTCLOSEPIPE(pipe);
  DBI_DISCONNECT(destination);
  kxcore::Free(pipe);
  if (kxcore::TotalUsage(databases.storage()).blocks > before.blocks) {
    std::fputs("Pool blocks were left behind\n", stderr);
    std::abort();
  }
  return 0;
}
