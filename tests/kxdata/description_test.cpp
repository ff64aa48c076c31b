/*
 * Tests the conversion of KXSELECT descriptions to SQL and the reading of their arguments. A
 * scripted driver supplies what depends on the database: which names are acceptable, how an outer
 * join is written and where it stands. Expected texts are compared either exactly or, for
 * readability, with their blanks squeezed. A SQLite file shows that a converted statement runs,
 * and mutated texts probe the parser.
 */
#include "kernel/ascii.h"
#include "kernel/format.h"
#include "tests/kxdata/fixtures.h"
#include "tests/support/mutator.h"

namespace kxdata {
namespace {

using enum DbiRequest;
using testing::ElementsAre;

class Description : public DatabaseTest {
 protected:
  Description() {
    // Rejects a name that has anything but letters in it; an empty one passes, since all_of holds
    // for no characters.
    driver_.On(CheckIdentifier, [](DbiContext& context) {
      const std::string_view name = context.parameter3.text;
      context.errorCode = std::ranges::all_of(name, kernel::IsAlpha) ? 0 : -1;
    });
    driver_.On(OuterJoinSyntax, [](DbiContext& context) {
      const auto& join = *static_cast<DbiOuterJoin*>(context.parameter1.pointer);
      kernel::CopyToField({join.answer, join.answerSize},
                          kernel::Format("%s *%s %s", join.left, join.comparison, join.right));
    });
  }

  std::string ToSql(const std::string& description) {
    return Take(DBI_KXTOSQL(description.c_str(), storage_.Manager(), 0, db_));
  }

  /// With single blanks, and none at the ends.
  std::string ToCompactSql(const std::string& description) {
    std::string sql = ToSql(description);
    if (DBI_ERRORSQL(db_)) return "error";
    // Trim gives a view into the string from Take, which lives just until this statement ends, so
    // the result is copied here.
    return std::string(kernel::Trim(Take(DBI_SQUISHSYNTAX(storage_.Manager(), 0, sql.data()))));
  }

  // Takes the text by reference because the call may cut it at the mark that precedes the
  // arguments. A null list gives an empty result.
  Texts Arguments(std::string& text) {
    const kxcore::PoolPtr<DpArgList> list(DBI_KXTOARGS(text.data(), storage_.Manager(), 0));
    Texts arguments;
    for (int i = 0; list && i < list->count; ++i) {
      arguments.push_back(
          kernel::Format("%s:%d", list->arguments[i].name, list->arguments[i].type));
    }
    return arguments;
  }

  support::ScriptedDriver driver_;
  DbiContext* db_ = driver_.Connection();
};

constexpr char kOuterJoin[] = R"(KXSELECT(TABLE(NAME="a") TABLE(NAME="b") TABLE(NAME="c")
    COLUMN(NAME="a.x") JOIN(LEFT="a.x" OP="=" RIGHT="b.y" OUTER1="a.x")))";

TEST_F(Description, SqlIsLeftAloneAndADescriptionIsLaidOutOnOneLine) {
  EXPECT_EQ(ToSql("Select  1"), "Select  1");
  EXPECT_THAT(driver_.TakeRequests(), ElementsAre());

  EXPECT_EQ(ToSql(R"(KXSELECT(VERSION(400) TABLE(NAME="t") COLUMN(NAME="a") COLUMN(NAME=b)))"),
            "  SELECT a ,           b      FROM t    ");
  // With QualifyTables the owner moves from the column to the table: me.t.a gives t.a and FROM
  // me.t. A sort without ASC comes out as DESC.
  driver_.Answer(QualifyTables, 1);
  EXPECT_EQ(ToSql("kxselect(table(name=t) column(name=me.t.a)) order(name=a)"),
            "  SELECT t.a      FROM me.t   ORDER BY a          DESC  ");
}

