#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/kxdata/pipeline/pipeline_fixture.h"
#include "tests/support/command_line.h"
#include "tests/support/program.h"

namespace kxdata {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::string kProgram = KX_BIN_DIR "/copy_table";

class CopyTable : public testing::Test {
 protected:
  CopyTable() { Sql(source_, kMakeEmployees); }

  /// The exit status, a colon, and the output.
  std::string Copy(const std::string& table, const std::string& mode) {
    const auto [status, output] = support::RunProgram(Command(table, mode));
    return std::to_string(status) + ": " + output;
  }

  /// The copy, on a display that cannot be opened.
  std::vector<std::string> Command(const std::string& table, const std::string& mode) const {
    std::vector<std::string> command = {"env",
                                        "DISPLAY=:unreachable",
                                        "QT_QPA_PLATFORM=xcb",
                                        kProgram,
                                        source_,
                                        destination_,
                                        table,
                                        mode};
    command.insert(command.begin(), before_.begin(), before_.end());
    return command;
  }

  /// Waits until the copy has written so much into the destination that its rows must be moving,
  /// since the tables alone take a few pages. False when the copy ends first.
  bool RowsMove(support::StartedProgram& copy) const {
    constexpr uintmax_t kMoreThanTables = 1 << 20;
    while (copy.Running()) {
      std::error_code missing;
      const uintmax_t size = std::filesystem::file_size(destination_, missing);
      if (!missing && size > kMoreThanTables) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  support::TempFolder folder_;
  std::string source_ = folder_.Path("source.db");
  std::string destination_ = folder_.Path("copy.db");
  std::vector<std::string> before_;  ///< A command that runs the program.
};

TEST_F(CopyTable, CopiesAllRowsWhateverTheNames) {
  EXPECT_EQ(Copy("emp", "create"), "0: 250 read, 250 written, 0 in error\n");
  Sql(source_, "update emp set pay = 1 where id < 10; insert into emp(id) values (251)");
  EXPECT_EQ(Copy("emp", "update"), "0: 251 read, 251 written, 0 in error\n");
  EXPECT_EQ(Sql(destination_, "select * from emp"), Sql(source_, "select * from emp"));

  Sql(source_, R"(create table "a.b ""c"""("x.y" text primary key, "order", " ~,) " real);
                  insert into "a.b ""c""" values ('k', 2, 2.5))");
  EXPECT_THAT(Copy("a.b \"c\"", "create"), testing::StartsWith("0: 1 read"));
  EXPECT_THAT(Sql(destination_, R"(select "x.y", "order", " ~,) " from "a.b ""c""")"),
              testing::ElementsAre("'k',2,2.5"));
}

TEST_F(CopyTable, CopiesAwkwardTablesExactly) {
  Sql(source_,
      "create view outer_join as select a.id, b.id as next from emp a left join emp b "
      "  on b.id = a.id + 1;"
      "create view nested as select * from outer_join;"
      "create table sparse(untyped); insert into sparse select null from emp, emp limit 1500;"
      "insert into sparse values (7);"
      "create table dotted(\"x.id\" int, id integer primary key);"
      "insert into dotted values (1, 1), (1, 2)");
  for (const std::string table : {"nested", "sparse", "dotted"}) {
    EXPECT_THAT(Copy(table, "create"), testing::StartsWith("0: ")) << table;
    const std::string select = "select * from " + table;
    EXPECT_EQ(Sql(destination_, select), Sql(source_, select)) << table;
  }
}

TEST_F(CopyTable, RefusesWhatItWouldAlter) {
  Sql(source_,
      "create table mixed(untyped); insert into mixed values ('one'), (1);"
      "create table t(k text unique, v int); insert into t values (null, 1), (null, 2)");
  EXPECT_THAT(Copy("mixed", "create"), HasSubstr("column untyped in row 2 does not fit"));
  EXPECT_THAT(Copy("t", "create"), testing::StartsWith("0: "));
  EXPECT_THAT(Copy("t", "update"), HasSubstr("equal keys"));
  EXPECT_EQ(Sql(destination_, "select * from t"), Sql(source_, "select * from t"));
}

TEST_F(CopyTable, SaysWhyNotAllWereWritten) {
  EXPECT_EQ(Copy("staff", "create"), "1: " + source_ + ": no such table: staff\n");
  EXPECT_FALSE(folder_.Has("copy.db"));

  Copy("emp", "create");
  Sql(destination_, "delete from emp where id > 2");
  EXPECT_EQ(Copy("emp", "append"),
            "1: 250 read, 248 written, 2 in error\n"
            "copy_table: The first rejected row: UNIQUE constraint failed: emp.id\n");

  Sql(source_, "update emp set name = printf('%.21c', 'n') where id = 200");
  EXPECT_THAT(Copy("emp", "refresh"), HasSubstr("column name in row 200 does not fit"));

  destination_ = source_;
  EXPECT_THAT(Copy("emp", "replace"), HasSubstr("onto itself"));
}

TEST_F(CopyTable, ACopyThatNeverStartedPrintsOnlyWhy) {
  Sql(source_, "create table loose(a, b); insert into loose values (1, 2)");
  EXPECT_EQ(Copy("emp", "append"),
            "1: " + destination_ + ": the destination table does not exist\n");
  Copy("emp", "create");
  Copy("loose", "create");
  EXPECT_EQ(Copy("emp", "create"),
            "1: " + destination_ + ": the destination table exists already\n");
  EXPECT_EQ(Copy("loose", "update"),
            "1: " + source_ + ": an update needs a source table with a unique key\n");

  Sql(destination_,
      "create trigger keep before delete on emp begin select raise(abort, 'kept'); end");
  EXPECT_EQ(Copy("emp", "refresh"), "1: " + destination_ + ": kept\n");
  EXPECT_EQ(Copy("emp", "append"),
            "1: 100 read, 0 written, 100 in error\n"
            "copy_table: Maximum error limit has been reached. "
            "The first rejected row: UNIQUE constraint failed: emp.id\n")
      << "a copy that began and failed counts its rows";
}

TEST_F(CopyTable, SaysWhyTheDestinationFailedInItsOwnWords) {
  Sql(source_,
      "create table big(id integer primary key, note text); with recursive n(i) as (select 1 "
      "union all select i + 1 from n limit 3000) insert into big select i, printf('%.1000c', i) "
      "from n");
  // The file may not grow past 1 MB. SQLite calls that an I/O error, and a full disk a full disk;
  // the system tells which.
  before_ = {"sh", "-c", R"(ulimit -f 1024 && trap '' XFSZ && exec "$0" "$@")"};
  const std::string tooLarge = destination_ + ": disk I/O error (File too large)\n";
  EXPECT_EQ(Copy("big", "create"), "1: 3000 read, 0 written, 0 in error\n" + tooLarge);
  EXPECT_FALSE(folder_.Has("copy.db")) << "the file that the copy made is removed";
  EXPECT_FALSE(folder_.Has("copy.db-journal"));
  Sql(destination_, "create table other(x); insert into other values (1)");
  EXPECT_EQ(Copy("big", "create"), "1: 3000 read, 0 written, 0 in error\n" + tooLarge);
  EXPECT_EQ(Sql(destination_, "select name from sqlite_schema"), Texts{"'other'"});
  EXPECT_FALSE(folder_.Has("copy.db-journal"));
  // Rows that SQLite holds in memory until the commit fail there, and are named as well.
  Sql(source_, "create table few as select * from big limit 200");
  before_[2] = R"(ulimit -f 64 && trap '' XFSZ && exec "$0" "$@")";
  EXPECT_EQ(Copy("few", "create"), "1: 200 read, 0 written, 0 in error\n" + tooLarge);
  EXPECT_EQ(Sql(destination_, "select name from sqlite_schema"), Texts{"'other'"});
  before_.clear();
  std::filesystem::remove(destination_);

  // Another connection that reads keeps the commit from writing.
  Copy("emp", "create");
  Sql(destination_, "delete from emp where id > 2");
  sqlite3* reader = nullptr;
  sqlite3_open(destination_.c_str(), &reader);
  sqlite3_exec(reader, "begin; select count(*) from emp", nullptr, nullptr, nullptr);
  EXPECT_EQ(Copy("emp", "refresh"),
            "1: 250 read, 0 written, 0 in error\n" + destination_ + ": database is locked\n");
  EXPECT_EQ(Copy("emp", "append"),
            "1: 250 read, 0 written, 2 in error\n" + destination_ +
                ": database is locked. "
                "The first rejected row: UNIQUE constraint failed: emp.id\n");
  sqlite3_close(reader);

  // A file whose format is newer than the version that reads it may be read, not written. That is
  // no fault of a row, so no row is rejected for it.
  std::fstream header(destination_, std::ios::in | std::ios::out | std::ios::binary);
  header.seekp(18).put(3);
  header.close();
  const std::string readOnly = destination_ + ": attempt to write a readonly database\n";
  EXPECT_EQ(Copy("big", "create"), "1: " + readOnly);
  EXPECT_EQ(Copy("emp", "append"), "1: 100 read, 0 written, 0 in error\n" + readOnly);
}

TEST_F(CopyTable, NamesALockedDestinationAtOnce) {
  Sql(source_, "create table few(id integer primary key); insert into few values (1), (2)");
  Copy("emp", "create");
  sqlite3* writer = nullptr;
  sqlite3_open(destination_.c_str(), &writer);
  ASSERT_EQ(sqlite3_exec(writer, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
  // A lock waited out for every row would take minutes.
  before_ = {"timeout", "15"};
  for (const auto& [table, mode] :
       {std::pair{"few", "create"}, {"emp", "append"}, {"emp", "update"}}) {
    const std::string output = Copy(table, mode);
    EXPECT_THAT(output, testing::StartsWith("1: ")) << mode;
    EXPECT_THAT(output, testing::EndsWith(destination_ + ": database is locked\n")) << mode;
  }
  sqlite3_close(writer);
  EXPECT_EQ(Sql(destination_, "select count(*) from sqlite_schema where name = 'few'"), Texts{"0"});
  EXPECT_EQ(Sql(destination_, "select * from emp"), Sql(source_, "select * from emp"));
}

TEST_F(CopyTable, NamesADestinationThatAnotherProgramHoldsLocked) {
  // As flock(1) leaves it: made empty, and locked for as long as its command runs.
  const int locked = open(folder_.Write("copy.db", "").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(locked, LOCK_EX), 0);
  before_ = {"timeout", "-k", "5", "15"};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Copy("emp", "create"),
            "1: " + destination_ + ": another program has the file locked\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  close(locked);
  EXPECT_EQ(std::filesystem::file_size(destination_), 0U);
}

TEST_F(CopyTable, LeavesTheDestinationAsItWasWhenItRefusesAColumn) {
  Sql(source_, "create table t(id integer primary key, b blob); insert into t values (1, x'00')");
  const std::string refused =
      "1: copy_table: the table has a column that cannot be copied, such as a blob\n";
  EXPECT_EQ(Copy("t", "create"), refused);
  EXPECT_FALSE(folder_.Has("copy.db"));

  Sql(destination_,
      "create table t(id integer primary key, b blob); insert into t values (9, 'kept')");
  for (const std::string mode : {"replace", "refresh", "append", "update"}) {
    EXPECT_EQ(Copy("t", mode), refused) << mode;
    EXPECT_EQ(Sql(destination_, "select * from t"), Texts{"9,'kept'"}) << mode;
  }
}

TEST_F(CopyTable, TakesBackTheTableAndTheFileThatAFailedCopyMade) {
  Sql(source_,
      "create table t(id integer primary key, v integer); insert into t values (1, 5), (2, 'text'),"
      "(3, 7)");
  const std::string unfit = source_ + ": the value of column v in row 2 does not fit";
  for (const std::string mode : {"create", "replace"}) {
    EXPECT_THAT(Copy("t", mode), HasSubstr(unfit)) << mode;
    EXPECT_FALSE(folder_.Has("copy.db")) << mode;
  }

  // What was empty is left empty, unless another copy wrote into it meanwhile.
  for (const std::string mode : {"create", "replace"}) {
    folder_.Write("copy.db", "");
    EXPECT_THAT(Copy("t", mode), HasSubstr(unfit)) << mode;
    EXPECT_EQ(std::filesystem::file_size(destination_), 0U) << mode;
  }

  // A replace may have dropped a table that another copy made meanwhile, to make its own: it
  // leaves that, empty.
  Sql(destination_, "create table other(x); insert into other values (1)");
  for (const std::string mode : {"create", "create", "replace"}) {
    EXPECT_THAT(Copy("t", mode), HasSubstr(unfit)) << mode;
    EXPECT_EQ(Sql(destination_, "select name from sqlite_schema where tbl_name <> 't'"),
              Texts{"'other'"})
        << mode;
  }
  EXPECT_EQ(Sql(destination_, "select count(*) from t"), Texts{"0"});
}

TEST_F(CopyTable, WritesThroughALinkToAFileThatIsNotThere) {
  Sql(source_,
      "create table t(id integer primary key, v integer); insert into t values (1, 'text')");
  std::filesystem::create_symlink("made.db", destination_);
  EXPECT_THAT(Copy("t", "create"), HasSubstr("does not fit"));
  EXPECT_TRUE(std::filesystem::is_symlink(destination_));
  EXPECT_FALSE(folder_.Has("made.db")) << "the file that the copy made through the link is removed";

  EXPECT_EQ(Copy("emp", "create"), "0: 250 read, 250 written, 0 in error\n");
  EXPECT_TRUE(std::filesystem::is_symlink(destination_));
  EXPECT_EQ(Sql(folder_.Path("made.db"), "select count(*) from emp"), Texts{"250"});

  destination_ = folder_.Path("astray.db");
  std::filesystem::create_symlink("nowhere/made.db", destination_);
  EXPECT_EQ(Copy("emp", "create"), "1: " + destination_ + ": No such file or directory\n");
  EXPECT_TRUE(std::filesystem::is_symlink(destination_));
}

/// What makes the table t of `count` rows.
std::string MakeRows(int count) {
  return "create table t(id integer primary key, v text); with recursive n(i) as (select 1 union "
         "all select i + 1 from n limit " +
         std::to_string(count) + ") insert into t select i, 'row ' || i from n";
}

TEST_F(CopyTable, TwoCopiesAtOnceTakeBackOnlyWhatEachMade) {
  // Rows enough for two copies started together to overlap.
  Sql(source_, MakeRows(200'000));
  const struct {
    const char* mode;
    bool fileWasThere;
  } cases[] = {{"create", false}, {"create", true}, {"replace", true}};
  for (const auto& [mode, fileWasThere] : cases) {
    // Into a new file, each copy may find the file or the table that the other is making at any
    // step of its own; a file that is there is held until both wait to make the table.
    const int tries = fileWasThere ? 2 : 4;
    for (int attempt = 0; attempt < tries; ++attempt) {
      SCOPED_TRACE(testing::Message()
                   << mode << (fileWasThere ? " onto a file" : "") << ", try " << attempt + 1);
      std::filesystem::remove(destination_);
      sqlite3* writer = nullptr;
      if (fileWasThere) {
        Sql(destination_, "create table other(x)");
        sqlite3_open(destination_.c_str(), &writer);
        ASSERT_EQ(sqlite3_exec(writer, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
      }
      support::StartedProgram first(Command("t", mode));
      support::StartedProgram second(Command("t", mode));
      if (writer) {
        while ((first.Running() && !first.Holds(destination_)) ||
               (second.Running() && !second.Holds(destination_))) {
          std::this_thread::yield();
        }
        // Time to reach the create, well within the wait of two seconds for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_close(writer);
      }
      const support::ProgramResult results[] = {first.Wait(), second.Wait()};
      EXPECT_TRUE(results[0].status == 0 || results[1].status == 0)
          << results[0].output << results[1].output;
      for (const support::ProgramResult& result : results) {
        if (result.status == 0) {
          ASSERT_TRUE(folder_.Has("copy.db")) << result.output;
          EXPECT_EQ(Sql(destination_, "select count(*) from t"), Texts{"200000"}) << result.output;
        }
        // A create that failed found the table, or the file, that the other copy made.
        if (std::string_view(mode) == "create") {
          EXPECT_THAT(result.output, Not(HasSubstr("is left")));
        }
      }
      EXPECT_FALSE(folder_.Has("copy.db-journal"));
    }
  }
}

/// A million rows take about a second to copy, which leaves time to interrupt them.
const std::string kMakeMillion = MakeRows(1'000'000);

TEST_F(CopyTable, TakesBackWhatAnInterruptedCopyMade) {
  Sql(source_, kMakeMillion);
  enum class Before { Nothing, AnotherTable, AnEmptyFile, ALink };
  constexpr const char* kBefore[] = {"nothing", "another table", "an empty file", "a link"};
  const struct {
    int signal;
    Before before;
    const char* mode = "create";
    int times = 1;
    bool heldOpen = false;  ///< Another program has the file open, as a reader between statements.
  } cases[] = {
      {SIGINT, Before::Nothing},
      {SIGTERM, Before::Nothing},
      {SIGINT, Before::Nothing, "replace"},
      {SIGINT, Before::AnotherTable},
      {SIGTERM, Before::AnotherTable},
      {SIGHUP, Before::AnotherTable},
      // A terminal that is closed hangs up twice: itself, and through its shell.
      {SIGHUP, Before::Nothing, "create", 2},
      {SIGTERM, Before::ALink},
      {SIGINT, Before::AnEmptyFile},
      {SIGINT, Before::AnEmptyFile, "replace"},
      // Another copy's replace may have dropped a table that this one made, to make its own.
      {SIGINT, Before::AnotherTable, "replace"},
      {SIGINT, Before::Nothing, "create", 1, true}};
  for (const auto& [signal, before, mode, times, heldOpen] : cases) {
    SCOPED_TRACE(testing::Message()
                 << strsignal(signal) << (times > 1 ? " twice" : "") << ", " << mode << " onto "
                 << kBefore[static_cast<int>(before)] << (heldOpen ? ", held open" : ""));
    if (before == Before::AnotherTable) {
      Sql(destination_, "create table other(x); insert into other values (1)");
    }
    if (before == Before::AnEmptyFile) folder_.Write("copy.db", "");
    if (before == Before::ALink) std::filesystem::create_symlink("made.db", destination_);
    support::StartedProgram copy(Command("t", mode));
    ASSERT_TRUE(RowsMove(copy)) << copy.Wait().output;
    std::ifstream reader;
    if (heldOpen) reader.open(destination_);
    for (int time = 0; time < times; ++time) copy.Deliver(signal);
    const support::ProgramResult stopped = copy.Wait();
    EXPECT_EQ(stopped.status, 128 + signal);
    EXPECT_EQ(stopped.output, "copy_table: interrupted\n");
    EXPECT_FALSE(folder_.Has("copy.db-journal"));
    switch (before) {
      case Before::AnotherTable:
        EXPECT_EQ(Sql(destination_, "select name from sqlite_schema where tbl_name <> 't'"),
                  Texts{"'other'"});
        EXPECT_EQ(Sql(destination_, "select * from other"), Texts{"1"});
        if (std::string_view(mode) == "replace") {
          EXPECT_EQ(Sql(destination_, "select count(*) from t"), Texts{"0"});
        }
        break;
      case Before::AnEmptyFile: EXPECT_EQ(std::filesystem::file_size(destination_), 0U); break;
      case Before::ALink:
        EXPECT_TRUE(std::filesystem::is_symlink(destination_));
        EXPECT_FALSE(folder_.Has("made.db"));
        break;
      case Before::Nothing:
        // Removed, it would leave the reader reading a file that is gone.
        EXPECT_EQ(folder_.Has("copy.db"), heldOpen);
        if (heldOpen) {
          EXPECT_EQ(Sql(destination_, "select name from sqlite_schema"), Texts{});
        }
        break;
    }
    std::filesystem::remove(destination_);
  }
}

TEST_F(CopyTable, FailsWhenAnotherProgramRemovesTheDestinationMeanwhile) {
  Sql(source_, kMakeMillion);
  support::StartedProgram copy(Command("t", "create"));
  ASSERT_TRUE(RowsMove(copy)) << copy.Wait().output;
  std::filesystem::remove(destination_);
  const support::ProgramResult ended = copy.Wait();
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.output, "1000000 read, 0 written, 0 in error\n" + destination_ +
                              ": the file was removed or replaced while the copy wrote into it\n");
}

TEST_F(CopyTable, TakesTheSignalsThatOneSenderSendsAtOnceForOne) {
  Sql(source_, kMakeMillion);
  // Asked to stop, timeout sends the signal to the copy and then to its own process group, which
  // holds the copy as well. The second comes while the first is handled, or just after it.
  constexpr int kRounds = 3;
  const struct {
    int signal;
    bool asAJob;  ///< Signalled as a terminal's job: the copy has it, and timeout passes it on.
  } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGINT, true}};
  for (const auto& [signal, asAJob] : cases) {
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(testing::Message() << strsignal(signal) << (asAJob ? " to the job" : "")
                                      << ", round " << round + 1);
      std::vector<std::string> command = Command("t", "create");
      command.insert(command.begin(), {"timeout", "-s", std::to_string(signal), "60"});
      if (asAJob) command.insert(command.begin(), "setsid");
      support::StartedProgram copy(command);
      ASSERT_TRUE(RowsMove(copy)) << copy.Wait().output;
      if (asAJob) {
        copy.SignalGroup(signal);
      } else {
        copy.Signal(signal);
      }
      const support::ProgramResult stopped = copy.Wait();
      EXPECT_EQ(stopped.status, 128 + signal);
      EXPECT_EQ(stopped.output, "copy_table: interrupted\n");
      EXPECT_FALSE(folder_.Has("copy.db"));
      EXPECT_FALSE(folder_.Has("copy.db-journal"));
    }
  }
}

TEST_F(CopyTable, EndsAsInterruptedWhenASignalComesWhileItWaitsForALock) {
  Sql(destination_, "create table other(x)");
  sqlite3* writer = nullptr;
  sqlite3_open(destination_.c_str(), &writer);
  ASSERT_EQ(sqlite3_exec(writer, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  support::StartedProgram copy(Command("emp", "create"));
  // Its handler in place, it opens the destination only to wait for the lock.
  while (copy.Running() && !(copy.Catches(SIGINT) && copy.Holds(destination_))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  copy.Signal(SIGINT);
  const support::ProgramResult stopped = copy.Wait();
  sqlite3_close(writer);
  EXPECT_EQ(stopped.status, 128 + SIGINT);
  EXPECT_EQ(stopped.output, "copy_table: interrupted\n");
  EXPECT_EQ(Sql(destination_, "select name from sqlite_schema"), Texts{"'other'"});
}

TEST_F(CopyTable, EndsAtOnceAtASecondSignal) {
  Sql(source_, kMakeMillion);
  // Longer apart than one sender's signals at once, as a person's second Ctrl+C is.
  constexpr auto kAMomentLater = std::chrono::milliseconds(200);
  const struct {
    const char* second;
    bool fromElsewhere;
  } cases[] = {{"from another sender", true}, {"a moment later", false}};
  for (const auto& [second, fromElsewhere] : cases) {
    SCOPED_TRACE(second);
    // The copy may take back what it made before it is held; then it is tried again.
    bool held = false;
    for (int attempt = 0; attempt < 3 && !held; ++attempt) {
      std::filesystem::remove(destination_);
      support::StartedProgram copy(Command("t", "create"));
      ASSERT_TRUE(RowsMove(copy)) << copy.Wait().output;
      copy.Deliver(SIGINT);
      // Held still, it meets the second signal before it takes anything back.
      copy.Halt();
      held = copy.Running() && folder_.Has("copy.db");
      if (!held) continue;
      if (fromElsewhere) {
        copy.SignalFromElsewhere(SIGTERM);
      } else {
        std::this_thread::sleep_for(kAMomentLater);
        copy.Signal(SIGINT);
      }
      copy.Signal(SIGCONT);
      const support::ProgramResult ended = copy.Wait();
      EXPECT_EQ(ended.status, 128 + SIGINT);
      EXPECT_EQ(ended.output, "copy_table: interrupted\n");
      EXPECT_TRUE(folder_.Has("copy.db")) << "nothing is taken back";
    }
    EXPECT_TRUE(held) << "the copy was never held before it had taken back what it made";
  }
}

TEST_F(CopyTable, KeepsTheHabitsOfACommandLine) {
  support::ExpectUsageHabits(kProgram, {{},
                                        {source_, destination_},
                                        {source_, destination_, "emp", "merge"},
                                        {source_, destination_, "emp", "create", "more"},
                                        {"--table", "emp", source_, destination_}});
  EXPECT_FALSE(folder_.Has("copy.db"));

  source_ = folder_.Path("missing.db");
  EXPECT_EQ(Copy("emp", "create"), "1: " + source_ + ": No such file or directory\n");
  source_ = folder_.Path("source.db");
  destination_ = folder_.Root();
  EXPECT_EQ(Copy("emp", "create"), "1: " + destination_ + ": Is a directory\n");
  // A file that cannot be made is named with the reason, as a source that cannot be read.
  for (const auto& [path, reason] : {std::pair{"nowhere/new.db", "No such file or directory"},
                                     {"source.db/new.db", "Not a directory"}}) {
    destination_ = folder_.Path(path);
    EXPECT_EQ(Copy("emp", "create"), "1: " + destination_ + ": " + reason + "\n");
  }
  destination_ = folder_.Path("copy.db");
  source_ = folder_.Write("garbage.bin", std::string(2000, 'x'));
  EXPECT_EQ(Copy("emp", "create"), "1: " + source_ + ": file is not a database\n");
  source_ = folder_.Path("source.db");
  support::ExpectRefusesAPipe(folder_.Path("pipe.db"),
                              {kProgram, folder_.Path("pipe.db"), source_, "emp"});
}

TEST_F(CopyTable, SaysThatItsCountsWereNotWrittenOnAFullDisk) {
  support::ExpectReportsAFullStandardOutput(kProgram, {source_, destination_, "emp", "create"});
}

}  // namespace
}  // namespace kxdata
