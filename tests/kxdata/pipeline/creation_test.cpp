/*
 * Checks how a pipeline describes its source and makes or reads the destination table: column
 * names and types, the key and its name, the order of requests to the driver, and the attributes
 * kept in catalog tables. Some tests call the describing functions and compare the records as
 * short texts; others run whole copies and read the destination file back through SQL. Where a
 * test runs several copies into one file, the later ones meet the tables and key names that the
 * earlier ones left, so their order matters.
 */
#include "kernel/ascii.h"
#include "kxgrid/grid.h"
#include "tests/kxdata/pipeline/pipeline_fixture.h"

namespace kxdata {
namespace {

using enum DbiRequest;
using kernel::Format;
using testing::ElementsAre;

class Creation : public PipelineTest {
 protected:
  /// "table key: name type[ #key position], ..."
  static std::string Shape(const DPTABLE* table) {
    std::string text = Format("%s %s:", table->tableName, table->keyName);
    for (const DpColumn& c : std::span(&table->columns[0], table->columnCount)) {
      // A key position of 0 means that the column is not part of the key, so no number is written.
      text +=
          Format(c.keySequence ? " %s %s #%d," : " %s %s,", c.name, c.dbmsTypeText, c.keySequence);
    }
    return text;
  }

  // For selects that succeed: a refused one gives null, which Shape would read through.
  std::string ShapeOf(const char* select) { return Shape(DP_GENSQLDATA(pipe_, select, nullptr)); }

