/*
 * Tests the catalog side of the database layer: decoding and rewriting edit styles, adding catalog
 * data to described columns, and listing and declaring procedures. A scripted driver records the
 * requests it gets and answers through handlers that a test installs, so a test can check both the
 * result and the order of requests. Tests that need real catalog tables point db_ at a SQLite file
 * instead, and from then on the helpers allocate from that connection's pool.
 */
#include "kernel/ascii.h"
#include "kernel/format.h"
#include "tests/kxdata/fixtures.h"

namespace kxdata {
namespace {

using enum DbiRequest;
using kernel::Format;
using testing::ElementsAre;

/// The first and the second text of each row of an edit style.
using StyleRows = std::vector<std::pair<const char*, const char*>>;

class Catalog : public DatabaseTest {
 protected:
  Pool Blocks() const { return PoolOf(*db_); }

  // Makes one entry per row under the same style name and keeps the row order, on which decoding
  // depends. Entries start out marked as added; a rewrite has to change that action.
  KxList* NewStyle(const char* name, int16_t kind, uint32_t flags, const StyleRows& rows) {
    KxList* entries = KxList::Create(Blocks());
    for (const auto& [text, second] : rows) {
      AppendNew<DbiCatalogEntry>(Blocks(), *entries) = {
          NewText(Blocks(), name),     NewText(Blocks(), text), kind, kDbiRowAdded, flags,
          CopyOrNull(Blocks(), second)};
    }
    return entries;
  }

  /// The fields of a decoded style that are not zero.
  std::string Decoded(const char* name) {
    DbiEditStyleRequest request{.storage = db_->storage};
    DBI_EDITSTYLEINFO(db_, &request, name);
    const DbiEditStyle* style = request.style;
    if (!style) return "none";
    std::string text;
    const std::pair<const char*, const char*> texts[] = {{"table", style->codeTable},
                                                         {"text1", style->text1},
                                                         {"text2", style->text2},
                                                         {"text3", style->text3},
                                                         {"text4", style->text4}};
    const std::pair<const char*, int> numbers[] = {{"number1", style->number1},
                                                   {"number2", style->number2},
                                                   {"char1", style->character1},
                                                   {"char2", style->character2},
                                                   {"flag", style->flag}};
    // Null texts and zero numbers add nothing, and each field written ends in a blank, which is
    // why the expected texts end in one too.
    for (const auto& [field, value] : texts) text += value ? Format("%s=%s ", field, value) : "";
    for (const auto& [field, value] : numbers) text += value ? Format("%s=%d ", field, value) : "";
    return text;
  }

  /// Turns to a real database with the table t(a, b, c) and an empty catalog.
  void UseSqlite() {
    Sql(file_, "create table t(a text, b text, c integer)");
    db_ = Connect(file_);
    db_->parameter3.list = DBI_DATABASELOAD(db_);
    // The request in the record chooses what DBI_DATABASEINFO produces, here the catalog
    // statements in syntaxList. They run through a separate connection to the same file before the
    // list is deleted.
    db_->request = CatalogInsertSyntax;
    DBI_DATABASEINFO(db_);
    DBI_DELETEDIR(db_->storage, db_->parameter3.list);
    for (const auto* statement : Items<DbiSyntaxEntry>(db_->syntaxList))
      Sql(file_, statement->text);
    DBI_DELETESYNTAXLIST(db_);
  }

  void UseProcedures() {
    // The first entry has no result and is declared as a subroutine. The second has a result and a
    // blank in its name, so it becomes a function whose alias needs quotes.
    driver_.On(ProcedureList, [&](DbiContext& context) {
      context.result.list = KxList::Create(Blocks());
      AppendNew<DbiProcedureEntry>(Blocks(), *context.result.list) = {"purge",
                                                                      NewText(Blocks(), "me")};
      AppendNew<DbiProcedureEntry>(Blocks(), *context.result.list) = {
          "top pay", NewText(Blocks(), "hr"), kDbiTypeReal, kDbiHasResult};
    });
  }

