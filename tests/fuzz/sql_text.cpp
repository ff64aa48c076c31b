// SQL text from outside on a SQLite connection: the SELECT parser's exports as the painters call
// them, the check by the DBMS, and the conversion of a select description to SQL with its
// arguments. Every pool block that a call makes must be freed by the calls that free its result.
//
// Input: a byte that names a keyword to look for, one that numbers a select item to ask for, then
// the text.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/temp_folder.h"

namespace {

// The first input byte picks one of these six by its remainder: byte 8 gives 8 % 6 = 2, "group".
constexpr const char* kKeywords[] = {"from", "where", "group", "order", "union", "having"};
constexpr int kMaxSelectItem = 8;

// The folder and the storage are members, so they are still there when the destructor's body
// disconnects, and go only after it.
struct Connection {
  Connection() {
    const std::string file = folder.Path("fuzz.db");
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    // Two empty tables, so that a text which names t1 or b can get past the DBMS's check for
    // unknown tables.
    sqlite3_exec(database, "create table t1(x, y); create table b(p, q)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(database);
    const DbiConnectInfo info{
        .dbmsName = "SQLite", .connectString1 = file.c_str(), .storage = storage.Manager()};
    context = DBI_DIALOGCONNECT(&info, 0);
    if (context == nullptr) {
      std::fputs("No SQLite connection\n", stderr);
      std::abort();
    }
  }

  // A copy would disconnect the same context a second time.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { DBI_DISCONNECT(context); }

  support::TempFolder folder;
  kxcore::Storage storage;
  DbiContext* context = nullptr;
};

// Made on the first call and kept for the process, so what one input leaves in the context's
// fields is still there for the next.
Connection& Database() {
  static Connection connection;
  return connection;
}

// The exports take their arguments from the context's numbered parameters and leave results in it.
// Clause 0 asks for the select list, another value for the columns of that clause.
void ParseColumns(DbiContext* db, const char* sql, intptr_t clause) {
  db->parameter1.text = sql;
  db->parameter2.number = DBI_PARSEFROM(db);
  // Kept aside because parameter3 must next carry the columns to their free call; the tables are
  // put back there afterwards to be freed in turn.
  const DbiValue tables = db->parameter3 = db->result;
  db->parameter6.number = clause;
  KxList* columns = clause == 0 ? DBI_PARSECOLLIST(db) : DBI_PARSECOLSUBSET(db);
  db->parameter3.list = columns;
  DBI_FREECOLBLKLIST(db);
  db->parameter3 = tables;
  DBI_FREEPREPLIST(db);
}

void ParsePredicates(DbiContext* db, const char* sql, intptr_t clause) {
  db->parameter1.text = sql;
  db->parameter6.number = clause;
  DBI_PARSEWHERE(db);
  // The free call takes the list from parameter3, not from the result field where the parser left
  // it.
  db->parameter3 = db->result;
  DBI_FREEWHERELIST(db);
}

void TakeApart(DbiContext* db, const char* sql, const char* keyword, int item) {
  for (const intptr_t clause :
       {intptr_t{0}, intptr_t{kDbiGroupByClause}, intptr_t{kDbiOrderByClause}}) {
    ParseColumns(db, sql, clause);
  }
  for (const intptr_t clause : {intptr_t{kDbiWhereClause}, intptr_t{kDbiHavingClause}}) {
    ParsePredicates(db, sql, clause);
  }
  db->parameter1.text = sql;
  DBI_PARSEKEYWORDS(db);
  DBI_PARSEBASICSELECT(db);
  DBI_LOOKFORKEYWORD(db, keyword);
  db->parameter1.text = sql;
  db->parameter2.number = item;
  kxcore::Free(DBI_GETCOLUMNEXPRESSION(db));
  for (const DbiIdentifierMode mode : {kDbiColumnName, kDbiTableName}) {
    DbiIdentifier identifier{.position = sql, .mode = mode};
    DBI_PARSEIDENTIFIER(db, &identifier);
  }
  DBI_PARSE(db, sql);
}

// Squishing may hand back the very block it was given, so the result is freed separately only when
// the pointer differs.
void Convert(DbiContext* db, const std::string& text, StorageManager storage) {
  char* sql = DBI_KXTOSQL(text.c_str(), storage, 0, db);
  if (sql != nullptr) {
    char* squished = DBI_SQUISHSYNTAX(storage, 0, sql);
    if (squished != sql) kxcore::Free(squished);
    kxcore::Free(sql);
  }
  // DBI_KXTOARGS takes a writable buffer, so it gets a copy and the caller's text stays as it was.
  std::string arguments = text;
  kxcore::Free(DBI_KXTOARGS(arguments.data(), storage, 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const char* keyword = kKeywords[input.Below(std::size(kKeywords))];
  // Items count from 1: byte 15 gives 1 + 15 % 8 = 8, and an empty input gives 1.
  const int item = 1 + input.Below(kMaxSelectItem);
  const std::string text(input.Rest());

  Connection& database = Database();
  // Counted after Database() has connected, so that the connection's own blocks are not taken for
  // a leak on the first input.
  const kxcore::PoolUsage before = kxcore::TotalUsage(database.storage.Manager());
  TakeApart(database.context, text.c_str(), keyword, item);
  Convert(database.context, text, database.storage.Manager());
  if (kxcore::TotalUsage(database.storage.Manager()).blocks > before.blocks) {
    std::fputs("Pool blocks were left behind\n", stderr);
    std::abort();
  }
  return 0;
}
