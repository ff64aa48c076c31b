#include "tests/kxdata/pipeline/pipeline_fixture.h"
#include "tests/support/program.h"

namespace kxdata {
namespace {

using testing::HasSubstr;

class CopyTable : public testing::Test {
 protected:
  CopyTable() { Sql(source_, kMakeEmployees); }

  /// The exit status, a colon, and the output. The display is one that cannot be opened.
  std::string Copy(const std::string& table, const std::string& mode) {
    const auto [status, output] =
        support::RunProgram({"env", "DISPLAY=:unreachable", "QT_QPA_PLATFORM=xcb",
                             KX_BIN_DIR "/copy_table", source_, destination_, table, mode});
    return std::to_string(status) + ": " + output;
  }

  support::TempFolder folder_;
  std::string source_ = folder_.Path("source.db");
  std::string destination_ = folder_.Path("copy.db");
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
  EXPECT_THAT(Copy("emp", "merge"), HasSubstr("1: usage"));
  EXPECT_EQ(Copy("staff", "create"), "1: copy_table: no such table: staff\n");
  EXPECT_FALSE(folder_.Has("copy.db"));
  EXPECT_THAT(Copy("emp", "append"), HasSubstr("does not exist"));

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

}  // namespace
}  // namespace kxdata
