// Copies a table from one SQLite file to another with the data pipeline. A copy that fails, or is
// interrupted, takes back what it can: the file or the table that it made.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "examples/command_line/command_line.h"
#include "examples/copy_table/destination_file.h"
#include "examples/copy_table/interruption.h"
#include "kernel/file_size_limit.h"
#include "kernel/standard_output.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxdata/pipeline.h"
#include "window_part/window_part.h"

namespace {

constexpr char kUsage[] =
    "Usage: copy_table [-h] [--] SOURCE.db DEST.db TABLE [create|replace|refresh|append|update]\n"
    "Copies TABLE from the SQLite file SOURCE.db into DEST.db, which is made when missing, where\n"
    "it points when it is a link to a file that is not there. Only when every row was written\n"
    "does it exit with 0. If DEST.db rejects some rows, but fewer than 100, the others are kept;\n"
    "any other failure keeps no row, and takes back the table or the file that the copy made\n"
    "itself, so that a failed create leaves the tables of DEST.db and their rows as they were,\n"
    "and a DEST.db that was empty, empty. It never takes back what another copy made meanwhile,\n"
    "nor a file that another program has open or another copy wrote into. A replace leaves the\n"
    "table that it made, holding only the rows kept, as it may have dropped one to make it.\n"
    "A lock that another program holds on DEST.db is waited for two seconds at most.\n"
    "Interrupted by Ctrl+C, SIGTERM or SIGHUP, the copy keeps no row either and takes\n"
    "back what it made, so that an interrupted replace leaves the new table empty; it exits\n"
    "with 128 plus the signal's number, 130 for Ctrl+C. A second Ctrl+C or SIGTERM ends it\n"
    "at once, and takes nothing more back; but the signals that one sender sends at once, as\n"
    "timeout does to the copy and to its process group, count as one, and so does one signal\n"
    "that comes twice at once, as a Ctrl+C that timeout passes on.\n"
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

/// Takes the count of rows that the copy shows on a terminal off its line.
constexpr char kClearLine[] = "\r\033[K";

/// What a second signal writes as it ends the program: the line that the first one leads to. On a
/// terminal it first clears the count of rows, as the end of the run would have.
constexpr std::string_view kFarewell = "\r\033[Kcopy_table: interrupted\n";
static_assert(kFarewell.starts_with(kClearLine));

using destination_file::DestinationFile;

using Connection = std::unique_ptr<DbiContext, decltype(&DBI_DISCONNECT)>;
using Pipeline = std::unique_ptr<DPINFO, decltype(&DP_RTCLOSEPIPE)>;

/// `why` followed by `more`. The driver's reasons end without a full stop, the pipeline's with one.
std::string Sentences(std::string why, std::string_view more) {
  if (!why.empty()) why += why.ends_with('.') ? " " : ". ";
  return why.append(more);
}

/// Why the copy failed, and the file whose database said so, if one did; or that a signal stopped
/// it.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& why, std::string file = {})
      : runtime_error(why), file_(std::move(file)) {}

  static Failure Interruption() {
    Failure interruption("interrupted");
    interruption.interrupted_ = true;
    return interruption;
  }

  /// Empty when the program itself, or the pipeline, is the one to blame.
  const std::string& File() const { return file_; }

  bool Interrupted() const { return interrupted_; }

  /// This failure, told with `more` after it.
  Failure With(std::string_view more) const {
    Failure longer(Sentences(what(), more), file_);
    longer.interrupted_ = interrupted_;
    return longer;
  }

 private:
  std::string file_;
  bool interrupted_ = false;
};

/// The two files of a copy.
struct Files {
  std::string source;
  std::string destination;
};

Connection Connect(StorageManager storage, const char* path, const char* dbParm) {
  Connection connection(DBI_LOGIN(storage, "SQLite", nullptr, nullptr, nullptr, dbParm),
                        DBI_DISCONNECT);
  if (!connection) throw std::bad_alloc();
  // A login that fails has not reached the file: the driver is wanting.
  if (DBI_ERRORSQL(connection.get())) throw Failure(connection->message);
  DBI_CONNECT(connection.get(), path, nullptr, nullptr, nullptr);
  if (DBI_ERRORSQL(connection.get())) {
    throw Failure(std::string(command_line::ReasonAbout(path, connection->message)), path);
  }
  return connection;
}

