#include "kernel/format.h"
#include "kxcore/date_time.h"
#include "kxnumber/decimal.h"
#include "tests/kxdata/fixtures.h"

namespace kxdata {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SqliteDriver : public DatabaseTest {
 protected:
  SqliteDriver() {
    Sql(file_, "create table t(n integer primary key); insert into t values (1), (2), (3)");
    db_ = Connect(file_);
  }
  ~SqliteDriver() override { DBI_CLEANUPCOLUMNLIST(db_); }

  /// Runs a select with its first column bound in the described form.
  void Select(const std::string& sql) {
    DBI_CLEANUPCOLUMNLIST(db_);
    DBI_PREPARE(db_, sql.c_str(), 0);
    ASSERT_FALSE(DBI_ERRORSQL(db_)) << db_->message;
    column_ = FirstOf<DbiColumnBlock>(DBI_DESCRIBE(db_, 0));
    buffer_.assign(column_->length + sizeof(DecimalValue), '\0');
    column_->value = buffer_.data();
    column_->indicator = &indicator_;
    DBI_EXECUTE(db_, true);
  }

  /// The fetched value as a literal; "end" or "error" when there is none.
  std::string Fetch(intptr_t (*fetch)(DbiContext*) = DBI_FETCHNEXT, intptr_t parameter = 0) {
    db_->parameter3.number = parameter;
    fetch(db_);
    if (db_->errorCode != kDbiSuccess) return DBI_ERRORSQL(db_) ? "error" : "end";
    if (indicator_ < 0) return "NULL";
    const void* value = buffer_.data();
    switch (column_->dataType) {
      case kDbiTypeVarchar:
      case kDbiTypeString: return buffer_.data();
      case kDbiTypeDecimal: DBI_DECIMALSTRING(db_, static_cast<const DecimalValue*>(value)); break;
      case kDbiTypeDate:
      case kDbiTypeTime:
      case kDbiTypeDateTime: DBI_DATESTRING(db_, static_cast<const DateTimeValue*>(value)); break;
      default: DBI_DOUBLESTRING(db_, static_cast<const double*>(value));
    }
    return db_->result.text;
  }

  std::string file_ = folder_.Path("a.db");
  DbiContext* db_;

