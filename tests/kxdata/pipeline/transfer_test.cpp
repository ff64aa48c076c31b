#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <csignal>

#include "kxgrid/grid.h"
#include "tests/kxdata/pipeline/pipeline_fixture.h"
#include "user/message_loop.h"

namespace kxdata {
namespace {

using kernel::Format;
using testing::ElementsAre;
using testing::HasSubstr;

class Transfer : public PipelineTest {
 protected:
  void ExpectEqualRows(const char* table = "emp") {
    EXPECT_EQ(Copy(Format("select * from %s order by id", table)), Source("select * from emp"));
  }
};

TEST_F(Transfer, CreateCopiesEveryRowAndTheKey) {
  const std::string definition = Define("type=create");
  ASSERT_EQ(Run(definition), kDpSuccess) << pipe_->message;
  ExpectEqualRows();
  EXPECT_EQ(Counts(), "250/250/0");
  EXPECT_THAT(events_, ElementsAre("1/1", "0/50", "0/51", "0/50", "0/51", "0/50", "0/51", "2/2"));
  EXPECT_THAT(Copy("select sql from sqlite_schema"),
              ElementsAre("'CREATE TABLE emp (id integer NOT NULL, name varchar(20), "
                          "pay decimal(10,2), hired date, note text)'",
                          "'CREATE UNIQUE INDEX emp_x ON emp (id)'"));

  EXPECT_EQ(Run(definition), kDpTableExists);
  EXPECT_THAT(events_, ElementsAre());
}

TEST_F(Transfer, EveryTypeWorksInEveryStyleAndWithinOneFile) {
  for (const char* style : {"BindStyle=0", "BindStyle=1", "BindStyle=2"}) {
    for (const std::string& file : {folder_.Path("copy.db"), sourceFile_}) {
      SCOPED_TRACE(Format("%s into %s", style, file));
      UseDestination(file, style);
      const auto run = [&](const char* type, const char* rows) {
        EXPECT_EQ(Run(Define(type, Format("select * from emp where %s", rows), "twin")),
                  kDpSuccess);
        EXPECT_EQ(pipe_->status->errorRows, 0U);
      };
      run("type=replace", "id > 200");
      run("type=refresh", "id <= 120");
      run("type=append", "id > 120");
      ExpectEqualRows("twin");

      Copy(
          "update twin set name = 'stale', pay = null where id % 25 = 0;"
          "delete from twin where id between 98 and 102; insert into twin(id) values (999)");
      run("type=update", "1");
      EXPECT_THAT(Copy("delete from twin where id = 999 returning id"), ElementsAre("999"));
      ExpectEqualRows("twin");
    }
  }
}

TEST_F(Transfer, ExtremeValuesSurviveInEveryStyle) {
  Source(
      "create table odd(id bigint, r real, d decimal(20,2), t time, s timestamp, b bit);"
      "insert into odd values (9223372036854775807, 0.1 + 0.2, 9007199254740993, '00:00:01.250',"
      "  '0001-01-01 23:59:59.999999', 1), (-5, 12345678901.234567, -0.05, null, null, 0),"
      "  (6, 1e-300, 0, null, null, null), (7, -1e999, null, null, null, null)");
  for (const char* style : {"BindStyle=0", "BindStyle=2"}) {
    UseDestination(destinationFile_, style);
    EXPECT_EQ(Run(Define("type=replace", "select * from odd", "odd")), kDpSuccess);
    EXPECT_EQ(Copy("select * from odd"), Source("select * from odd")) << style;
  }
}

TEST_F(Transfer, WhatCannotRunIsRefusedBeforeAnyEvent) {
  const std::string append = Define("type=append");
  EXPECT_EQ(Run(append), kDpTableMissing);

  Copy("create table emp(id, name)");
  EXPECT_EQ(Run(Define("type=update", "select name from emp")), kDpKeyMissing);

  std::string mismatched = append;
  mismatched.replace(mismatched.find("type=date"), 9, "type=char");
  EXPECT_EQ(Run(mismatched), kDpColumnMismatch);
  EXPECT_STREQ(pipe_->message, "Select error: Column lists do not match.");
  mismatched = append;
  EXPECT_EQ(Run(mismatched.replace(append.find("select *"), 8, "select 1")), kDpColumnMismatch);

  pipe_->destination->connectBits = kDbiNoPipelineDestination;
  EXPECT_EQ(Run("not even read"), kDpDestinationForbidden);
  pipe_->source = pipe_->destination;
  EXPECT_EQ(Run(append), kDpConnectionMissing);
  EXPECT_THAT(events_, ElementsAre());
}

TEST_F(Transfer, ADestinationLockedElsewhereIsWaitedForOnceARun) {
  ASSERT_EQ(Run(Define("type=create")), kDpSuccess);
  sqlite3* writer = nullptr;
  sqlite3_open(destinationFile_.c_str(), &writer);
  ASSERT_EQ(sqlite3_exec(writer, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
  // The watch: a wait for each row would take minutes.
  alarm(60);
  UseDestination(destinationFile_, "BindStyle=0");
  EXPECT_EQ(Run(Define("type=append,commit=0,errors=0")), kDpSuccess);
  EXPECT_EQ(Counts(), "250/250/250") << "a literal statement fails on its own, as an error row";
  UseDestination(destinationFile_, "BindStyle=2");
  EXPECT_EQ(Run(Define("type=append,commit=0,errors=0")), kDpDestinationError);
  EXPECT_STREQ(pipe_->message, "database is locked");
  EXPECT_EQ(Counts(), "100/0/0") << "a bound statement is refused before its first row";
  alarm(0);
  sqlite3_close(writer);
  EXPECT_EQ(CopiedRows(), 250);
}

TEST_F(Transfer, CommitsWheneverTheRowsWrittenPassAMultipleOfTheInterval) {
  const std::pair<const char*, std::vector<uint32_t>> cases[] = {
      {"commit=60", {0, 60, 120, 180, 240, 250}},
      {"commit=125", {0, 200, 250}},
      {"commit=0", {0, 250}}};
  for (const auto& [interval, expected] : cases) {
    std::vector<uint32_t> commits;
    pipe_->status->rowsWritten = 0;
    driver_.On(DbiRequest::Commit, [&](DbiContext& context) {
      commits.push_back(pipe_->status->rowsWritten);
      driver_.PassOn(context);
    });
    Run(Define(Format("type=replace,%s", interval)));
    EXPECT_EQ(commits, expected) << interval;
  }
}

TEST_F(Transfer, WithoutTransactionsNothingIsCommittedByThePipeline) {
  UseDestination(destinationFile_, "AutoCommit=1");
  pipe_->options = kDpAskAboutTransactions;
  EXPECT_EQ(Run(Define("commit=10", "select * from emp limit 20")), kDpSuccess);
  EXPECT_THAT(driver_.TakeRequests(), testing::Not(testing::Contains(DbiRequest::Commit)));
  EXPECT_EQ(CopiedRows(), 20);
}

TEST_F(Transfer, AStoppedRunKeepsOnlyWhatItsIntervalAllows) {
  const auto cancel = [&] { DP_RTCANCELPIPE(pipe_); };
  const struct {
    const char* interval;
    DpDetail detail;
    int occurrence;
    std::function<void()> stop;
    int rowsLeft;
  } cases[] = {
      {"commit=100", kDpDetailBlockRead, 2, cancel, 100},
      {"commit=0", kDpDetailBlockRead, 2, cancel, 0},
      {"commit=0", kDpDetailBlockRead, 3, cancel, 0},
      {"commit=0", kDpDetailBlockWritten, 3, cancel, 0},
      {"commit=1000", kDpDetailBlockWritten, 2, [] { user::PostQuitMessage(0); }, 200},
  };
  for (const auto& [interval, detail, occurrence, stop, rowsLeft] : cases) {
    At(detail, occurrence, stop);
    EXPECT_EQ(Run(Define(Format("type=replace,%s", interval))), kDpSuccess);
    EXPECT_EQ(events_.back(), "2/52");
    EXPECT_EQ(CopiedRows(), rowsLeft) << interval << " at " << detail << " #" << occurrence;
  }
}

TEST_F(Transfer, ACallbackCannotRunRepairOrCloseEvenAfterCancelling) {
  const std::string definition = Define("type=create");
  DbiContext* destination = pipe_->destination;
  At(kDpDetailBlockWritten, 1, [&] {
    DP_RTCANCELPIPE(pipe_);
    EXPECT_EQ(DP_RTRUNPIPE(pipe_, definition.c_str()), kDpAlreadyRunning);
    EXPECT_EQ(DP_RTREPAIRPIPE(pipe_, nullptr, false), kDpAlreadyRunning);
    EXPECT_EQ(DP_RTCLOSEPIPE(pipe_), kDpCloseWhileRunning);
  });
  EXPECT_EQ(Run(definition), kDpSuccess);
  EXPECT_EQ(pipe_->destination, destination);
  EXPECT_EQ(CopiedRows(), 100);

  EXPECT_EQ(DP_RTCLOSEPIPE(pipe_), kDpSuccess);
  EXPECT_THAT(events_.back(), testing::StartsWith("4/"));
}

TEST_F(Transfer, AnErrorOfTheSourceIsAnEventAndTheResult) {
  std::string reported;
  onEvent_ = [&](const DpStatus& status) {
    if (status.event == kDpEventDbmsError) {
      reported = Format("%d %d %s", status.result, status.dbmsCode, status.message);
    }
  };
  Source("update emp set hired = 'soon' where id = 150");
  EXPECT_EQ(Run(Define("commit=100")), kDpSourceError);
  EXPECT_THAT(reported, testing::StartsWith("-16 -1020 the value of column hired in row 150"));
  EXPECT_EQ(pipe_->status->dbmsCode, 0);
  EXPECT_EQ(CopiedRows(), 100);

  EXPECT_EQ(Run(Define("type=refresh,commit=0")), kDpSourceError);
  EXPECT_EQ(CopiedRows(), 100) << "the delete is rolled back too";

  EXPECT_EQ(Run(Define("type=append", "select id from emp where abs(-9223372036854775807 - id)")),
            kDpSourceError);
  EXPECT_THAT(reported, HasSubstr("integer overflow"));
}

TEST_F(Transfer, NoFailureOfTheDestinationPassesForSuccess) {
  const struct {
    const char* schema;
    const char* message;  ///< The destination's own, whichever step it failed in.
  } kCases[] = {
      {"create table dept(id primary key); create table emp(id references dept deferrable "
       "initially deferred, name, pay, hired, note)",
       "FOREIGN KEY constraint failed"},
      {"create table emp(id, name, pay, hired, note); insert into emp(id) values (1);"
       "create trigger keep before delete on emp begin select raise(abort, 'kept'); end",
       "kept"},
      {"create table emp(id)", "table emp has no column named name"},
      // SQLite rolls back by itself, and the commit then fails
      {"create table emp(id, name, pay, hired, note); create trigger trap before insert on emp "
       "when new.id = 50 begin select raise(rollback, 'trapped'); end",
       "trapped"},
  };
  std::string reported;
  onEvent_ = [&](const DpStatus& status) {
    if (status.event == kDpEventDbmsError) reported = status.message;
  };
  for (const auto& [schema, message] : kCases) {
    for (const char* interval : {"commit=0", "commit=100"}) {
      SCOPED_TRACE(Format("%s with %s", schema, interval));
      Copy(Format("drop table if exists emp; drop table if exists dept; %s", schema));
      const int before = CopiedRows();
      reported.clear();
      EXPECT_EQ(Run(Define(Format("type=refresh,errors=0,%s", interval))), kDpDestinationError);
      EXPECT_EQ(pipe_->state, kDpStateDestination);
      EXPECT_EQ(reported, message);
      EXPECT_EQ(CopiedRows(), before);
      DP_GFCLOSEERROR(pipe_);
    }
  }
}

TEST_F(Transfer, RowsThatFailInABlockAreRejectedAsIfWrittenOneByOne) {
  // A conflict that fails a statement keeps the rows that the statement wrote before it.
  const char* const kSchema =
      "drop table if exists emp; create table emp(id integer unique on conflict fail, name, pay,"
      "  hired, note); insert into emp(id) values (150), (120)";
  for (const char* style : {"BindStyle=0", "BindStyle=1", "BindStyle=2"}) {
    SCOPED_TRACE(style);
    UseDestination(destinationFile_, style);
    Copy(kSchema);
    EXPECT_EQ(Run(Define("type=append,errors=0")), kDpSuccess);
    EXPECT_EQ(Counts(), "250/250/2");
    EXPECT_THAT(driver_.TakeRequests(), testing::Contains(DbiRequest::Commit));
    EXPECT_EQ(kxgrid::GetCellText(pipe_->status->errorWindow, 2, 2).value, "150");
    EXPECT_EQ(kxgrid::GetCellText(pipe_->status->errorWindow, 1, 1).value,
              "UNIQUE constraint failed: emp.id");
    EXPECT_THAT(Copy("select count(*), count(distinct id) from emp"), ElementsAre("250,250"));
    DP_GFCLOSEERROR(pipe_);

    Copy(kSchema);
    EXPECT_EQ(Run(Define("type=append,errors=2")), kDpErrorLimitReached);
    EXPECT_EQ(Counts(), "200/150/2");
    EXPECT_EQ(CopiedRows(), 150);
    DP_GFCLOSEERROR(pipe_);
  }
}

TEST_F(Transfer, AKilledProcessLeavesExactlyTheCommittedIntervals) {
  const std::string definition = Define("commit=60");
  const pid_t child = fork();
  if (child == 0) {
    At(kDpDetailBlockWritten, 3, [] { raise(SIGKILL); });
    _exit(Run(definition));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_THAT(Copy("select count(*), max(id) from emp"), ElementsAre("120,120"));
}

TEST_F(Transfer, AKilledProcessKeepsEachRowOfAFileThatCommitsEveryStatement) {
  UseDestination(destinationFile_, "AutoCommit=1");
  const std::string definition = Define("commit=0");
  const pid_t child = fork();
  if (child == 0) {
    int executed = 0;
    driver_.On(DbiRequest::ExecuteBound, [&](DbiContext& context) {
      if (++executed == 150) raise(SIGKILL);
      driver_.PassOn(context);
    });
    _exit(Run(definition));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_THAT(Copy("select count(*), max(id) from emp"), ElementsAre("149,149"));
}

}  // namespace
}  // namespace kxdata
