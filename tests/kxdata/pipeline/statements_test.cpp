/*
 * Checks the SQL that a pipeline prepares at its destination for literals, nulls, keys, long texts
 * and awkward names. Write builds a definition from short column entries, runs it and returns the
 * statements which the scripted driver recorded, and UseStyle reconnects to choose how values are
 * passed. Most tests compare both the statements and the rows that end up in the table. The style
 * stays in force until the next UseStyle, so the order of the calls within a test matters.
 */
#include "kernel/ascii.h"
#include "kernel/clock.h"
#include "tests/kxdata/pipeline/pipeline_fixture.h"

namespace kxdata {
namespace {

using kernel::Format;
using testing::ElementsAre;

class Statements : public PipelineTest {
 protected:
  /// "type name [more items]" as a column entry.
  static std::string Entries(const Texts& columns) {
    std::string entries;
    for (const std::string& column : columns) {
      std::string_view rest = column;
      const std::string_view type = kernel::TakeUntil(rest, ' ');
      const std::string_view name = kernel::TakeUntil(rest, ' ');
      // The extra items come last, so "date c nulls_allowed=no" overrides the yes before it.
      // Without extra items the entry ends in a comma, which the reader accepts.
      entries += Format("COLUMN(type=%s,name=%s,nulls_allowed=yes,%s)", type, name, rest);
    }
    return entries;
  }

  /// Runs a pipeline into the table t, and returns the statements that it prepared there.
  Texts Write(const char* type, const char* select, const Texts& from, const Texts& to) {
    // The select stands between quotes, so a quote inside it would need a tilde. Run drops
    // statements recorded earlier, which leaves only those of this run to return.
    EXPECT_EQ(
        Run(Format("PIPELINE(type=%s) SOURCE(name=t,%s) RETRIEVE(statement=\"%s\") DESTINATION(%s)",
                   type, Entries(from), select, Entries(to))),
        kDpSuccess)
        << pipe_->message;
    return driver_.TakeStatements();
  }

