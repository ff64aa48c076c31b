#include "kernel/format.h"
#include "tests/kxdata/fixtures.h"
#include "tests/support/mutator.h"

namespace kxdata {
namespace {

using kernel::Format;
using testing::ElementsAre;

class SelectParser : public DatabaseTest {
 protected:
  SelectParser() {
    Sql(folder_.Path("a.db"), "create table t1(x, y); create table b(p, q)");
    db_ = Connect(folder_.Path("a.db"));
  }

  /// "owner.name correlation" for each table.
  Texts Tables(const char* sql) {
    db_->parameter1.text = sql;
    DBI_PARSEFROM(db_);
    if (!db_->result.list) return {Offender(sql)};
    const kxcore::PoolPtr<KxList> list(db_->result.list);
    Texts tables = Described<DbiFromTable>(list.get(), [](const DbiFromTable& table) {
      return Format("%s.%s %s%s", table.owner, table.name, table.correlation,
                    table.holdLock ? " locked" : "");
    });
    for (void* table : *list) kxcore::Free(table);
    return tables;
  }

  /// The select list for clause 0: "owner.qualifier.name (correlation)", or "=text".
  Texts Columns(const char* sql, intptr_t clause = 0) {
    db_->parameter1.text = sql;
    db_->parameter2.number = DBI_PARSEFROM(db_);
    const DbiValue tables = db_->parameter3 = db_->result;
    db_->parameter6.number = clause;
    KxList* list = clause == 0 ? DBI_PARSECOLLIST(db_) : DBI_PARSECOLSUBSET(db_);
    Texts columns = Described<DbiSelectColumn>(list, [&](const DbiSelectColumn& c) {
      std::string text =
          c.expression ? Format("=%s", c.name) : Format("%s.%s.%s", c.owner, c.qualifier, c.name);
      if (c.correlation[0] != '\0') text += Format(" (%s)", c.correlation);
      return clause != 0 && !c.ascending ? text + " descending" : text;
    });
    db_->parameter3.list = list;
    DBI_FREECOLBLKLIST(db_);
    db_->parameter3 = tables;
    DBI_FREEPREPLIST(db_);
    return columns;
  }

  /// "left|operator|right|connector" for each predicate, then what was refused.
  Texts Predicates(const char* sql, intptr_t clause = kDbiWhereClause) {
    db_->parameter1.text = sql;
    db_->parameter6.number = clause;
    DBI_PARSEWHERE(db_);
    Texts predicates = Described<DbiWherePredicate>(db_->result.list, [](const auto& p) {
      return Format("%s|%s|%s|%s", p.left, p.comparison, p.right, p.connector);
    });
    if (DBI_ERRORSQL(db_)) predicates.push_back(Offender(sql));
    db_->parameter3 = db_->result;
    DBI_FREEWHERELIST(db_);
    return predicates;
  }

  std::string Offender(std::string_view sql) const {
    return Format("%d at '%s'", db_->errorCode,
                  sql.substr(db_->parameter3.number, db_->parameter2.number));
  }