  /// Those of the destination's requests that are among `wanted`, up to the start of the transfer.
  Requests SentOf(const Requests& wanted) {
    Requests sent = driver_.TakeRequests();
    // The cut is at the first transfer request. Without one, find returns the end and the whole
    // list stays.
    sent.erase(std::ranges::find(sent, TransferAttributes), sent.end());
    std::erase_if(sent,
                  [&](DbiRequest request) { return std::ranges::count(wanted, request) == 0; });
    return sent;
  }
};

TEST_F(Creation, ARetrievalIsDescribedWithNamesTypesAndKey) {
  // The unique key names b before a, against the order of the columns, so that the two orders can
  // be told apart below.
  Source("create table a_table_with_a_name_of_35_characters(a char(2), b int, unique (b, a))");
  // The third column has no name and gets one from its position, compute_0003. The key needs the
  // plain id column, which is found although it is written ID.
  EXPECT_EQ(ShapeOf("select pay as wage, ID, pay * 2, count(*) n from emp"),
            "emp emp_x: wage decimal(10,2), id integer #1, compute_0003 double, n integer,");
  // With where 0 no row of emp is left to judge by, so the types must come from the expressions.
  // An id inside an expression makes no key.
  EXPECT_EQ(ShapeOf("select pay * 2 a, sum(pay) b, id || -1 c from emp where 0"),
            "emp : a double, b double, c text,");
  EXPECT_EQ(ShapeOf("select name from emp"), "emp : name varchar(20),");
  // A join has no key, even though id is the key of both its tables.
  EXPECT_EQ(ShapeOf("select e.id from emp e join emp f using (id)"), "emp/emp : id integer,");
  // The key name keeps the first 29 characters of the table name and adds _x, 31 in all. The key
  // positions follow the unique constraint: b is 1 and a is 2.
  EXPECT_EQ(ShapeOf("kxselect(TABLE(NAME=a_table_with_a_name_of_35_characters) COLUMN(NAME=a) "
                    "COLUMN(NAME=b))"),
            "a_table_with_a_name_of_35_characters a_table_with_a_name_of_35_cha_x: a char(2) #2, "
            "b integer #1,");

  EXPECT_EQ(DP_GENSQLDATA(pipe_, "select * from nowhere", nullptr), nullptr);
  EXPECT_EQ(pipe_->state, kDpStateSource);
  EXPECT_STREQ(pipe_->message, "no such table: nowhere");
}

TEST_F(Creation, AnExistingTableIsReadAsADestination) {
  Copy(
      "create table \"My T\"(code varchar(20) not null, n int not null default 4, d date,"
      " primary key (n, code))");
  // The name is found whatever its case: tableName takes the spelling of the database, while
  // givenName keeps the one asked for, without the leading blank.
  const DPTABLE* table = DP_GETTBLDEF(pipe_, " \"my t\"");
  EXPECT_EQ(Shape(table), "My T My T: code varchar #2, n integer #1, d date,");
  EXPECT_STREQ(table->givenName, "\"my t\"");
  // Room for the 20 characters of varchar(20) and a terminating null.
  EXPECT_EQ(table->columns[0].size, 21);
  // A text column that is not null and declares no default gets a blank; the declared 4 of column
  // n comes back as a double.
  EXPECT_STREQ(static_cast<char*>(table->columns[0].defaultValue), " ");
  EXPECT_EQ(*static_cast<double*>(table->columns[1].defaultValue), 4);
  EXPECT_STREQ(table->columns[2].initialValue, "today");

  // Set by hand, because the key of a destination is kept only if the source table delivers its
  // columns.
  pipe_->sourceTable = DP_GENSQLDATA(pipe_, "select name from emp", nullptr);
  EXPECT_EQ(DP_GETTBLDEF(pipe_, "My T")->keyColumnCount, 0) << "the source lacks part of the key";

  // A table that is not there is no failure of the pipeline: it comes back without columns, and
  // the reason stays on the connection.
  EXPECT_EQ(DP_GETTBLDEF(pipe_, "missing")->columnCount, 0);
  EXPECT_EQ(pipe_->result, kDpSuccess);
  EXPECT_STREQ(pipe_->destination->message, "no such table: main.missing");
}

TEST_F(Creation, NamesAreSplitOnlyOutsideDelimiters) {
  // Each text is qualifier|owner|table|rebuilt name. The owner defaults to main, and the rebuilt
  // name drops main unless a qualifier stands before it. A doubled quote within delimiters is one
  // quote. Text after a closing delimiter that is no further part makes the whole input one name,
  // quotes included.
  const std::pair<const char*, const char*> cases[] = {
      {"orders", "|main|orders|orders"},
      {"sales.orders", "|sales|orders|sales.orders"},
      {"db.main.orders", "db|main|orders|db.main.orders"},
      {R"("a.b")", "|main|a.b|a.b"},
      {R"("o""o"."t")", "|o\"o|t|o\"o.t"},
      {R"("t"; drop)", R"(|main|"t"; drop|"t"; drop)"}};
  DPTABLE* table = DP_GETTBLDEF(pipe_, "missing");
  for (const auto& [name, parts] : cases) {
    DP_PARSETNAME(pipe_, table, pipe_->destination, name, '"');
    // The rebuilt name is a pool text; Take frees it, or the check for blocks left at the end of
    // the test would fail.
    EXPECT_EQ(Format("%s|%s|%s|%s", table->qualifier, table->owner, table->tableName,
                     Take(DP_BUILDTABLENAME(pipe_, pipe_->destination, table))),
              parts);
  }

  // One table is emp in main, the other has the dot in its name. The delimited target must replace
  // the second: 250 rows arrive there, and the column kept can still be counted in the first.
  Copy("create table emp(kept); create table \"main.emp\"(old)");
  EXPECT_EQ(Run(Define("type=replace", "select id from emp", "\"main.emp\"")), kDpSuccess);
  EXPECT_THAT(Copy("select count(kept), (select count(id) from \"main.emp\") from emp"),
              ElementsAre("0,250"));
}

TEST_F(Creation, ATypeThatTheDbmsLacksBecomesItsClosestRelative) {
  const Pool pool{pipe_->storage, pipe_->pool};
  KxList* types = KxList::Create(pool);
  // The ones after the type tell what the text takes: with one, char becomes char(8); with two,
  // dec becomes dec(8,2); with none, short stays bare.
  for (const DbmsTypeEntry& entry :
       std::initializer_list<DbmsTypeEntry>{{"char", 1, kDbiTypeChar, 1},
                                            {"nchar", 2, kDbiTypeChar, 1},
                                            {"float", 3, kDbiTypeDouble},
                                            {"dec", 4, kDbiTypeDecimal, 1, 1},
                                            {"numeric", 5, kDbiTypeDecimal, 1, 1},
                                            {"short", 6, kDbiTypeInt},
                                            {"stamp", 7, kDbiTypeDateTime}}) {
    AppendNew<DbmsTypeEntry>(pool, *types) = entry;
  }
  const struct {
    DbiDataType type;
    const char* text;
    int16_t code;
    const char* chosen;
  } cases[] = {{kDbiTypeTinyInt, nullptr, 0, "short"},
               {kDbiTypeLong, "int", 0, "float"},
               {kDbiTypeMoney, nullptr, 0, "dec(8,2)"},
               {kDbiTypeBit, nullptr, 0, "float"},
               {kDbiTypeTime, nullptr, 0, "stamp"},
               {kDbiTypeDouble, "numeric(10,2)", 0, "numeric(10,2)"},
               {kDbiTypeChar, "nchar", 0, "char(8)"},
               {kDbiTypeString, nullptr, 2, "nchar(8)"}};
  // A text or a code that the list knows can decide: numeric(10,2) stays although the type is
  // double, and code 2 picks nchar. Otherwise the type does: tinyint becomes short, while long
  // skips short for float, and money takes dec, the first of two decimals.
  for (const auto& [type, text, code, chosen] : cases) {
    DpColumn column{
        .dbmsTypeText = CopyOrNull(pool, text), .length = 8, .scale = 2, .dbmsType = code};
    DP_MATCHKXTYPE(pool.manager, pool.id, types, &column, type, true);
    EXPECT_STREQ(column.dbmsTypeText, chosen) << "type " << type;
  }
  // Month 13 and day 45 make no date, so there is no default to bind.
  EXPECT_EQ(DP_SETDEFAULTBIND(pipe_, kDbiTypeDateTime, "1999-13-45"), nullptr);
}

TEST_F(Creation, TheDriverDecidesOnKeyKindAndTransaction) {
  const Requests watched = {CatalogDeleteSyntax,
                            DropTableSyntax,
                            CreateTableSyntax,
                            CreateIndexSyntax,
                            CreatePrimaryKeySyntax,
                            ExecuteImmediate,
                            Commit,
                            BeginTransaction};
  Copy("create table emp(old)");
  const std::string definition = Define("type=replace,keyname=emp");
  EXPECT_EQ(Run(definition), kDpSuccess);
  // All syntax is asked for before anything is executed, so a driver that has none for a statement
  // stops the copy while the old table still stands. Here the three statements run inside the
  // transaction, and the commit follows them.
  EXPECT_EQ(SentOf(watched), (Requests{CatalogDeleteSyntax, DropTableSyntax, CreateTableSyntax,
                                       CreateIndexSyntax, ExecuteImmediate, ExecuteImmediate,
                                       ExecuteImmediate, Commit, BeginTransaction}));

  // Without a catalog, the request for its delete syntax drops out of the second run.
  pipe_->destination->connectBits = kDbiNoCatalog;
  // With this answer the commit moves ahead of the three statements, which then run outside a
  // transaction.
  driver_.Answer(DdlInTransaction, 0);
  driver_.Answer(SupportsPrimaryKeys, 1);
  driver_.Answer(PrefersUniqueIndex, 0);
  driver_.Answer(RequiresUniqueIndex, 0);
  EXPECT_EQ(Run(definition), kDpSuccess);
  EXPECT_EQ(pipe_->keyKind, kDpPrimaryKey);
  EXPECT_EQ(SentOf(watched),
            (Requests{DropTableSyntax, CreateTableSyntax, CreatePrimaryKeySyntax, Commit,
                      ExecuteImmediate, ExecuteImmediate, ExecuteImmediate, BeginTransaction}));
  // For this driver a primary key added to a finished table is a unique index too. The key name
  // asked for, emp, is that of the table, so it became emp_x.
  EXPECT_THAT(Copy("select sql from sqlite_schema where type = 'index'"),
              ElementsAre("'CREATE UNIQUE INDEX emp_x ON emp (id)'"));
}

TEST_F(Creation, OnlyAKeyOfOneIntegerOverSmallRowsOrdersTheTableItself) {
  Source(
      "create table small(id integer primary key, n varchar(20)); insert into small values (1, "
      "'a');"
      "create table word(k varchar(8) primary key, n varchar(20)); insert into word values ('a', "
      "'x');"
      "create table pair(a int not null, b int not null, n varchar(20), primary key (a, b));"
      "create table loose(id text, n varchar(20));"
      "insert into loose values ('7', 'seven'), ('abc', 'text'), (null, 'none')");
  for (const char* table : {"small", "word", "pair"}) {
    ASSERT_EQ(Run(Define("type=create", Format("select * from %s", table), table)), kDpSuccess);
  }
  // The key is one integer here as well, so it is the note column that keeps wide from ordering
  // itself by its key.
  ASSERT_EQ(Run(Define("type=create", "select id, note from emp", "wide")), kDpSuccess);
  // Only small comes without an index: its key is a constraint in a table WITHOUT ROWID. The other
  // three have a plain table and a unique index.
  EXPECT_THAT(Copy("select sql from sqlite_schema where type = 'index' or name = 'small' "
                   "order by tbl_name"),
              ElementsAre("'CREATE UNIQUE INDEX pair_x ON pair (a, b)'",
                          "'CREATE TABLE small (id integer NOT NULL, n varchar(20), "
                          "CONSTRAINT small_x PRIMARY KEY (id) /* unique index */) WITHOUT ROWID'",
                          "'CREATE UNIQUE INDEX emp_x ON wide (id)'",
                          "'CREATE UNIQUE INDEX word_x ON word (k)'"));
  EXPECT_EQ(Shape(DP_GETTBLDEF(pipe_, "small")), "small small: id integer #1, n varchar,");

  // Described, the key is still the unique index that was asked for.
  DbiContext* copy = Connect(destinationFile_);
  KxList* tables = DBI_DATABASELOAD(copy);
  Texts keys;
  for (DbiTableBlock* table : Items<DbiTableBlock>(tables)) {
    // The loaded list has the tables; their indexes are read after this call.
    ASSERT_TRUE(DBI_TABLEEXPLODE(copy, table, true));
    const DbiIndexBlock* index = FirstOf<DbiIndexBlock>(table->indexes);
    keys.push_back(Format("%s %d %d %s %d %d", table->name, table->flags,
                          table->primaryKey != nullptr, index ? index->name : "-",
                          index ? index->columnCount : 0, index ? index->unique : 0));
  }
  EXPECT_THAT(keys, ElementsAre("pair 0 0 pair_x 2 1", "small 0 0 small_x 1 1",
                                "wide 0 0 emp_x 1 1", "word 0 0 word_x 1 1"));
  // The list is the caller's to free, and must go before the fixture checks for blocks left over.
  DBI_DELETEDIR(storage_.Manager(), tables);

  // The key refuses a null with the message of a unique index, and keeps what is no integer.
  Copy("create table twin(id integer not null, n varchar(20)); create unique index t on twin(id)");
  // The same rows go into a table ordered by its key and into one with a separate index, and both
  // must treat them alike.
  for (const char* table : {"small", "twin"}) {
    const std::string definition = Define("type=append,errors=0", "select * from loose", table);
    EXPECT_EQ(Run(definition), kDpSuccess) << table;
    EXPECT_EQ(Counts(), "3/3/1");
    EXPECT_EQ(kxgrid::GetCellText(pipe_->status->errorWindow, 1, 1).value,
              Format("NOT NULL constraint failed: %s.id", table));
    // Closes the window of rejected rows before the next round runs on the same pipeline.
    DP_GFCLOSEERROR(pipe_);
    // The condition leaves out the row with id 1 that small already holds. It keeps abc, as SQLite
    // sorts text above numbers. The text 7 has become an integer on the way in, while abc stays
    // text.
    EXPECT_THAT(Copy(Format("select id, typeof(id) from %s where id > 1 order by n", table)),
                ElementsAre("7,'integer'", "'abc','text'"));
  }
}

TEST_F(Creation, AKeyIsNamedAsItsIndexWouldBeWhateverHoldsTheTable) {
  // A key named as its table, then as one that another table's key holds: either kind of key
  // gives way to both kinds.
  Source(
      "create table small(id integer primary key, n varchar(20)); insert into small values (1, "
      "'a'); create table word(k varchar(8) primary key, n varchar(20))");
  // Each copy adds _x until the name is free. The first may not be called small like its table and
  // becomes small_x; the next two ask for small_x and become small_x_x and small_x_x_x. SMALL_X
  // collides with all three, since case does not count, and ends as SMALL_X_x_x_x in its own
  // spelling.
  const struct {
    const char* select;
    const char* table;
    const char* keyName;
  } kCopies[] = {{"select * from small", "small", "small"},
                 {"select * from small", "other", "small_x"},
                 {"select * from word", "word", "small_x"},
                 {"select * from small", "last", "SMALL_X"}};
  for (const auto& [select, table, keyName] : kCopies) {
    const std::string keyed = Format("type=create,keyname=\"%s\"", keyName);
    ASSERT_EQ(Run(Define(keyed, select, table)), kDpSuccess) << table;
  }

  DbiContext* copy = Connect(destinationFile_);
  KxList* tables = DBI_DATABASELOAD(copy);
  Texts keys;
  for (DbiTableBlock* table : Items<DbiTableBlock>(tables)) {
    ASSERT_TRUE(DBI_TABLEEXPLODE(copy, table, true));
    const DbiIndexBlock* index = FirstOf<DbiIndexBlock>(table->indexes);
    keys.push_back(Format("%s %s", table->name, index ? index->name : "-"));
  }
  EXPECT_THAT(keys, ElementsAre("last SMALL_X_x_x_x", "other small_x_x", "small small_x",
                                "word small_x_x_x"));
  DBI_DELETEDIR(storage_.Manager(), tables);
}

TEST_F(Creation, AReplaceThatCannotMakeTheNewTableKeepsTheOld) {
  Copy("create table emp(old); insert into emp values (1)");
  EXPECT_EQ(Run(Define("type=replace", "select id, id from emp")), kDpDestinationError);
  EXPECT_STREQ(pipe_->message, "duplicate column name: id");

  std::string keys;
  // The loop includes the limit, so the key has one column more than is allowed.
  for (int i = 0; i <= kDbiMaxKeyColumns; ++i) {
    keys += Format("COLUMN(type=long,name=c%d,key=yes)", i);
  }
  EXPECT_EQ(
      Run(Format("PIPELINE(type=replace,keyname=k) SOURCE(name=emp,%s) RETRIEVE() DESTINATION(%s)",
                 keys, keys)),
      kDpNoTableSyntax);

  driver_.Answer(CreateTableSyntax, 0);
  EXPECT_EQ(Run(Define("type=replace")), kDpNoTableSyntax);
  // The one old row is still there after all three failed replaces.
  EXPECT_THAT(Copy("select old from emp"), ElementsAre("1"));
}

TEST_F(Creation, AttributesTravelWithTheTable) {
  // A first copy makes the catalog tables; it then gets attributes and becomes the source.
  ASSERT_EQ(Run(Define("attributes=yes")), kDpSuccess) << pipe_->message;
  // The rule has 610 characters, 602 of them quotes, to show that neither its length nor its
  // quotes are lost in the catalog. Each quote must be doubled for the insert below.
  const std::string rule = "name <> '" + std::string(600, '\'') + "'";
  // The format unused belongs to no column, and the column hired names a format that has no entry.
  // Neither may reach the second copy.
  Copy(Format(
      "insert into kxcatfmt values ('money', '$#,##0.00', 81, 0), ('unused', '0', 81, 0);"
      "insert into kxcatvld values ('it''s', %s, 80, 0, 'Don''t');"
      "insert into kxcatedt values ('pick', 1, '30', 87, 5, 'A'), ('pick', 2, 'x', 0, 0, null);"
      "update kxcatcol set format = 'money', value3 = 9 where name in ('id', 'pay');"
      "update kxcatcol set rule = 'it''s', edit_style = 'pick' where name = 'name';"
      "update kxcatcol set format = 'unknown' where name = 'hired';"
      "update kxcattbl set text = 'Staff'; update kxcatgrp set name = 'Serif', value2 = 7",
      kernel::Quoted(rule, '\'')));
  pipe_->source = Connect(destinationFile_);
  UseDestination(folder_.Path("second.db"), "");
  // The second run replaces a table that already has attributes; its catalog rows must take the
  // place of the old ones and not add to them.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Run(Define("type=replace,attributes=yes")), kDpSuccess) << pipe_->message;
  }
  // Two columns use money, and two runs copied it, yet it stands there once.
  EXPECT_THAT(Copy("select name from kxcatfmt"), ElementsAre("'money'"));