 private:
  DbiColumnBlock* column_ = nullptr;
  std::vector<char> buffer_;
  int32_t indicator_ = 0;
};

TEST_F(SqliteDriver, FailuresHaveNegativeCodesAndClearMessages) {
  const auto expectFailure = [](const DbiContext* context, const char* message) {
    EXPECT_LT(context->errorCode, 0);
    EXPECT_THAT(context->message, HasSubstr(message));
  };
  expectFailure(Connect(folder_.Path("missing.db")), "unable to open database file");
  EXPECT_FALSE(folder_.Has("missing.db"));
  expectFailure(Connect(folder_.Write("junk.db", std::string(2000, 'x'))), "not a database");

  const std::pair<const char*, const char*> statements[] = {
      {"select from", "syntax error"},
      {"select \"misspelt\" from t", "no such column"},
      {"select 1; drop table t", "only one statement"},
      {" -- nothing", "empty"},
      {"insert into t values (1)", "UNIQUE constraint failed"}};
  for (const auto& [sql, message] : statements) {
    DBI_STEP(db_, sql);
    expectFailure(db_, message);
  }
  DBI_READBLOB(db_);
  expectFailure(db_, "not supported");

  DBI_PARSE(db_, "delete from t; /* checked, not run */");
  DBI_COMMIT(db_);
  EXPECT_EQ(db_->errorCode, kDbiSuccess);
  EXPECT_THAT(Sql(file_, "select count(*) from t"), ElementsAre("3"));
}

TEST_F(SqliteDriver, AValueArrivesWholeOrIsAnError) {
  const struct {
    const char* type;
    const char* stored;
    const char* fetched;
  } cases[] = {
      {"varchar(3)", "'abc'", "abc"},
      {"varchar(3)", "'abcd'", "error"},
      {"varchar(3)", "NULL", "NULL"},
      {"text", "x'00'", "error"},
      {"text", "'a' || char(0) || 'b'", "error"},
      {"int", "9007199254740992", "9007199254740992"},
      {"int", "9007199254740993", "error"},
      {"int", "'seven'", "error"},
      {"bigint", "-9223372036854775808", "-9223372036854775808"},
      {"decimal(10,2)", "12.5", "12.50"},
      {"decimal(10,2)", "-7", "-7.00"},
      {"decimal(10,2)", "1.005", "1.005"},
      {"numeric", "0.1 + 0.2", "0.30000000000000004"},
      {"numeric", "1e-30", "error"},
      {"real", "1e999", "9e999"},
      {"date", "'1996-02-29'", "'1996-02-29'"},
      {"date", "'1995-02-29'", "error"},
      {"date", "'1995-02-28 10:00'", "error"},
      {"time", "'23:59'", "'23:59:00'"},
      {"timestamp", "'1995-12-31T23:59:58.25'", "'1995-12-31 23:59:58.250'"},
      {"datetime", "'1995-12-31 23:59:58.0000001'", "error"},
      {"", "1.5", "1.5"},
  };
  for (const auto& [type, stored, fetched] : cases) {
    SCOPED_TRACE(kernel::Format("%s in %s", stored, type));
    DBI_STEP(db_, kernel::Format("create table v(x %s)", type).c_str());
    DBI_STEP(db_, kernel::Format("insert into v values (%s)", stored).c_str());
    Select("select x from v");
    EXPECT_EQ(Fetch(), fetched);
    EXPECT_EQ(Fetch(), "end");
    DBI_ROLLBACK(db_);
  }
}

TEST_F(SqliteDriver, RowsCanBeScrolledEvenAfterTheyHaveBegunToStream) {
  Select("select n from t order by n");
  EXPECT_THAT((Texts{Fetch(), Fetch(), Fetch(DBI_FETCHPREV), Fetch(DBI_FETCHPREV), Fetch(),
                     Fetch(DBI_FETCHLAST), Fetch(), Fetch(DBI_FETCHRELATIVE, -2),
                     Fetch(DBI_FETCHRANDOM, 3), Fetch(DBI_FETCHFIRST)}),
              ElementsAre("1", "2", "1", "end", "1", "3", "end", "2", "3", "1"));
  DBI_CANCEL(db_);
  EXPECT_EQ(Fetch(), "end");
}

TEST_F(SqliteDriver, ATransactionBeginsAtTheFirstWrite) {
  DBI_STEP(db_, "delete from t where n > 1");
  DBI_ROWS(db_);
  EXPECT_EQ(db_->result.number, 2);
  DBI_ROLLBACK(db_);
  EXPECT_FALSE(DBI_COMMAND_TRAN(db_, "insert into t values (4)"));
  EXPECT_THAT(Sql(file_, "select count(*) from t"), ElementsAre("4"));

  // The commit fails for the cause that made SQLite roll back, and says it again.
  DBI_STEP(db_, "insert into t values (5)");
  DBI_STEP(db_, "insert or rollback into t values (5)");
  const int32_t cause = db_->errorCode;
  DBI_STEP(db_, "insert into t values (6)");
  DBI_COMMIT(db_);
  EXPECT_EQ(db_->errorCode, cause);
  EXPECT_STREQ(db_->message, "UNIQUE constraint failed: t.n");
  EXPECT_THAT(Sql(file_, "select max(n) from t"), ElementsAre("4"));
  DBI_STEP(db_, "insert into t values (5)");
  DBI_COMMIT(db_);
  EXPECT_EQ(db_->errorCode, kDbiSuccess) << "a rollback forgets the cause";

  DBI_NEWDBPARM(db_, "AutoCommit=1");
  DBI_STEP(db_, "insert into t values (7)");
  EXPECT_THAT(Sql(file_, "select max(n) from t"), ElementsAre("7"));
}

TEST_F(SqliteDriver, ACursorSharesItsParentsTransactionAndOutlivesIt) {
  DBI_STEP(db_, "insert into t values (4)");
  DbiContext* parent = std::exchange(db_, DBI_CURSORCONNECT(db_));
  EXPECT_EQ(DBI_DBHANDLE(db_, 0), DBI_DBHANDLE(parent, 0));
  Select("select count(*) from t");
  Disconnect(parent);
  EXPECT_EQ(Fetch(), "4");

  DBI_CLEANUPCOLUMNLIST(db_);
  DBI_DISCONNECT(std::exchange(db_, nullptr));
  EXPECT_THAT(Sql(file_, "select count(*) from t"), ElementsAre("3")) << "nobody committed";
}

TEST_F(SqliteDriver, AColumnIsNotNullOnlyWhereNoJoinCanEmptyIt) {
  const auto nullRule = [&](const char* sql) {
    Select(sql);
    DBI_DESCRIBEEXTRA(db_, sql);
    return FirstOf<DbiColumnBlock>(db_->columnList)->nullRule;
  };
  EXPECT_EQ(nullRule("select b.n from t a join t b on a.n = b.n"), kDbiNotNull);
  EXPECT_EQ(nullRule("select b.n from t a left join t b on a.n = b.n + 1"), kDbiNullsAllowed);
}

TEST_F(SqliteDriver, AnswersTheToolsQuestionsForReal) {
  DBI_STEP(db_, "CREATE VIEW v AS select n from t");
  db_->parameter1.text = "V";
  DBI_VIEWTEXT(db_);
  EXPECT_EQ(Take(db_->result.buffer), "CREATE VIEW v AS select n from t");

  db_->parameter1.text = "select * from t where n = 2";
  DBI_EXECPLAN(db_);
  EXPECT_THAT(Take(db_->result.buffer), HasSubstr("INTEGER PRIMARY KEY"));

  DBI_GETTIMESTAMP(db_);
  EXPECT_TRUE(kxcore::ParseDateTime(Take(db_->result.buffer), kxcore::DateTextKind::DateTime));

  db_->parameter1.text = "select n, n + 1 from t where n between ? and ? or n = ?";
  DBI_DESCRIBEINPUT(db_);
  EXPECT_EQ(db_->columnList->Count(), 3U);
  DBI_CLEANUPCOLUMNLIST(db_);
  DBI_DESCRIBEOUTPUT(db_);
  EXPECT_EQ(db_->columnList->Count(), 2U);
}

}  // namespace
}  // namespace kxdata
