/*
 * Turns a prepared statement into a list of column blocks that describe its result, and a number
 * of markers into a like list for parameters. A column's type comes from its declaration, else
 * from values found by running a second copy of the statement, else from the look of its select
 * item. Whether it may hold nulls is read from the table behind it, unless a join or union could
 * add some. The statement passed in is inspected but never stepped, so describing it does not move
 * its rows.
 */
#include "plugins/sqlite_driver/describe.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver_kit/sql_text.h"
#include "plugins/sqlite_driver/schema.h"

namespace sqlite_driver {
namespace {

using MaybeType = std::optional<ColumnType>;

MaybeType TypeOfValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    // The range of this one value decides: 2147483647 gives Integer, 2147483648 gives Bigint.
    case SQLITE_INTEGER:
      return ColumnType{std::in_range<int32_t>(sqlite3_column_int64(row, column)) ? Type::Integer
                                                                                  : Type::Bigint};
    case SQLITE_FLOAT: return ColumnType{Type::Double};
    case SQLITE_TEXT: return ColumnType{Type::Text};
    case SQLITE_BLOB: return ColumnType{Type::Blob};
    // A null says nothing of the type, so the caller goes on to a later row.
    default: return std::nullopt;
  }
}

/// Whether the text of a select item shows that it computes a number.
bool LooksNumeric(std::string_view item) {
  constexpr std::string_view kFunctions[] = {"abs",   "avg", "count", "length",
                                             "round", "sum", "total"};
  const auto holds = [&](std::string_view marks) {
    const auto isMark = [&](size_t at) { return marks.find(item[at]) != std::string_view::npos; };
    return kxdata::FindAtTopLevel(item, 0, isMark) < item.size();
  };
  const bool isCall = kxdata::AnyWordAt(item, 0, kFunctions) && holds("(");
  // A final star is that of "*" or "t.*", not a product. The marks "|>" rule out "a || b" and the
  // JSON operators "->" and "->>", whose minus would otherwise count as arithmetic. So "price * 2"
  // and "count(*)" pass, while "t.*" does not.
  return !item.ends_with('*') && !holds("|>") &&
         (isCall || kernel::IsDigit(item.front()) || holds("+-*/%"));
}

/// Without this, a retrieval would describe a sum as a text whenever it finds no rows.
void GuessNumbers(std::string_view sql, std::vector<MaybeType>& types) {
  const std::vector<std::string_view> items = kxdata::SelectItems(sql);
  // Items and columns pair by position, which fails once a star stands for several columns: "*, a
  // + b" over a table of three columns is two items but four types.
  if (items.size() != types.size()) return;
  for (size_t i = 0; i < types.size(); ++i) {
    if (!types[i] && LooksNumeric(items[i])) types[i] = ColumnType{Type::Double};
  }
}

/// The declared types; where there is none, that of the first value that the column yields.
std::vector<MaybeType> ResultTypes(const Database& database, const Statement& statement) {
  constexpr int kMostRowsProbed = 1000;
  std::vector<MaybeType> types;
  for (int column = 0; column < statement.ColumnCount(); ++column) {
    types.push_back(
        ParseDeclaredType(kernel::View(sqlite3_column_decltype(statement.Handle(), column))));
  }
  // The probe below really runs the statement, so one that writes must leave before it, or
  // describing it would change the data.
  if (std::ranges::all_of(types, &MaybeType::has_value) || statement.Writes()) return types;

  // An expression is given up on. A stored column is not, since it could not be fetched if the
  // guess were wrong.
  Statement probe = database.Query(sqlite3_sql(statement.Handle()));
  bool goOn = true;
  // A row that leaves no column untyped ends the loop. An untyped expression asks for more until
  // row 1000, while an untyped column with an origin asks for more until the rows run out.
  for (int64_t row = 1; goOn && probe.Step(); ++row) {
    goOn = false;
    for (int column = 0; column < std::ssize(types); ++column) {
      if (!types[column]) types[column] = TypeOfValue(probe.Handle(), column);
      if (types[column]) continue;
      goOn = goOn || row < kMostRowsProbed || sqlite3_column_origin_name(probe.Handle(), column);
    }
  }
  GuessNumbers(sqlite3_sql(statement.Handle()), types);
  return types;
}