  std::string file_ = folder_.Path("a.db");
  support::ScriptedDriver driver_;
  DbiContext* db_ = driver_.Connection();
};

TEST_F(Catalog, EditStylesAreDecodedByKindWhenTheirRowsAreComplete) {
  // Rows are read by position. For radio buttons "2x" counts as 2, so two pairs of text and data
  // must follow; without them the style is "none". A check box with a third state needs more than
  // the three rows that suffice for two. A slash separates code table entries, so the one in a/b
  // comes out doubled. Character fields show codes: 65 for A, 67 for the C that ends 20C.
  const struct {
    DbiEditKind kind;
    uint32_t flags;
    StyleRows rows;
    const char* decoded;
  } cases[] = {
      {kDbiEditCheckBox, 0, {{"a/b", {}}, {"Y", {}}, {"N", {}}}, "table=a//b\tY/a//b\tN "},
      {kDbiEditCheckBox, kDbiStyleThreeStates, {{"a", {}}, {"Y", {}}, {"N", {}}}, "none"},
      {kDbiEditRadioButtons,
       0,
       {{"2x", {}}, {"A", {}}, {"1", {}}, {"B", {}}, {"2", {}}},
       "table=A\t1/B\t2 number1=2 "},
      {kDbiEditRadioButtons, 0, {{"2", {}}}, "none"},
      {kDbiEditDropDownList, 0, {{"30", "A"}}, "number1=30 char1=65 "},
      {kDbiEditDropDownGrid,
       0,
       {{"grid", "5"}, {"shown", "B"}, {"data", "7"}},
       "text1=grid text2=data text3=shown number1=5 number2=7 char1=66 "},
      {kDbiEditDropDownGrid, 0, {{"grid", {}}, {"", {}}, {"data", {}}}, "none"},
      {kDbiEditText,
       0,
       {{"9", {}}, {"@@", "y"}, {"A", {}}, {"1", {}}},
       "table=A\t1 text4=@@ number1=9 flag=1 "},
      {kDbiEditMask,
       kDbiStyleRange | kDbiStyleCodeTable,
       {{"##", "20C"}, {"1~9", "3"}, {"A", {}}},
       "table=A text2=1~9 text4=## number1=3 char1=67 char2=4 "},
      {kDbiEditMask, kDbiStyleRange, {{"##", "41"}}, "none"},
      {DbiEditKind{91}, 0, {{"x", {}}}, "none"},
  };
  db_->editStyleHash = KxHash::Create(Blocks());
  for (const auto& [kind, flags, rows, decoded] : cases) {
    // Each case inserts at least one row, so the count grows and no two styles share a name.
    const std::string name =
        Format("a style with a rather long name, number %d", db_->editStyleHash->Count());
    for (void* entry : *NewStyle(name.c_str(), kind, flags, rows)) {
      db_->editStyleHash->Insert(name, entry);
    }
    EXPECT_EQ(Decoded(name.c_str()), decoded) << "kind " << kind;
  }
  EXPECT_EQ(Decoded("unknown"), "none");
}

TEST_F(Catalog, TheStyleHashFollowsTheDatabaseThroughAnUpdate) {
  int statementsThatSucceed = 2;
  driver_.On(EditStyleSyntax, [](DbiContext& context) {
    for (size_t i = 0; i < context.parameter3.list->Count(); ++i) AppendStatement(context, "write");
  });
  driver_.On(ExecuteImmediate, [&](DbiContext& context) {
    // The statement that finds the counter at zero fails: starting from 1, the first succeeds and
    // the second fails; starting from 2, both succeed.
    if (statementsThatSucceed-- == 0) SetError(context, -7, "full");
  });
  driver_.On(EditStyleHash,
             [&](DbiContext& context) { context.result.hash = KxHash::Create(Blocks()); });
  const auto update = [&](const char* name) {
    db_->parameter3.list = NewStyle(name, kDbiEditRadioButtons, 0, {{"1", {}}, {"A", {}}});
    DBI_EDITUPDATE(db_);
    const Requests sent = driver_.TakeRequests();
    // What remains shows how the transaction ended and whether the hash was loaded again. At least
    // six requests must have been sent, or begin() + 6 passes the end; the two rows, with one
    // statement each, see to that.
    return Requests(sent.begin() + 6, sent.end());  // behind the two statements
  };

  // No hash exists yet, so it is loaded after the commit.
  EXPECT_EQ(update("first"), (Requests{Commit, EditStyleHash}));

  statementsThatSucceed = 2;
  // This time the style is put into the existing hash without asking the driver for a new one.
  EXPECT_EQ(update("added"), Requests{Commit});
  EXPECT_EQ(Decoded("added"), "table=A number1=1 ");

  statementsThatSucceed = 1;
  // The second statement fails, so the update is rolled back and the hash is fetched again. The
  // driver's message outlasts both steps, and the statement list is gone.
  EXPECT_EQ(update("half"), (Requests{Rollback, EditStyleHash}));
  EXPECT_STREQ(db_->message, "full");
  EXPECT_EQ(db_->syntaxList, nullptr);

  db_->connectBits = kDbiNoCatalog;
  DBI_FORMATHASH(db_);
  EXPECT_EQ(db_->errorCode, kDbiSuccess);
  EXPECT_THAT(driver_.TakeRequests(), ElementsAre());
}

TEST_F(Catalog, ARewrittenStyleKeepsNoneOfItsOldRows) {
  UseSqlite();
  const auto write = [&](int32_t action, const StyleRows& rows) {
    KxList* entries = NewStyle("pick", kDbiEditRadioButtons, 0, rows);
    for (DbiCatalogEntry* entry : Items<DbiCatalogEntry>(entries)) entry->action = action;
    db_->parameter3.list = entries;
    DBI_EDITUPDATE(db_);
    EXPECT_EQ(db_->errorCode, kDbiSuccess) << db_->message;
    FreeList(entries, FreeCatalogEntry);
  };
  write(kDbiRowAdded, {{"1", {}}, {"A", {}}, {"1", {}}, {"B", {}}, {"2", {}}});
  // Three rows replace five, so the old rows in fourth and fifth place must go as well.
  write(0, {{"1", {}}, {"C", {}}, {"3", {}}});
  EXPECT_THAT(Sql(file_, "select text from kxcatedt order by position"),
              ElementsAre("'1'", "'C'", "'3'"));
}

TEST_F(Catalog, DescribedColumnsKeepTheirNamesAndGetTheTextsOfTheirFormats) {
  UseSqlite();
  // Column b names a format that kxcatfmt lacks; the description still succeeds and leaves its
  // display format empty.
  Sql(file_,
      "insert into kxcatfmt values ('phone', '@@-@@', 0, 1);"
      "insert into kxcatcol(owner, table_name, name, format) "
      "values ('main', 't', 'a', 'phone'), ('main', 't', 'b', 'lost')");
  const char* sql = "select x.a as one, b, a || b as both, c > 1 as big from t x";
  // The column list has to exist before DBI_DESCRIBEEXTRA completes it. The format of x.a is found
  // through its table and column, yet the block keeps the alias "one".
  DBI_PREPARE(db_, sql, 0);
  DBI_DESCRIBE(db_, 0);
  EXPECT_THAT(Described<DbiColumnBlock>(DBI_DESCRIBEEXTRA(db_, sql),
                                        [](const DbiColumnBlock& c) {
                                          return Format("%s/%s%s", c.name,
                                                        kernel::View(c.displayFormat),
                                                        c.computed ? "computed" : "");
                                        }),
              ElementsAre("one/@@-@@", "b/", "both/computed", "big/computed"));
  DBI_CLEANUPCOLUMNLIST(db_);
}

TEST_F(Catalog, ADriverMayResolveAWholeSelectAtOnce) {
  EXPECT_EQ(DBI_DESCRIBEEXTRA(db_, "select 1"), nullptr);
  EXPECT_STREQ(db_->message, "Where is my column list?!");

  Texts asked;
  driver_.Answer(ResolvesWholeSelect, 1);
  driver_.On(TableAttributes, [&](DbiContext& context) {
    context.result.list = KxList::Create(Blocks());
    kernel::CopyToField(AppendNew<DbiTableBlock>(Blocks(), *context.result.list).name,
                        context.parameter1.text);
  });
  // The requests carry the table behind an alias and the column in capitals: x.a is asked as
  // me.t.A, the bare b with an empty table, and c + 1 as an empty request that holds its place.
  // The error set here does not stop the description.
  driver_.On(WholeSelectAttributes, [&](DbiContext& context) {
    for (const auto* request : Items<DbiColumnRequest>(context.parameter1.hash)) {
      asked.push_back(Format("%s.%s.%s", request->owner, request->qualifier, request->name));
    }
    SetError(context, -1, "ignored");
  });
  // Says yes for table u alone, so the bare column b is placed there and not in t or unused.
  driver_.On(TableHasColumn, [](DbiContext& context) {
    context.result.number = std::string_view(context.parameter3.text) == "u";
  });
  db_->columnList = KxList::Create(Blocks());
  for (int i = 0; i < 3; ++i) AppendNew<DbiColumnBlock>(Blocks(), *db_->columnList);

  const KxList* columns = DBI_DESCRIBEEXTRA(db_, "select x.a, b, c + 1 from t x, u, unused");
  EXPECT_THAT(asked, ElementsAre("me.t.A", "me..B", ".."));
  EXPECT_THAT(Described<DbiColumnBlock>(columns,
                                        [](const DbiColumnBlock& c) {
                                          return Format("%s/%s", c.tableName,
                                                        c.table ? c.table->name : "");
                                        }),
              ElementsAre("t/t", "u/u", "/"));
}

TEST_F(Catalog, ProceduresAreListedAsFarAsTheyFit) {
  UseProcedures();
  char buffer[64];
  // The lines take 7 and 12 characters, so with the closing null 20 bytes just suffice. With 19
  // the second line is left out whole. The owner me is not written, while hr is.
  EXPECT_EQ(DBI_PUBPROCLIST(db_, buffer, 20), 0);
  EXPECT_STREQ(buffer, "purge\r\nhr.top pay\r\n");
  EXPECT_EQ(DBI_PUBPROCLIST(db_, buffer, 19), kDbiBufferTooSmall);
  EXPECT_STREQ(buffer, "purge\r\n");

  driver_.Fail(ProcedureList, -5, "denied");
  EXPECT_EQ(DBI_PUBPROCLIST(db_, buffer, sizeof buffer), -5);
}

TEST_F(Catalog, AProcedureIsDeclaredForScripts) {
  UseProcedures();
  driver_.StandBefore("SQLite");
  // The columns described here stand for the procedure's arguments: an int becomes long, and a
  // char passed by reference becomes ref string.
  driver_.On(ProcedureDescribe, [&](DbiContext& context) {
    EXPECT_TRUE(context.stateBits & kDbiOwnDescribe);
    context.columnList = KxList::Create(Blocks());
    AppendNew<DbiColumnBlock>(Blocks(), *context.columnList) = {.name = NewText(Blocks(), "dept"),
                                                                .dataType = kDbiTypeInt};
    AppendNew<DbiColumnBlock>(Blocks(), *context.columnList) = {.name = NewText(Blocks(), "who"),
                                                                .dataType = kDbiTypeChar,
                                                                .argumentFlags = kDbiByReference};
  });
  char buffer[128];
  EXPECT_EQ(DBI_PUBPROCRPCSYNTAX(db_, "hr.top pay", buffer, sizeof buffer), 0);
  EXPECT_STREQ(
      buffer,
      R"(function double top pay(long dept,ref string who) RPCFUNC ALIAS FOR "hr.~"top pay~"")");
  EXPECT_EQ(DBI_PUBPROCRPCSYNTAX(db_, "purge", buffer, sizeof buffer), 0);
  EXPECT_THAT(buffer, testing::StartsWith("subroutine purge("));
  // Unlike the procedure list, a declaration that does not fit leaves no part behind.
  EXPECT_EQ(DBI_PUBPROCRPCSYNTAX(db_, "purge", buffer, 20), kDbiBufferTooSmall);
  EXPECT_STREQ(buffer, "");

  // The two quotes in the name are doubled and two more enclose it, which makes six, each with a
  // tilde in front. A null owner adds no dot.
  EXPECT_EQ(Take(DBI_BUILDRPCALIAS(db_, nullptr, "\"\"")), R"(~"~"~"~"~"~")");
  db_->capabilities = kDbiNeverDelimits;
  EXPECT_EQ(Take(DBI_BUILDRPCALIAS(db_, "a b", "c")), "a b.c");
  EXPECT_EQ(DBI_BUILDRPCALIAS(db_, "", nullptr), nullptr);
}

}  // namespace
}  // namespace kxdata
