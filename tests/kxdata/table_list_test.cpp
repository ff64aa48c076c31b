/*
 * Checks how a database's table list is loaded, kept in a cache file and broken down into columns,
 * indexes and keys. The fixture builds a small SQLite database, puts the clock under the test's
 * control and connects. A test then alters the schema through Sql and loads the list again: an
 * unchanged answer shows that the file supplied it, a changed one that the database was read.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include "kernel/clock.h"
#include "kernel/file.h"
#include "kernel/format.h"
#include "kxcore/settings.h"
#include "tests/kxdata/fixtures.h"
#include "tests/support/mutator.h"

namespace kxdata {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class TableList : public DatabaseTest {
 protected:
  // Runs after the member initialisers below, so the clock is already overridden and file_ is set
  // when the connection is opened.
  TableList() {
    Sql(file_, "create table a(x, y); create view b as select x from a");
    db_ = Connect(file_);
  }

  // Gives "owner.name/columns" for every table, with " view" added when the flag for missing keys
  // is set. It also deletes the list, so the caller must not use `tables` afterwards.
  Texts Names(KxList* tables) {
    Texts names = Described<DbiTableBlock>(tables, [](const DbiTableBlock& table) {
      return kernel::Format("%s.%s/%d%s", table.owner, table.name, table.columnCount,
                            table.flags & kDbiTableWithoutKeys ? " view" : "");
    });
    DBI_DELETEDIR(storage_.Manager(), tables);
    return names;
  }
  Texts UserTables() { return Names(DBI_DATABASELOAD(db_)); }

  // Opening the stream truncates the file, and the temporary closes it at the end of the
  // statement, so the next load sees exactly `bytes`.
  void OverwriteCache(const std::string& bytes) {
    std::ofstream(db_->cacheFileName, std::ios::binary) << bytes;
  }

  // The override reads this member at each call, so adding to it moves the time. It stands before
  // clock_ because members are destroyed in reverse order, and the override must end first.
  kernel::Instant now_{std::chrono::hours(1)};
  const kernel::Seam<kernel::Instant()>::Scope clock_ =
      kernel::clockSeam.Override([this] { return now_; });
  std::string file_ = folder_.Path("a.db");
  DbiContext* db_;
};

TEST_F(TableList, ComesFromAPrivateFileUntilItsLifetimeIsOver) {
  const Texts first = {"main.a/2", "main.b/1 view"};
  EXPECT_EQ(UserTables(), first);
  // A copy of the name, still usable after Disconnect.
  const std::filesystem::path cache = db_->cacheFileName;
  using std::filesystem::perms;
  EXPECT_EQ(status(cache).permissions(), perms::owner_read | perms::owner_write);
  // The s suffix keeps the zero bytes; a plain C string would end at the first one. The literal is
  // 28 bytes of numbers and 8 of text, 36 in all.
  EXPECT_EQ(kernel::ReadFile(cache)->substr(0, 36),
            "\x24\0\0\0"
            "\0\0\0\0"
            "\0\0"
            "\2\0"
            "\0\0"
            "\0\0"
            "\5\0\0\0"
            "\0\0\0\0"
            "\2\0\0\0"
            "main\0a\0\0"s);

  // The view is gone from the database, yet at 1799 seconds the old list still comes back. One
  // second more, at exactly 1800, the file no longer counts.
  Sql(file_, "drop view b");
  now_ += std::chrono::seconds(1799);
  EXPECT_EQ(UserTables(), first);
  now_ += std::chrono::seconds(1);
  EXPECT_THAT(UserTables(), ElementsAre("main.a/2"));

  Disconnect(db_);
  EXPECT_FALSE(exists(cache));
}

TEST_F(TableList, ALinkInPlaceOfTheFileIsNotWrittenThrough) {
  const std::filesystem::path link = db_->cacheFileName;
  const std::filesystem::path victim = folder_.Write("victim", "precious");
  remove(link);
  create_symlink(victim, link);
  UserTables();
  // This removes whatever stands at the old path; a link goes without its target.
  remove(link);
  EXPECT_EQ(kernel::ReadFile(victim), "precious");

  Sql(file_, "drop view b");
  // Two names come back although the view is dropped and the old path is gone, so the first load
  // must have saved its list elsewhere.
  EXPECT_EQ(UserTables().size(), 2U) << "a new file holds the list";
}

TEST_F(TableList, TheFileHoldsOneListAtATime) {
  UserTables();
  Sql(file_, "drop view b; drop table a");
  KxList* system = DBI_SYSTEMDATABASELOAD(db_, nullptr);
  // Passing in an earlier list does not append to it: the schema table is there once, not twice.
  EXPECT_THAT(Names(DBI_SYSTEMDATABASELOAD(db_, system)), ElementsAre("main.sqlite_schema/5"));
  EXPECT_THAT(UserTables(), ElementsAre());
  EXPECT_THAT(Names(DBI_SYSTEMDATABASELOAD(db_, nullptr)), ElementsAre("main.sqlite_schema/5"))
      << "the empty list has not taken its place";
}

TEST_F(TableList, ALifetimeOfZeroMakesNoFile) {
  kernel::WritePrivateProfileString("database", "TableListCache", "0", kxcore::kSettingsFile);
  // The fixture connected before the setting was written, so a second connection is needed to pick
  // it up. The settings file can go straight afterwards, as the lifetime has been taken over by
  // then.
  db_ = Connect(file_);
  std::filesystem::remove(kernel::ProfileDirectory() / kxcore::kSettingsFile);
  EXPECT_EQ(db_->cacheFileName, nullptr);
  UserTables();
  Sql(file_, "drop view b");
  EXPECT_THAT(UserTables(), ElementsAre("main.a/2"));
}

TEST_F(TableList, ADamagedFileNeverGivesAPartialList) {
  const Texts all = UserTables();
  const std::string bytes = *kernel::ReadFile(db_->cacheFileName);
  // Starts with an empty file and cuts at every fourth byte. Each cut must be noticed and the full
  // list read from the database instead.
  for (size_t length = 0; length < bytes.size(); length += 4) {
    OverwriteCache(bytes.substr(0, length));
    EXPECT_EQ(UserTables(), all) << "cut at " << length;
  }
  support::Mutator mutator(2);
  for (int round = 0; round < 200; ++round) {
    OverwriteCache(mutator.Mutate(bytes));
    // Changed bytes may still form a readable list with other texts or more entries, so only a
    // shorter list counts as an error.
    EXPECT_GE(UserTables().size(), all.size());
  }
}

TEST_F(TableList, ATableIsExplodedIntoColumnsIndexesAndKeys) {
  Sql(file_,
      "create table dept(id integer primary key, title varchar(12) not null default 'it''s');"
      "create table emp(name text, no int, dept references dept on delete cascade,"
      "                 primary key (no, name));"
      "create index by_dept on emp(dept desc)");
  KxList* tables = DBI_DATABASELOAD(db_);
  // The fixture's a and b hold places 0 and 1.
  DbiTableBlock& dept = *Items<DbiTableBlock>(tables).at(2);
  DbiTableBlock& emp = *Items<DbiTableBlock>(tables).at(3);
  ASSERT_TRUE(DBI_TABLEEXPLODE(db_, &dept, true) && DBI_TABLEEXPLODE(db_, &emp, true));

  const auto column = [](const DbiColumnBlock& c) {
    return kernel::Format("%s %d(%d) %d %s", c.name, c.dataType, c.length, c.nullRule,
                          c.initialValue);
  };
  // The doubled quote of the SQL default comes back as a single one, without the enclosing quotes.
  EXPECT_THAT(Described<DbiColumnBlock>(dept.columns, column),
              ElementsAre("id 5(20) 21 ", "title 2(12) 21 it's"));
  EXPECT_EQ(dept.flags, kDbiTableOwnPrimaryKey);
  // Column numbers start at 1.
  EXPECT_THAT(std::span(dept.primaryKey->columns, dept.primaryKey->columnCount), ElementsAre(1));

  const auto index = [](const DbiIndexBlock& i) {
    return kernel::Format("%s on %d, unique %d, ascending %d", i.name, i.columns[0], i.unique,
                          i.ascending);
  };
  // SQLite makes the second index itself for the primary key. The text shows just the first column
  // of an index, here no, which is column 2.
  EXPECT_THAT(Described<DbiIndexBlock>(emp.indexes, index),
              ElementsAre("by_dept on 3, unique 0, ascending 0",
                          "sqlite_autoindex_emp_1 on 2, unique 1, ascending 1"));
  EXPECT_EQ(emp.indexCount, 2);
  EXPECT_EQ(emp.primaryKey->table, &emp);
  // Key order, not table order: the key is declared as (no, name).
  EXPECT_THAT(std::span(emp.primaryKey->columns, emp.primaryKey->columnCount), ElementsAre(2, 1));

  const auto* reference = FirstOf<DbiForeignKeyBlock>(emp.foreignKeys);
  ASSERT_NE(reference, nullptr);
  EXPECT_STREQ(reference->referencedTable, "dept");
  EXPECT_EQ(reference->deleteRule, kDbiDeleteCascade);
  // The table is found although its name is given in capitals.
  EXPECT_THAT(Names(DBI_PRIMARYKEYREFERENCES(db_, "DEPT", "main", nullptr)),
              ElementsAre("main.emp/3"));
  DBI_DELETEDIR(storage_.Manager(), tables);
}

}  // namespace
}  // namespace kxdata