TEST_F(Description, EveryClauseIsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {R"x(TABLE(NAME=t ALIAS=u HOLDLOCK=yes) COMPUTE(NAME="a || ~"b~"") DISTINCT())x",
       R"(SELECT DISTINCT a || "b" FROM t u HOLDLOCK)"},
      {R"(TABLE(NAME=t) COLUMN(NAME=a) WHERE(EXP1=a OP=IN EXP2=":list" LOGIC=or)
          WHERE(EXP1=b OP=">" NEST=KXSELECT(TABLE(NAME=u) COLUMN(NAME=c))))",
       "SELECT a FROM t WHERE ( a IN (:list) )or ( b > ( SELECT c FROM u ))"},
      {R"x(TABLE(NAME=t) TABLE(NAME=u) COLUMN(NAME=a) JOIN(LEFT=t.k OP="=" RIGHT=u.k)
          WHERE(EXP1="(a" OP="=" EXP2="1)" LOGIC=or) WHERE(EXP1=b OP="=" EXP2=2) GROUP(NAME=a))x",
       "SELECT a FROM t , u WHERE ( t.k = u.k ) and ( (a = 1) or ( b = 2 )) GROUP BY a"},
      {R"x(TABLE(NAME=t) COLUMN(NAME=a) GROUP(ALL=true) GROUP(NAME=a) GROUP(NAME=b)
          HAVING(LOGIC=and OP=">" EXP2=1 EXP1="sum(c)") HAVING(EXP1="(d" OP="<" EXP2="2)"))x",
       "SELECT a FROM t GROUP BY ALL a , b HAVING ( sum(c) > 1 ) and (d < 2)"},
      {"TABLE(NAME=t) COLUMN(NAME=a)) UNION(KXSELECT(TABLE(NAME=u) COLUMN(NAME=b))) "
       "ORDER(NAME=a ASC=yes) ORDER(NAME=b ASC=no) ARG(never read",
       "SELECT a FROM t UNION SELECT b FROM u ORDER BY a ASC, b DESC"},
  };
  for (const auto& [body, sql] : cases) {
    // The format closes the bracket of KXSELECT. The last body has already closed it to add UNION
    // and ORDER, so there the bracket ends the ARG clause instead.
    EXPECT_EQ(ToCompactSql(kernel::Format("KXSELECT(%s)", body)), sql);
  }
}

TEST_F(Description, OuterJoinsStandWhereTheDriverWantsThem) {
  EXPECT_THAT(ToSql(kOuterJoin), testing::EndsWith("c     WHERE ( a.x *= b.y)   "));

  driver_.Answer(MarksOuterTables, 1);
  EXPECT_THAT(ToSql(kOuterJoin), testing::HasSubstr("FROM        a ,           OUTER  b ,"));

  // MarksOuterTables is still answered with 1, but a join written in FROM gets no OUTER. Table c
  // belongs to no join and follows it.
  driver_.Answer(OuterJoinsInFrom, 1);
  EXPECT_EQ(ToSql(kOuterJoin), "  SELECT a.x  FROM a.x *= b.y ,           c   ");
  // A plain and an outer join between the same two tables cannot be combined in FROM, so the
  // conversion fails.
  EXPECT_EQ(ToCompactSql(R"(KXSELECT(TABLE(NAME=a) COLUMN(NAME=x) JOIN(LEFT=a.x OP="=" RIGHT=b.x)
                            JOIN(LEFT=a.x OP="=" RIGHT=b.y OUTER1=a.x)))"),
            "error");
}

TEST_F(Description, AnOuterJoinRunsOnSqliteAndIsTakenApartAgain) {
  const std::string file = folder_.Path("a.db");
  Sql(file,
      "create table emp(name, \"group\"); create table \"order\"(id, title);"
      "insert into emp values ('Ann', 1), ('Bob', 2); insert into \"order\" values (1, 'one')");
  db_ = Connect(file);
  // The words order and group are reserved in SQLite, so the statement runs only if the conversion
  // quotes them. OUTER2 names a column of emp, which keeps the rows of emp without a match: Bob's
  // group 2 has no order, so his title is NULL.
  const std::string sql = ToSql(R"(KXSELECT(TABLE(NAME=order ALIAS=o) TABLE(NAME=emp)
      COLUMN(NAME=emp.name) COLUMN(NAME=o.title) JOIN(LEFT=o.id OP="=" RIGHT=emp.group OUTER2=EMP.name))
      ORDER(NAME=emp.name ASC=yes))");
  EXPECT_THAT(Sql(file, sql), ElementsAre("'Ann','one'", "'Bob',NULL"));

  DBI_PREPARE(db_, sql.c_str(), 0);
  DBI_DESCRIBE(db_, 0);
  EXPECT_THAT(Described<DbiColumnBlock>(DBI_DESCRIBEEXTRA(db_, sql.c_str()),
                                        [](const DbiColumnBlock& c) { return c.table->name; }),
              ElementsAre("emp", "order"));
  DBI_CLEANUPCOLUMNLIST(db_);
}