/// Whether a result may hold nulls in a column that has none in its table.
bool MayAddNulls(const Database& database, std::string_view select) {
  constexpr std::string_view kWords[] = {"left", "right", "full", "union"};
  // The statement, and the definitions of the views that it names, directly or not.
  Statement texts = database.Query(
      "WITH RECURSIVE used(sql) AS (SELECT ? UNION SELECT v.sql FROM sqlite_schema AS v, used "
      "WHERE v.type = 'view' AND lower(used.sql) || ' ' GLOB "
      "'*[^a-z0-9_]' || lower(v.name) || '[^a-z0-9_]*') SELECT sql FROM used",
      select);
  // The space appended to each text lets a view's name match at its very end, as in "select * from
  // v". The character class before the name keeps v from being found in "sv". A needless match
  // costs no more than a not-null mark.
  while (texts.Step()) {
    const std::string_view sql = texts.Text(0);
    const auto addsNulls = [&](size_t at) { return kxdata::AnyWordAt(sql, at, kWords); };
    if (kxdata::FindInCode(sql, 0, addsNulls) < sql.size()) return true;
  }
  return false;
}

void StoreResultType(const ColumnType& type, DbiColumnBlock& block) {
  StoreType(type, block);
  ++block.length;  // the NUL
}

}  // namespace

KxList* DescribeResult(const Database& database, const Statement& statement, kxdata::Pool pool) {
  sqlite3_stmt* handle = statement.Handle();
  const std::vector<MaybeType> types = ResultTypes(database, statement);
  const bool mayAddNulls = MayAddNulls(database, sqlite3_sql(handle));
  // Keeps each table's columns for the length of the call, so ten result columns from one table
  // read its schema once.
  std::map<std::pair<std::string, std::string>, std::vector<TableColumn>> tables;

  KxList* blocks = KxList::Create(pool);
  for (int i = 0; i < std::ssize(types); ++i) {
    auto& block = kxdata::AppendNew<DbiColumnBlock>(pool, *blocks);
    StoreResultType(types[i].value_or(ColumnType{}), block);
    block.name = kxdata::NewText(pool, kernel::View(sqlite3_column_name(handle, i)));
    block.driverText1 = kxdata::NewText(pool, block.name);
    block.number = static_cast<int16_t>(i + 1);
    block.nullRule = kDbiNullsAllowed;

    const char* origin = sqlite3_column_origin_name(handle, i);
    if (!origin) {
      block.computed = kDbiTrue;
      continue;
    }
    const TableName table{sqlite3_column_database_name(handle, i),
                          sqlite3_column_table_name(handle, i)};
    kernel::CopyToField(block.tableName, table.name);
    auto& columns = tables[{std::string(table.owner), std::string(table.name)}];
    if (columns.empty()) columns = ReadColumns(database, table);
    const TableColumn* column = FindColumn(columns, origin);
    // No column is found for a plain rowid, which ReadColumns does not list; nulls then stay
    // allowed.
    if (column && column->notNull && !mayAddNulls) block.nullRule = kDbiNotNull;
  }
  return blocks;
}

// Parameters are named ?1, ?2 and so on, numbered from 1; a count of zero gives an empty list.
KxList* DescribeParameters(size_t count, kxdata::Pool pool) {
  KxList* blocks = KxList::Create(pool);
  for (size_t number = 1; number <= count; ++number) {
    auto& block = kxdata::AppendNew<DbiColumnBlock>(pool, *blocks);
    StoreResultType({Type::Text}, block);
    block.name = kxdata::NewText(pool, '?' + std::to_string(number));
    block.number = static_cast<int16_t>(number);
    block.nullRule = kDbiNullsAllowed;
  }
  return blocks;
}

}  // namespace sqlite_driver