std::string Delimited(DbiContext* connection, const std::string& name) {
  std::string buffer(2 * name.size() + 3, '\0');
  DBI_DELIMITRESERVEDWORD(connection, name.c_str(), buffer.data());
  buffer.resize(buffer.find('\0'));
  return buffer.empty() ? name : buffer;
}

/// `text` as an SQL string.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted.append(c == '\'' ? 2 : 1, c);
  return quoted + "'";
}

/// Whether `select` gives a row; nothing when it fails, with the reason left in `connection`. The
/// statement is closed again, so that it holds no lock of the file.
std::optional<bool> FindsARow(DbiContext& connection, const std::string& select) {
  DBI_PREPARE(&connection, select.c_str(), 0);
  if (!DBI_ERRORSQL(&connection)) DBI_EXECUTE(&connection, /*bind=*/false);
  if (!DBI_ERRORSQL(&connection)) DBI_FETCHNEXT(&connection);
  if (DBI_ERRORSQL(&connection)) return std::nullopt;
  const bool found = connection.errorCode != kDbiEndOfData;
  DBI_CANCEL(&connection);
  return found;
}

Failure WhyItFailed(const DPINFO& pipe, const Files& files) {
  if (pipe.state == kDpStatePipeline && pipe.result == kDpColumnMismatch) {
    return Failure("the table has a column that cannot be copied, such as a blob");
  }
  if (pipe.message) {
    if (pipe.state == kDpStateSource) return Failure(pipe.message, files.source);
    if (pipe.state == kDpStateDestination) return Failure(pipe.message, files.destination);
    return Failure(pipe.message);
  }
  switch (pipe.result) {
    case kDpTableExists: return Failure("the destination table exists already", files.destination);
    case kDpTableMissing: return Failure("the destination table does not exist", files.destination);
    case kDpNoTableSyntax:
      return Failure("the table's name is too long, or its key has too many columns");
    case kDpKeyMissing:
      return Failure("an update needs a source table with a unique key", files.source);
    default: return Failure("the pipeline ended with result " + std::to_string(pipe.result));
  }
}

/// Describes the table twice: as the source, and as a destination of the same shape.
void DescribeTables(DPINFO& pipe, const std::string& table, const Files& files) {
  const std::string name = Delimited(pipe.source, table);
  const std::string select = "SELECT * FROM " + name;
  pipe.sourceTable = DP_GENSQLDATA(&pipe, select.c_str(), nullptr);
  pipe.destinationTable = DP_GENSQLDATA(&pipe, select.c_str(), nullptr);
  if (!pipe.sourceTable || !pipe.destinationTable) throw WhyItFailed(pipe, files);

  // A definition takes names apart at their periods unless they are delimited.
  DPTABLE& copy = *pipe.destinationTable;
  DP_PARSETNAME(&pipe, &copy, pipe.source, name.c_str(), '"');
  for (int i = 0; i < copy.columnCount; ++i) {
    DpColumn& column = copy.columns[i];
    DP_PARSECNAME(&pipe, &column, Delimited(pipe.source, column.name).c_str(), '"');
  }
  PDP_ADJUSTTYPES(&pipe, pipe.source->typeList, &copy, /*withLength=*/false);
}

/// The run makes or drops the table before it starts the retrieval, which is where a column that
/// cannot be fetched is refused. Starting the retrieval once beforehand refuses it first.
void RequireCopyableColumns(DPINFO& pipe, const Files& files) {
  DPTABLE& table = *pipe.sourceTable;
  const int32_t result = DP_EXECUTESELECT(&pipe, nullptr, table.retrieveStatement, table.arguments,
                                          nullptr, &table, pipe.source);
  DBI_CANCEL(pipe.source);
  pipe.source->transferState = 0;
  if (table.rowsPerBlock > 0) DP_DESTROYCOLUMNLIST(&pipe, pipe.source);
  DP_DESTROYBINDBUFFER(&pipe, &table);
  if (result != kDpSuccess) throw WhyItFailed(pipe, files);
}