  void UseStyle(DpBoundStyle style) {
    UseDestination(destinationFile_, Format("BindStyle=%d", style).c_str());
  }
};

TEST_F(Statements, LiteralsTakeTheFormOfTheirColumn) {
  UseStyle(kDpLiteralStatements);
  Source(
      "create table s(a text, b real, c decimal(9,2), d datetime);"
      "insert into s values ('don''t', 3e9, 1.5, '1995-12-31 23:59:00')");
  // Columns without a type let SQLite store each literal as it was written, whatever the
  // definition calls the column.
  Copy("create table t(a, b, c, d)");
  const auto values = [&](const Texts& to) {
    return Write("append", "select * from s", {"string a", "double b", "decimal c", "datetime d"},
                 to);
  };
  EXPECT_THAT(values({"char a", "double b", "decimal c", "datetime d"}),
              ElementsAre("INSERT INTO t ( a, b, c, d ) VALUES ( 'don''t', 3.0e+9, 1.50, "
                          "'1995-12-31 23:59:00' )"));
  // The column type given in the definition decides the form: numbers for char columns are quoted,
  // a date column loses the time, and text that is no number stays quoted even for a long.
  EXPECT_THAT(values({"long a", "char b", "char c", "date d"}),
              ElementsAre(testing::EndsWith("( 'don''t', '3.0e+9', '1.50', '1995-12-31' )")));

  // With these two answers the driver supplies the decimal literal itself, and its text goes into
  // the statement unchanged.
  driver_.Answer(DbiRequest::TransferAttributes, 1);
  driver_.AnswerText(DbiRequest::DecimalLiteral, "cast(1.5 as numeric)");
  EXPECT_THAT(values({"char a", "double b", "decimal c", "time d"}),
              ElementsAre(testing::EndsWith("cast(1.5 as numeric), '23:59:00' )")));
}

TEST_F(Statements, NullsAreLeftOutOrBecomeDefaults) {
  // Fixes the date that initial_value=today yields, here 1995-03-01.
  const auto noon = kernel::clockSeam.Override([] { return kernel::ToInstant({1995, 3, 1, 12}); });
  Source("create table s(a text, b real, c text); insert into s values (null, null, null)");
  Copy("create table t(a, b, c, d)");
  const Texts from = {"string a", "double b", "string c"};
  const Texts withDefaults = {"char a nulls_allowed=no,initial_value=spaces", "double b",
                              "date c nulls_allowed=no,initial_value=today",
                              "long d nulls_allowed=no,initial_value=7"};
  for (const DpBoundStyle style : {kDpPlainPlaceholders, kDpLiteralStatements}) {
    UseStyle(style);
    Write("refresh", "select * from s", from, withDefaults);
    // Both passes expect a single row, because a refresh clears the table first. The null in b
    // stays, as that column allows nulls.
    EXPECT_THAT(Copy("select * from t"), ElementsAre("' ',NULL,'1995-03-01',7"));
  }
  // Null columns are normally left out, but an INSERT needs at least one, so the first is kept
  // when all are null.
  EXPECT_THAT(Write("append", "select * from s", from, {"char a", "double b", "char c"}),
              ElementsAre("INSERT INTO t ( a ) VALUES ( NULL )"));
  // A column that forbids nulls and has no default is named with its NULL, so that the database
  // decides. Now a can be left out.
  EXPECT_THAT(Write("append", "select * from s", from, {"char a", "double b nulls_allowed=no"}),
              ElementsAre("INSERT INTO t ( b ) VALUES ( NULL )"));
}

TEST_F(Statements, AnUpdateFindsItsRowEvenByANullKey) {
  Source(
      "create table s(k int, v text); insert into s values (1, 'one'), (null, null), (2, 'two')");
  Copy("create table t(k, v); insert into t values (1, 'old'), (null, 'old')");
  UseStyle(kDpNumberedPlaceholders);
  EXPECT_THAT(
      Write("update", "select * from s", {"long k", "string v"}, {"long k key=yes", "string v"}),
      ElementsAre("UPDATE t SET v = :2 WHERE k = :3", "UPDATE t SET v =  NULL WHERE k IS NULL",
                  "UPDATE t SET v = :2 WHERE k = :3", "INSERT INTO t ( k, v ) VALUES ( :1, :2 )"));
  EXPECT_THAT(Copy("select * from t"), ElementsAre("1,'one'", "NULL,NULL", "2,'two'"));

  UseStyle(kDpLiteralStatements);
  // With nothing but a key there is no column to set, so the key is set to itself. The row is
  // found, and no INSERT follows.
  EXPECT_THAT(Write("update", "select k from s limit 1", {"long k"}, {"long k key=yes"}),
              ElementsAre("UPDATE t SET k = k WHERE k = 1"));
}

TEST_F(Statements, ALongTextGrowsItsBufferAndIsCutOnlyToTheDefinitionsSize) {
  Source(
      "create table s(a text); insert into s values (printf('%.600c', 'x')), (printf('%.2000c', "
      "'y'))");
  Copy("create table t(a)");
  std::vector<int32_t> capacities;
  driver_.On(DbiRequest::BindRow, [&](DbiContext& context) {
    capacities.push_back(FirstOf<DpBoundParam>(context.parameter3.list)->capacity);
    // Without passing the request on, the row would never reach SQLite.
    driver_.PassOn(context);
  });
  // The text contains a parenthesis followed by a quote, which would end a raw string that had no
  // delimiter.
  const Texts column = {R"x(varchar a dbtype="varchar(999)")x"};
  Write("append", "select a from s", column, column);
  // The first text of 600 fits into 861. The second has 2,000 and would need more, but the buffer
  // stops at one above the defined 999, and the text is cut to that length.
  EXPECT_THAT(capacities, ElementsAre(861, 1000));
  EXPECT_THAT(Copy("select length(a) from t"), ElementsAre("600", "999"));
}

TEST_F(Statements, NeitherValuesNorNamesBecomeSql) {
  UseStyle(kDpLiteralStatements);
  Source("create table s(a text); insert into s values ('1); drop table emp; --'), (' -12.5e1 ')");
  // The empty table emp is there to show that the value's drop statement never ran. One column of
  // t is a reserved word, and the other contains a quote, a parenthesis and a comment mark.
  Copy("create table emp(id); create table t(\"order\" integer, \"\"\"x)--\")");
  EXPECT_THAT(Write("append", "select a, a from s", {"string a", "string b"},
                    {"long order", "long ~\"x~)--"}),
              testing::SizeIs(2));
  // The first value is no number and stays a quoted text. The second is one despite its blanks,
  // and -12.5e1 is stored as -125.
  EXPECT_THAT(Copy("select \"order\" from t"), ElementsAre("'1); drop table emp; --'", "-125"));
  EXPECT_EQ(CopiedRows(), 0);
}

}  // namespace
}  // namespace kxdata
