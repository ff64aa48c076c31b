/*
 * Support for the database tests: it runs SQL directly through SQLite, takes over texts returned
 * from a pool and keeps track of connections. Those made by Connect are noted and ended by the
 * destructor at the latest, which then checks that no pool blocks remain.
 */
#include "tests/kxdata/fixtures.h"

#include <sqlite3.h>

#include "kernel/ascii.h"
#include "kernel/number_text.h"

namespace kxdata {
namespace {

std::string LiteralAt(sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  // NULL has to be handled before the text is read, because SQLite returns a null pointer for it,
  // from which no string can be made.
  if (type == SQLITE_NULL) return "NULL";
  if (type == SQLITE_FLOAT) return kernel::ShortestText(sqlite3_column_double(row, column));
  const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return type == SQLITE_INTEGER ? text : kernel::Quoted(text, '\'');
}

}  // namespace

Texts Sql(const std::string& file, const std::string& statements) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_exec(database, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  Texts rows;
  // Each prepare moves rest behind one statement. Trailing blanks or a comment give a null
  // statement with SQLITE_OK, so no rows are read; an error ends the loop.
  for (const char* rest = statements.c_str(); *rest != '\0';) {
    sqlite3_stmt* statement = nullptr;
    int outcome = sqlite3_prepare_v2(database, rest, -1, &statement, &rest);
    while (statement && (outcome = sqlite3_step(statement)) == SQLITE_ROW) {
      std::string& row = rows.emplace_back(LiteralAt(statement, 0));
      for (int i = 1; i < sqlite3_column_count(statement); ++i) {
        row += ',' + LiteralAt(statement, i);
      }
    }
    sqlite3_finalize(statement);
    if (outcome != SQLITE_OK && outcome != SQLITE_DONE) {
      ADD_FAILURE() << sqlite3_errmsg(database) << " in " << statements;
      break;
    }
  }
  sqlite3_close(database);
  return rows;
}

std::string Take(char* text) {
  // Releases the block on return, after the text has been copied into the result.
  const kxcore::PoolPtr<char> owned(text);
  return text ? text : "(null)";
}

DatabaseTest::~DatabaseTest() {
  DisconnectAll();
  EXPECT_EQ(kxcore::TotalUsage(storage_.Manager()).blocks, 0U) << "pool blocks were left behind";
}

DbiContext* DatabaseTest::Connect(const std::string& file, const char* dbParm, const char* dbms) {
  const DbiConnectInfo info{.dbmsName = dbms,
                            .connectString1 = file.c_str(),
                            .dbParm = dbParm,
                            .storage = storage_.Manager()};
  return connections_.emplace_back(DBI_DIALOGCONNECT(&info, 0));
}

void DatabaseTest::Disconnect(DbiContext* connection) {
  // Forgetting the connection is what lets DisconnectAll come to an end, and it keeps the
  // destructor from disconnecting it twice.
  std::erase(connections_, connection);
  DBI_DISCONNECT(connection);
}

void DatabaseTest::DisconnectAll() {
  while (!connections_.empty()) Disconnect(connections_.back());
}

}  // namespace kxdata