/// SQLite lets rows share a key that holds a null. An update would write them over each other.
void RequireDistinctKeys(const DPINFO& pipe, const Files& files) {
  std::string keys;
  const DPTABLE& copy = *pipe.destinationTable;
  for (int i = 0; i < copy.columnCount; ++i) {
    if (copy.columns[i].flags & kDpKeyColumn) keys.append(",").append(copy.columns[i].name);
  }
  if (keys.empty()) return;
  const std::string shared = std::string(pipe.sourceTable->retrieveStatement) + " GROUP BY " +
                             keys.substr(1) + " HAVING count(*) > 1";
  const std::optional<bool> found = FindsARow(*pipe.source, shared);
  if (!found) throw Failure(pipe.source->message, files.source);
  if (*found) {
    throw Failure("an update cannot tell apart rows with equal keys, such as nulls");
  }
}

/// A signal is acted on where the copy looks for one: here, and in the callback of its run.
void StopIfInterrupted() {
  if (interruption::Noted()) throw Failure::Interruption();
}

/// Runs `step`, one of those before the run, which may wait for a lock of the source or of the
/// destination: a signal that comes meanwhile is only acted on once the wait is over. Should the
/// step then fail, as when the lock was not had, the signal is still why the copy ends.
template <typename Step>
auto Interruptible(const Step& step) -> decltype(step()) {
  try {
    return step();
  } catch (const Failure&) {
    StopIfInterrupted();
    throw;
  }
}

/// What the callback learns of a run.
struct Progress {
  DPINFO* pipe = nullptr;
  bool showsRows = false;
  bool ran = false;        ///< The run was asked for.
  bool started = false;    ///< The transfer began; before it, a run fails without touching a row.
  bool committed = false;  ///< The transfer ended with its rows committed, not rolled back.
};

void FollowProgress(DpStatus* status, void* userValue) {
  constexpr uint32_t kRowsPerUpdate = 10'000;
  Progress& progress = *static_cast<Progress*>(userValue);
  // A signal is only noted when it comes. The run stops here, after the block in hand, and rolls
  // its rows back.
  if (interruption::Noted()) DP_RTCANCELPIPE(progress.pipe);
  if (status->event == kDpEventStart) progress.started = true;
  if (status->event == kDpEventEnd) progress.committed = status->detail == kDpDetailEnd;
  if (!progress.showsRows) return;
  if (status->event == kDpEventEnd) {
    std::fputs(kClearLine, stderr);
  } else if (status->detail == kDpDetailBlockWritten && status->rowsWritten % kRowsPerUpdate == 0) {
    std::fprintf(stderr, "\r%u rows", status->rowsWritten);
  }
}

/// Prints the counts of a copy that began, and throws unless every row was written into the file
/// that DEST.db names.
void RunAndReport(DPINFO& pipe, const char* definition, const Files& files,
                  const DestinationFile& file) {
  Progress& progress = *static_cast<Progress*>(pipe.userValue);
  progress.ran = true;
  const int32_t result = DP_RTRUNPIPE(&pipe, definition);
  // Whatever the run did, it is taken back if a signal came meanwhile, so its counts would mislead.
  StopIfInterrupted();
  // Rows written into a file that another program removed or replaced are not in DEST.db.
  const bool fileLost = result == kDpSuccess && !file.StillNamed();
  const DpStatus& status = *pipe.status;
  if (progress.started) {
    const uint32_t kept =
        result == kDpSuccess && !fileLost ? status.rowsWritten - status.errorRows : 0;
    std::printf("%u read, %u written, %u in error\n", status.rowsRead, kept, status.errorRows);
    kernel::FlushStandardOutput();
  }
  if (fileLost) {
    throw Failure("the file was removed or replaced while the copy wrote into it",
                  files.destination);
  }

  if (result == kDpSuccess && status.errorRows == 0) return;
  std::string why;
  std::string about;
  if (result != kDpSuccess) {
    const Failure failure = WhyItFailed(pipe, files);
    why = failure.what();
    about = failure.File();
  }
  if (status.errorRows > 0) {
    // The error grid is a window, so the part of the layer that shows windows is loaded by now.
    const window_part::Operations& windows = window_part::Load();
    why = Sentences(
        why, "The first rejected row: " + windows.GetCellText(status.errorWindow, 1, 1).value);
    DP_GFCLOSEERROR(&pipe);
  }
  throw Failure(why, about);
}