  DbiContext* db_;
};

TEST_F(SelectParser, ListsTheTablesOfTheFromClause) {
  const std::pair<const char*, Texts> cases[] = {
      {"select * from t1 a, owner2 . t2 where x = 1", {"main.t1 a", "owner2.t2 "}},
      {"SELECT 'from x', (select 1 from y) /* from z */ FROM \"my \"\"t\"\"\" AS \"a b\" LIMIT 1",
       {"main.my \"t\" a b"}},
      {"select * from t1 a left join o.b on a.x = b.p join c as d using (x), e;",
       {"main.t1 a", "o.b ", "main.c d", "main.e "}},
      {"select * from t1, (select 1) s", {"0 at '(select'"}},
      {"select :from, [from] from t1 join b on x = :limit join c",
       {"main.t1 ", "main.b ", "main.c "}},
      {"select 1", {}},
  };
  for (const auto& [sql, tables] : cases) EXPECT_EQ(Tables(sql), tables) << sql;
}

TEST_F(SelectParser, TheDriversWordsShapeTheFromClause) {
  static constexpr const char* kBehind[] = {"holdlock", ""};
  static constexpr const char* kBefore[] = {"outer", ""};
  static constexpr const char* kUnsupported[] = {"join", ""};
  support::ScriptedDriver driver;
  driver.On(DbiRequest::AfterTableWords, [](DbiContext& c) { c.result.words = kBehind; });
  driver.On(DbiRequest::BeforeTableWords, [](DbiContext& c) { c.result.words = kBefore; });
  driver.On(DbiRequest::UnsupportedFromWords, [](DbiContext& c) { c.result.words = kUnsupported; });
  db_ = driver.Connection();
  EXPECT_THAT(Tables("select * from a x HOLDLOCK, outer b"), ElementsAre("me.a x locked", "me.b "));
  EXPECT_THAT(Tables("select * from a join b"), ElementsAre("999 at 'join'"));
}

TEST_F(SelectParser, TellsColumnsFromExpressionsAndExpandsStars) {
  EXPECT_THAT(Columns("select distinct a.x, count(*), b.* from t1 a, b"),
              ElementsAre("main.t1.x (a)", "=count(*)", "main.b.p", "main.b.q"));
  EXPECT_THAT(Columns("select *, x * 2, 'a,b', 7, o.t.\"c-d\" as e, max(x, y) \r\n into v from t1"),
              ElementsAre("main..x", "main..y", "=x * 2", "='a,b'", "=7", "o.t.c-d", "=max(x, y)"));

  db_->parameter1.text = "select x, f(y, 2) , *, z from t1";
  Texts items;
  for (db_->parameter2.number = 1; db_->parameter2.number <= 4; ++db_->parameter2.number) {
    items.push_back(Take(DBI_GETCOLUMNEXPRESSION(db_)));
  }
  EXPECT_THAT(items, ElementsAre("x", "f(y, 2)", "(null)", "(null)"));
}

TEST_F(SelectParser, ListsGroupAndOrderKeys) {
  const char* sql =
      "select rank() over (order by y) from t1 a group by all a.x, y + 1 having x > 0 "
      "order by 2 desc, a.y ASC, f(x, y) desc limit 3";
  EXPECT_THAT(Columns(sql, kDbiGroupByClause), ElementsAre("..all", "main.t1.x (a)", "=y + 1"));
  EXPECT_THAT(Columns(sql, kDbiOrderByClause),
              ElementsAre("..2 descending", "main.t1.y (a)", "=f(x, y) descending"));
  EXPECT_THAT(Columns("select x from t1", kDbiOrderByClause), ElementsAre());
}

TEST_F(SelectParser, SplitsPredicatesAndReportsWhereItGivesUp) {
  const std::pair<const char*, Texts> cases[] = {
      {"where a = 'x y' AND (b<=1 or c<>2) order by a",
       {"a |=|'x y'|and", "(b|<=|1|or", "c|<>|2|"}},
      {"where a Not In (1, 2) and b is not null and c >= all (select 1)",
       {"a |Not In|(1, 2)|and", "b |is not|null|and", "c |>= all|(select 1)|"}},
      {"where exists (select 1)", {"999 at 'exists'"}},
      {"where a = 1 and not b = 2", {"a |=|1|", "999 at 'not b'"}},
      {"where a = 1 or upper(b) = 'X'", {"a |=|1|", "999 at 'upper(b)'"}},
      {"where a != 1", {"999 at '!='"}},
      {"where (a = 1", {"(a |=|1|", "999 at '(a'"}},
      {"where a = 1)", {"999 at ')'"}},
      {"where a = /* b */ 1", {"999 at '/*'"}},
  };
  for (const auto& [sql, predicates] : cases) EXPECT_EQ(Predicates(sql), predicates) << sql;
  EXPECT_THAT(Predicates("where a = 1 group by a having n > 2", kDbiHavingClause),
              ElementsAre("n |>|2|"));
}

TEST_F(SelectParser, FindsKeywordsOutsideLiteralsAndComments) {
  const struct {
    const char* sql;
    bool merges;
    const char* firstClause;
  } cases[] = {
      {"select count(*) from t order by 1", true, "order by 1"},
      {"select a from t having b > 1 group  by a order by a", true,
       "having b > 1 group  by a order by a"},
      {"select counter, 'union where' /* distinct */ from t where max(a, b) = 1", false,
       "where max(a, b) = 1"},
      {"where", false, "where"},
      {"select a from nowhere", false, nullptr},
  };
  for (const auto& [sql, merges, firstClause] : cases) {
    db_->parameter1.text = sql;
    EXPECT_EQ(DBI_PARSEKEYWORDS(db_), merges) << sql;
    EXPECT_STREQ(DBI_PARSEBASICSELECT(db_), firstClause);
  }
}

TEST_F(SelectParser, ReadsDottedNamesFromTheirEnd) {
  DbiIdentifier column{.position = "db.o.t.c, next"};
  EXPECT_STREQ(DBI_PARSEIDENTIFIER(db_, &column), ", next");
  EXPECT_THAT((Texts{column.partA, column.partB, column.partC}), ElementsAre("c", "t", "o"));

  DbiIdentifier table{.position = "t x", .mode = kDbiTableName};
  DBI_PARSEIDENTIFIER(db_, &table);
  EXPECT_THAT((Texts{table.partA, table.partB, table.partC}), ElementsAre("", "t", "main"));

  for (const std::string& text : {std::string("t.1"), std::string(129, 'n')}) {
    DbiIdentifier other{.position = text.c_str()};
    DBI_PARSEIDENTIFIER(db_, &other);
    EXPECT_TRUE(other.notIdentifier);
    EXPECT_EQ(db_->errorCode, kDbiSuccess);
  }
}

TEST_F(SelectParser, SurvivesDamagedStatements) {
  support::Mutator mutator(3);
  for (int round = 0; round < 3000; ++round) {
    const std::string sql = mutator.Mutate(
        Format("select a.*, \"x\", f('it''s', 2) /* c */ from t1 a%s main.b where (x <= 1 or y "
               "not in (1, 2)) group by all x having y > 2 order by 1 desc, y",
               round % 2 == 0 ? "," : " left join"));
    Tables(sql.c_str());
    for (const intptr_t clause : {0, 1, 2}) Columns(sql.c_str(), clause);
    for (const intptr_t clause : {kDbiWhereClause, kDbiHavingClause}) {
      Predicates(sql.c_str(), clause);
    }
    DBI_PARSEKEYWORDS(db_);
    DBI_PARSEBASICSELECT(db_);
  }
}

}  // namespace
}  // namespace kxdata
