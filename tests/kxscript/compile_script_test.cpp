// The example host, and with it the compiler over a real database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "kxdata/dbi.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/object_source.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace kxscript::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CompileScript : public ::testing::Test {
 protected:
  support::ProgramResult Run(Texts options, std::string_view source) {
    options.insert(options.begin(), KX_BIN_DIR "/compile_script");
    options.push_back(folder_.Write("mainwin.scr", source));
    return support::RunProgram(options);
  }

  /// Runs SQL in the test's database and returns the last value that it selects.
  std::string Query(const char* sql) {
    sqlite3* database = nullptr;
    sqlite3_open(database_.c_str(), &database);
    std::string value;
    const auto keep = [](void* kept, int, char** columns, char**) {
      *static_cast<std::string*>(kept) = columns[0];
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(database, sql, keep, &value, nullptr), SQLITE_OK);
    sqlite3_close(database);
    return value;
  }

  support::TempFolder folder_;
  const std::string database_ = folder_.Path("test.db");
};

TEST_F(CompileScript, ListsTheCodeOrTheMessages) {
  const std::string script = "function int one()\nreturn 1\nend function\non open\nend on\n";
  support::ProgramResult result = Run({}, script);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            "script.one:\n"
            "     0  49 PushLong 1 0\n"
            "     6 139 LongToInt 1\n"
            "    10   0 Return 1 0\n"
            "    16   0 Return 0 1\n"
            "script.open:\n"
            "     0   0 Return 0 0\n");
  EXPECT_EQ(Run({"--quiet"}, script).output, "");

  result = Run({"--quiet"}, InSubroutine("x = 1"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "(0002): Error C0015: Undefined variable: x\n");

  // The source ends with its file, where no zero byte follows it.
  std::string pageLong = script;
  pageLong.resize(static_cast<size_t>(sysconf(_SC_PAGESIZE)), '\n');
  EXPECT_EQ(Run({}, pageLong).output, Run({}, script).output);

  EXPECT_EQ(Run({"--loud"}, script).status, 2);
  EXPECT_EQ(Run({}, script + '\0' + "more").status, 1);
  EXPECT_EQ(Run({"--database", database_}, script).status, 1);
}

TEST_F(CompileScript, CompilesAnObjectAgainstADatabase) {
  Query("create table notes (text, level)");
  const support::ProgramResult result = Run({"--group", "--database", database_}, kObjectSource);
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.output, AllOf(HasSubstr("mainwin.clicked:\n"), HasSubstr("mainwin.twice:\n"),
                                   HasSubstr("   9 SqlOpen ")));
}

TEST_F(CompileScript, SqliteChecksStatementsWithoutRunningThem) {
  Query("create table t (id, a, b, born); insert into t values (0, 1, 2, null)");
  const kxcore::Storage storage;
  DbiContext* connection =
      DBI_LOGIN(storage.Manager(), "SQLite", nullptr, nullptr, nullptr, nullptr);
  DBI_CONNECT(connection, database_.c_str(), nullptr, nullptr, nullptr);
  ASSERT_FALSE(DBI_ERRORSQL(connection)) << connection->message;

  Host host({.connection = connection});
  const std::string script = InSubroutine(R"(long k, x; date d
      select a, b into :x, :k from t where id = :k and born < :d;
      delete from t where id = :k;
      declare c cursor for select a from t;
      fetch last c into :x;
      delete from nowhere;)");
  EXPECT_TRUE(host.Compile(script));
  EXPECT_FALSE(host.Check(script));
  EXPECT_THAT(host.messages, ElementsAre(AllOf(HasSubstr("(0007): Database Warning C0038: "),
                                               HasSubstr("nowhere"))));
  DBI_COMMIT(connection);
  DBI_DISCONNECT(connection);
  EXPECT_EQ(Query("select count(*) from t"), "1");
}

}  // namespace
}  // namespace kxscript::testing