/// Whether the run's own create made the table. The create comes just before the select of the
/// source rows, so the run passed it when that select failed or the rows began to move; any other
/// failure came before the table was made, or was the create's own, as when another copy had made
/// the table meanwhile.
bool RunMadeTable(const DPINFO& pipe, const Progress& progress) {
  if (!progress.ran) return false;
  return progress.started || pipe.state == kDpStateSource || pipe.result == kDpInvalidArguments ||
         pipe.result == kDpColumnMismatch;
}

/// The table that a failed copy made, and the rows that its run committed into it: none, unless a
/// signal came after the commit.
struct MadeTable {
  std::string name;
  uint32_t rows = 0;
  /// Made where none was, by a create. A replace may have dropped another's table to make its own,
  /// or another copy's replace may have dropped this one's since, so the table stays.
  bool created = false;
};

/// The table that the failed run made itself, if it did.
std::optional<MadeTable> TableMadeBy(const DPINFO& pipe, const Progress& progress, DpType type,
                                     const std::string& table) {
  if ((type != kDpCreate && type != kDpReplace) || !RunMadeTable(pipe, progress)) {
    return std::nullopt;
  }
  const DpStatus& status = *pipe.status;
  const bool committed = pipe.result == kDpSuccess && progress.committed;
  return MadeTable{table, committed ? status.rowsWritten - status.errorRows : 0, type == kDpCreate};
}

/// Whether the file that the copy made, or found empty, holds nothing but its own table with its
/// own rows, or nothing at all: no other copy put a table or a row into it.
bool HoldsOnly(DbiContext* destination, const DestinationFile& file,
               const std::optional<MadeTable>& table) {
  if (!destination) return file.Empty();
  std::string select = "SELECT 1 FROM sqlite_schema";
  if (table) {
    select += " WHERE tbl_name <> " + Quoted(table->name) +
              " COLLATE NOCASE UNION ALL SELECT 1 WHERE (SELECT count(*) FROM " +
              Delimited(destination, table->name) + ") <> " + std::to_string(table->rows);
  }
  return FindsARow(*destination, select) == false;
}

/// Drops the table that a failed copy made, as the run committed it before the rows moved; unless
/// other rows came into it meanwhile, which another copy wrote into what is now its table.
void DropMadeTable(DbiContext& destination, const MadeTable& table, const Failure& failure) {
  const std::string name = Delimited(&destination, table.name);
  // Emptying it takes the lock of the file, so that no rows come between the count and the drop.
  DBI_STEP(&destination, ("DELETE FROM " + name).c_str());
  if (!DBI_ERRORSQL(&destination)) DBI_ROWS(&destination);
  if (!DBI_ERRORSQL(&destination) && destination.result.number != table.rows) {
    DBI_ROLLBACK(&destination);
    return;
  }
  if (!DBI_ERRORSQL(&destination)) DBI_STEP(&destination, ("DROP TABLE " + name).c_str());
  if (!DBI_ERRORSQL(&destination)) DBI_COMMIT(&destination);
  if (DBI_ERRORSQL(&destination)) {
    const std::string why = destination.message;
    DBI_ROLLBACK(&destination);
    const std::string left = "The table that the copy made is left, since it cannot be dropped: ";
    throw failure.With(left + why);
  }
}