  DbiContext* copy = Connect(destinationFile_);
  DBI_PREPARE(copy, "select * from emp", 0);
  DBI_DESCRIBE(copy, 0);
  const KxList* columns = DBI_DESCRIBEEXTRA(copy, "select * from emp");
  // The columns are id, name, pay, hired and note. The format is resolved to its picture, while
  // rule and edit style stay names. The unknown format of hired comes out empty.
  EXPECT_THAT(Described<DbiColumnBlock>(columns,
                                        [](const DbiColumnBlock& c) {
                                          return Format("%s|%s|%s|%d", c.displayFormat,
                                                        c.validationRule, c.editStyle,
                                                        c.catalogValue3);
                                        }),
              ElementsAre("$#,##0.00|||9", "|it's|pick|0", "$#,##0.00|||9", "|||0", "|||0"));
  const DbiTableBlock& table = *FirstOf<DbiColumnBlock>(columns)->table;
  EXPECT_EQ(Format("%s %s %d", table.catalogText, table.attributes[2].name,
                   table.attributes[2].values[1]),
            "Staff Serif 7");
  // The column has just the name of its rule; the text and the message are looked up on the
  // connection.
  const auto* copiedRule = static_cast<DbiCatalogEntry*>(copy->validationHash->Find("it's"));
  EXPECT_EQ(Format("%s %s", copiedRule->text, copiedRule->secondText), rule + " Don't");
  EXPECT_THAT(Copy("select * from kxcatedt"),
              ElementsAre("'pick',1,'30',87,5,'A'", "'pick',2,'x',0,0,NULL"));
  DBI_CLEANUPCOLUMNLIST(copy);
}

}  // namespace
}  // namespace kxdata
