// Copies a table from one SQLite file to another with the data pipeline, in one transaction.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "examples/command_line/command_line.h"
#include "kernel/standard_output.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxdata/pipeline.h"
#include "window_part/window_part.h"

namespace {

constexpr char kUsage[] =
    "Usage: copy_table [-h] [--] SOURCE.db DEST.db TABLE [create|replace|refresh|append|update]\n"
    "Copies TABLE from the SQLite file SOURCE.db into DEST.db, which is made when missing, in one\n"
    "transaction. Only when every row was written does it exit with 0.\n"
    "  create      makes the table, which must not be in DEST.db yet (the default)\n"
    "  replace     drops the table from DEST.db when it is there, and makes it anew\n"
    "  refresh     deletes the rows of the table in DEST.db first\n"
    "  append      adds the rows to the table in DEST.db\n"
    "  update      updates the rows whose key is in the table in DEST.db, and adds the others\n"
    "  --          ends the options, so that a file name may begin with -\n"
    "  -h, --help  prints this text\n";

// In the order of DpType.
constexpr std::string_view kModes[] = {"create", "replace", "refresh", "append", "update"};

constexpr int32_t kErrorLimit = 100;

using Connection = std::unique_ptr<DbiContext, decltype(&DBI_DISCONNECT)>;
using Pipeline = std::unique_ptr<DPINFO, decltype(&DP_RTCLOSEPIPE)>;

Connection Connect(StorageManager storage, const char* path, const char* dbParm) {
  Connection connection(DBI_LOGIN(storage, "SQLite", nullptr, nullptr, nullptr, dbParm),
                        DBI_DISCONNECT);
  if (!connection) throw std::bad_alloc();
  DBI_CONNECT(connection.get(), path, nullptr, nullptr, nullptr);
  if (DBI_ERRORSQL(connection.get())) throw std::runtime_error(connection->message);
  return connection;
}

std::string Delimited(DbiContext* connection, const std::string& name) {
  std::string buffer(2 * name.size() + 3, '\0');
  DBI_DELIMITRESERVEDWORD(connection, name.c_str(), buffer.data());
  buffer.resize(buffer.find('\0'));
  return buffer.empty() ? name : buffer;
}

std::string WhyItFailed(const DPINFO& pipe) {
  if (pipe.state == kDpStatePipeline && pipe.result == kDpColumnMismatch) {
    return "the table has a column that cannot be copied, such as a blob";
  }
  if (pipe.message) return pipe.message;
  switch (pipe.result) {
    case kDpTableExists: return "the destination table exists already";
    case kDpTableMissing: return "the destination table does not exist";
    case kDpNoTableSyntax: return "the table's name is too long, or its key has too many columns";
    case kDpKeyMissing: return "an update needs a source table with a unique key";
    default: return "the pipeline ended with result " + std::to_string(pipe.result);
  }
}

/// Describes the table twice: as the source, and as a destination of the same shape.
void DescribeTables(DPINFO& pipe, const std::string& table) {
  const std::string name = Delimited(pipe.source, table);
  const std::string select = "SELECT * FROM " + name;
  pipe.sourceTable = DP_GENSQLDATA(&pipe, select.c_str(), nullptr);
  pipe.destinationTable = DP_GENSQLDATA(&pipe, select.c_str(), nullptr);
  if (!pipe.sourceTable || !pipe.destinationTable) throw std::runtime_error(WhyItFailed(pipe));

  // A definition takes names apart at their periods unless they are delimited.
  DPTABLE& copy = *pipe.destinationTable;
  DP_PARSETNAME(&pipe, &copy, pipe.source, name.c_str(), '"');
  for (int i = 0; i < copy.columnCount; ++i) {
    DpColumn& column = copy.columns[i];
    DP_PARSECNAME(&pipe, &column, Delimited(pipe.source, column.name).c_str(), '"');
  }
  PDP_ADJUSTTYPES(&pipe, pipe.source->typeList, &copy, /*withLength=*/false);
}

/// SQLite lets rows share a key that holds a null. An update would write them over each other.
void RequireDistinctKeys(const DPINFO& pipe) {
  std::string keys;
  const DPTABLE& copy = *pipe.destinationTable;
  for (int i = 0; i < copy.columnCount; ++i) {
    if (copy.columns[i].flags & kDpKeyColumn) keys.append(",").append(copy.columns[i].name);
  }
  if (keys.empty()) return;
  const std::string shared = std::string(pipe.sourceTable->retrieveStatement) + " GROUP BY " +
                             keys.substr(1) + " HAVING count(*) > 1";
  DBI_PREPARE(pipe.source, shared.c_str(), 0);
  if (!DBI_ERRORSQL(pipe.source)) DBI_EXECUTE(pipe.source, /*bind=*/false);
  if (!DBI_ERRORSQL(pipe.source)) DBI_FETCHNEXT(pipe.source);
  if (DBI_ERRORSQL(pipe.source)) throw std::runtime_error(pipe.source->message);
  if (pipe.source->errorCode != kDbiEndOfData) {
    throw std::runtime_error("an update cannot tell apart rows with equal keys, such as nulls");
  }
}

/// What the callback learns of a run.
struct Progress {
  bool showsRows = false;
  bool started = false;  ///< The transfer began; before it, a run fails without touching a row.
};

void FollowProgress(DpStatus* status, void* userValue) {
  constexpr uint32_t kRowsPerUpdate = 10'000;
  Progress& progress = *static_cast<Progress*>(userValue);
  if (status->event == kDpEventStart) progress.started = true;
  if (!progress.showsRows) return;
  if (status->event == kDpEventEnd) {
    std::fputs("\r\033[K", stderr);
  } else if (status->detail == kDpDetailBlockWritten && status->rowsWritten % kRowsPerUpdate == 0) {
    std::fprintf(stderr, "\r%u rows", status->rowsWritten);
  }
}

/// Prints the counts of a copy that began, and throws unless every row was written.
void RunAndReport(DPINFO& pipe, const char* definition) {
  Progress& progress = *static_cast<Progress*>(pipe.userValue);
  const int32_t result = DP_RTRUNPIPE(&pipe, definition);
  const DpStatus& status = *pipe.status;
  if (progress.started) {
    const uint32_t kept = result == kDpSuccess ? status.rowsWritten - status.errorRows : 0;
    std::printf("%u read, %u written, %u in error\n", status.rowsRead, kept, status.errorRows);
    kernel::FlushStandardOutput();
  }

  std::string why = result == kDpSuccess ? "" : WhyItFailed(pipe);
  if (status.errorRows > 0) {
    why += why.empty() ? "" : " ";
    // The error grid is a window, so the part of the layer that shows windows is loaded by now.
    const window_part::Operations& windows = window_part::Load();
    why += "The first rejected row: " + windows.GetCellText(status.errorWindow, 1, 1).value;
    DP_GFCLOSEERROR(&pipe);
  }
  if (!why.empty()) throw std::runtime_error(why);
}

void CopyTable(const char* sourcePath, const char* destinationPath, const char* table,
               DpType type) {
  std::error_code missing;
  if (std::filesystem::equivalent(sourcePath, destinationPath, missing)) {
    throw std::runtime_error("a table cannot be copied onto itself");
  }
  const kxcore::Storage storage;
  DpOwner owner{.storage = storage.Manager()};
  const Pipeline pipe(DP_RTCREATEPIPE(&owner, FollowProgress), DP_RTCLOSEPIPE);
  if (!pipe) throw std::bad_alloc();
  Progress progress{.showsRows = isatty(STDERR_FILENO) != 0};
  pipe->userValue = &progress;

  const Connection source = Connect(owner.storage, sourcePath, nullptr);
  pipe->source = source.get();
  DescribeTables(*pipe, table);
  if (type == kDpUpdate) RequireDistinctKeys(*pipe);

  const Connection destination = Connect(owner.storage, destinationPath, "Create=1");
  pipe->destination = destination.get();
  pipe->type = type;
  pipe->commitInterval = 0;
  pipe->errorLimit = kErrorLimit;
  const char* definition = DP_BLOCKSTOTEXT(pipe.get());
  if (!definition) throw std::runtime_error("the table cannot be described to the pipeline");
  RunAndReport(*pipe, definition);
}

/// What is wrong with the operands, if anything.
std::string WhatIsWrongWith(std::span<const char* const> operands) {
  if (operands.size() < 3) return "SOURCE.db, DEST.db and TABLE are needed";
  if (operands.size() > 4) return std::string("one mode at most, not also ") + operands[4];
  if (operands.size() == 4 && std::ranges::find(kModes, operands[3]) == std::end(kModes)) {
    return std::string("unknown mode ") + operands[3];
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  kernel::CheckStandardOutputAtExit("copy_table");
  command_line::Arguments arguments = command_line::ReadArguments(std::span(argv, argc).subspan(1));
  if (arguments.wrong.empty() && !arguments.help) {
    arguments.wrong = WhatIsWrongWith(arguments.operands);
  }
  if (!arguments.wrong.empty()) {
    return command_line::RefuseArguments("copy_table", arguments.wrong, kUsage);
  }
  if (arguments.help) return command_line::ShowUsage(kUsage);
  const std::vector<const char*>& operands = arguments.operands;
  const char* sourcePath = operands[0];
  const char* destinationPath = operands[1];
  // A missing destination is made; one that is there must be readable.
  std::error_code ignored;
  if (!command_line::CheckReadable(sourcePath) ||
      (std::filesystem::exists(destinationPath, ignored) &&
       !command_line::CheckReadable(destinationPath))) {
    return EXIT_FAILURE;
  }
  const auto* mode = operands.size() == 4 ? std::ranges::find(kModes, operands[3]) : kModes;

  // The error grid is only read here, so it must neither appear nor fail for want of a display.
  setenv("QT_QPA_PLATFORM", "offscreen", /*replace=*/1);
  try {
    CopyTable(sourcePath, destinationPath, operands[2], static_cast<DpType>(mode - kModes));
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "copy_table: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