/// Takes back what a failed copy made itself: the file that it made, or emptied again when it
/// found it empty, when no other program has it open and it holds nothing that another copy wrote;
/// else the table that a create made.
void TakeBack(DPINFO& pipe, Connection& destination, DestinationFile& file, const Files& files,
              const std::optional<MadeTable>& table, const Failure& failure) {
  if ((file.Made() || file.FoundEmpty()) && file.TakeAlone()) {
    if (HoldsOnly(destination.get(), file, table)) {
      // The database's own descriptor of the file would hide another program's.
      pipe.destination = nullptr;
      destination.reset();
      if (file.TakeBack()) return;
      if (table && table->created) {
        try {
          destination = Connect(pipe.storage, files.destination.c_str(), nullptr);
        } catch (const Failure& unreachable) {
          file.Share();
          throw failure.With("The table that the copy made is left: " +
                             std::string(unreachable.what()));
        }
      }
    }
    file.Share();
  }
  if (table && table->created && destination) DropMadeTable(*destination, *table, failure);
}

/// Opens DEST.db, making it when nothing is there, as the copy needs it before the database does.
DestinationFile OpenDestination(const std::string& path) {
  try {
    return DestinationFile(path);
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::operation_would_block) {
      throw Failure("another program has the file locked", path);
    }
    throw Failure(std::strerror(error.code().value()), path);
  }
}

void CopyTable(const Files& files, const std::string& table, DpType type) {
  const char* sourcePath = files.source.c_str();
  const char* destinationPath = files.destination.c_str();
  std::error_code missing;
  if (std::filesystem::equivalent(sourcePath, destinationPath, missing)) {
    throw Failure("a table cannot be copied onto itself");
  }
  const kxcore::Storage storage;
  DpOwner owner{.storage = storage.Manager()};
  // Declared before the pipeline, whose callback it serves until the pipeline is closed.
  Progress progress{.showsRows = isatty(STDERR_FILENO) != 0};
  const Pipeline pipe(DP_RTCREATEPIPE(&owner, FollowProgress), DP_RTCLOSEPIPE);
  if (!pipe) throw std::bad_alloc();
  progress.pipe = pipe.get();
  pipe->userValue = &progress;

  const Connection source =
      Interruptible([&] { return Connect(owner.storage, sourcePath, nullptr); });
  pipe->source = source.get();
  // Every refusal that needs no row comes before the destination is touched.
  Interruptible([&] {
    DescribeTables(*pipe, table, files);
    RequireCopyableColumns(*pipe, files);
    if (type == kDpUpdate) RequireDistinctKeys(*pipe, files);
  });
  StopIfInterrupted();

  // Declared before the connection, so that it is closed after it.
  DestinationFile file = Interruptible([&] { return OpenDestination(files.destination); });
  Connection destination(nullptr, DBI_DISCONNECT);
  try {
    destination =
        Interruptible([&] { return Connect(owner.storage, destinationPath, "Create=1"); });
    pipe->destination = destination.get();
    pipe->type = type;
    pipe->commitInterval = 0;
    pipe->errorLimit = kErrorLimit;
    StopIfInterrupted();
    const char* definition = DP_BLOCKSTOTEXT(pipe.get());
    if (!definition) throw Failure("the table cannot be described to the pipeline");
    RunAndReport(*pipe, definition, files, file);
  } catch (const Failure& failure) {
    // Rows that were kept beside the rejected ones stay, with their table and file. A stopped run
    // has kept none.
    if (progress.started && pipe->result == kDpSuccess && !failure.Interrupted()) throw;
    TakeBack(*pipe, destination, file, files, TableMadeBy(*pipe, progress, type, table), failure);
    throw;
  }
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
  kernel::FailWritesBeyondFileSizeLimit();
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
  // Once the run has ended and its counts are printed, a signal changes nothing: the copy is done,
  // or has failed for a reason of its own.
  interruption::Watch(isatty(STDERR_FILENO) != 0
                          ? kFarewell
                          : kFarewell.substr(std::string_view(kClearLine).size()));
  try {
    CopyTable({sourcePath, destinationPath}, operands[2], static_cast<DpType>(mode - kModes));
    return EXIT_SUCCESS;
  } catch (const Failure& failure) {
    const char* about = failure.File().empty() ? "copy_table" : failure.File().c_str();
    std::fprintf(stderr, "%s: %s\n", about, failure.what());
    return failure.Interrupted() ? interruption::ExitStatus() : EXIT_FAILURE;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "copy_table: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