TEST_F(Description, AMalformedOneComesBackUnchangedWithAnError) {
  std::string deep;
  // Gives 1.65 million characters with 50,000 open levels, enough to exhaust the stack of a parser
  // that recurses without a limit.
  for (int i = 0; i < 50'000; ++i) deep += "KXSELECT(WHERE(EXP1=a OP=in NEST=";
  for (const std::string& text :
       Texts{"", "KXSELECT(TABLE(NAME=t)", "KXSELECT(TABEL(NAME=t))", "KXSELECT(TABLE(ALIAS=t))",
             "KXSELECT(TABLE(NAME))", "KXSELECT(COLUMN(NAME=a ASC=yes))", "KXSELECT(GROUP(ALL=no))",
             "KXSELECT(WHERE(EXP1=a OP=b))", "KXSELECT() TABLE(NAME=t)", deep}) {
    // EXPECT_TRUE keeps the long text out of a failure message, which shows its first 50
    // characters instead.
    EXPECT_TRUE(ToSql(text) == text) << text.substr(0, 50);
    EXPECT_EQ(db_->errorCode, kDbiConversionFailed);
    EXPECT_STREQ(db_->message, "Internal error occurred during conversion.");
  }
}

TEST_F(Description, ManyNestedSelectsAndDamagedTextsDoNoHarm) {
  std::string many = "KXSELECT(TABLE(NAME=t) COLUMN(NAME=a)";
  for (int i = 0; i < 100; ++i) {
    many += " WHERE(EXP1=a OP=in NEST=KXSELECT(TABLE(NAME=u) COLUMN(NAME=b)) LOGIC=or)";
  }
  EXPECT_LT(ToSql(many + ")").size(), 200'000U);

  support::Mutator mutator(4);
  for (int round = 0; round < 3000; ++round) {
    // The remainders of 2 and 3 run through the six pairs of answers, where 2 counts as yes like
    // 1.
    driver_.Answer(OuterJoinsInFrom, round % 2);
    driver_.Answer(MarksOuterTables, round % 3);
    std::string text =
        mutator.Mutate(kOuterJoin + std::string(" ORDER(NAME=x) ARG(NAME=n TYPE=date)"));
    ToSql(text);
    // Comes after ToSql because it may shorten the text.
    Arguments(text);
  }
}

TEST_F(Description, ArgumentsFollowADescriptionOrAMarkInSql) {
  std::string described =
      R"(KXSELECT(TABLE(NAME=t)) arg(NAME="ids" TYPE=StringList) ARG(NAME=d TYPE=date))";
  EXPECT_THAT(Arguments(described), ElementsAre("ids:4", "d:7"));

  std::string plain = "select :n\1ARG(NAME=n TYPE=number)";
  EXPECT_THAT(Arguments(plain), ElementsAre("n:1"));
  // The mark and what follows it are cut from the text itself, which leaves plain SQL.
  EXPECT_STREQ(plain.c_str(), "select :n");

  // No mark, no type, an unknown type and a clause other than ARG each give no arguments.
  for (std::string text :
       {"select 1", "\1ARG(NAME=n)", "\1ARG(NAME=n TYPE=blob)", "\1ORDER(NAME=n)"}) {
    EXPECT_THAT(Arguments(text), ElementsAre()) << text;
  }
}

}  // namespace
}  // namespace kxdata
