/*
 * Composes the SQL that makes and drops tables, indexes and keys; it reads the database for names
 * in use and the page size, but changes nothing. TableStatement turns column blocks into
 * definitions once, and WithKey composes them again with a primary key inside the table. TakesKey
 * tells whether that form suits the key; CreateKeyStatement instead makes the key a unique index
 * beside the table. The names of indexes and keys both pass through FreeIndexName.
 */
#include "plugins/sqlite_driver/ddl.h"

#include <algorithm>
#include <optional>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "plugins/sqlite_driver/syntax.h"

namespace sqlite_driver {
namespace {

constexpr Type kIntegerTypes[] = {Type::Integer, Type::Smallint, Type::Bigint};

/// SQLite's advice: a table that keeps its rows in its key's B-tree wants at least this many rows
/// on a page.
constexpr int kRowsPerPageAtLeast = 20;

std::string FullName(TableName table) {
  return Identifier(table.owner) + '.' + Identifier(table.name);
}

/// A pipeline hands on a column's name in delimiters if its definition has it so.
std::string ColumnName(const DbiColumnBlock& column) {
  const std::string_view name = kernel::View(column.name);
  return kxdata::Undelimited(name, '"') ? std::string(name) : Identifier(name);
}

/// The table's own indexes do not count: they go when it is dropped to be made again. A key that
/// orders another table holds its name as an index would.
bool IsNameTaken(const Database& database, TableName table, std::string_view name) {
  const std::string sql = kernel::Format(
      "SELECT 1 FROM %s.sqlite_schema WHERE name = ? COLLATE NOCASE AND tbl_name <> ? COLLATE "
      "NOCASE",
      Identifier(table.owner));
  // The query also passes over the table's own row, whose tbl_name is the table's name, so that
  // name is compared here.
  if (kernel::EqualsIgnoringCase(name, table.name) ||
      database.Query(sql, name, table.name).Step()) {
    return true;
  }
  // The name of a key inside a table stands only in that table's CREATE text. instr merely narrows
  // the search to texts with the mark; KeyIndexNameIn finds the name.
  Statement marked = database.Query(
      kernel::Format("SELECT sql FROM %s.sqlite_schema WHERE type = 'table' AND tbl_name <> ? "
                     "COLLATE NOCASE AND instr(sql, ?) > 0",
                     Identifier(table.owner)),
      table.name, kKeyIndexMark);
  while (marked.Step()) {
    const std::optional<std::string> key = KeyIndexNameIn(marked.Text(0));
    if (key && kernel::EqualsIgnoringCase(*key, name)) return true;
  }
  return false;
}

/// The name asked for, lengthened until nothing else in the database has it.
std::string FreeIndexName(const Database& database, TableName table, std::string_view asked) {
  // If another table has an index pk, the result is pk_x, or pk_x_x if that is taken too.
  std::string name(asked);
  while (IsNameTaken(database, table, name)) name += "_x";
  return name;
}

}  // namespace

std::string DropTableStatement(TableName table) { return "DROP TABLE " + FullName(table); }

TableStatement::TableStatement(TableName table, const KxList* columns)
    : owner_(table.owner), name_(table.name) {
  for (const DbiColumnBlock* column : kxdata::Items<DbiColumnBlock>(columns)) {
    const std::string declaration = DeclarationOf(*column);
    // isInteger is judged from the declaration as it will be written, not from the block's own
    // type.
    const std::optional<ColumnType> type = ParseDeclaredType(declaration);
    const bool notNull = column->nullRule == kDbiNotNull;
    const std::string written = ColumnName(*column);
    columns_.push_back(
        {.definition = kernel::Format("%s %s%s", written, declaration, notNull ? " NOT NULL" : ""),
         .written = written,
         .name = std::string(kernel::View(column->name)),
         .isInteger = type && std::ranges::count(kIntegerTypes, type->type) != 0,
         .notNull = notNull,
         .width = std::max(column->length, 0)});
  }
  text_ = Compose("");
}

bool TableStatement::Makes(TableName table) const {
  return owner_ == table.owner && name_ == table.name;
}

bool TableStatement::TakesKey(const Database& database,
                              std::span<const std::string_view> columns) const {
  const Column* key = columns.size() == 1 ? Find(columns[0]) : nullptr;
  // WITHOUT ROWID makes its key NOT NULL, so a column that admits nulls would have its rule
  // changed.
  if (!key || !key->isInteger || !key->notNull) return false;
  int64_t rowWidth = 0;
  for (const Column& column : columns_) rowWidth += column.width;
  Statement pageSize = database.Query(kernel::Format("PRAGMA %s.page_size", Identifier(owner_)));
  // With pages of 4096 bytes the limit is 4096 / 20 = 204: declared widths that add up to 204
  // pass, 205 do not.
  return pageSize.Step() && rowWidth <= pageSize.Number(0) / kRowsPerPageAtLeast;
}

// Call it only with a column that Find knows, such as one that TakesKey has accepted. The mark
// stays in the table's stored text, where IsNameTaken later looks for it.
std::string TableStatement::WithKey(const Database& database, std::string_view keyName,
                                    std::string_view column) const {
  const std::string name = FreeIndexName(database, {owner_, name_}, keyName);
  return Compose(kernel::Format(", CONSTRAINT %s PRIMARY KEY (%s) %s) WITHOUT ROWID",
                                Identifier(name), Find(column)->written, kKeyIndexMark));
}

const TableStatement::Column* TableStatement::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(columns_, [&](const Column& column) {
    return kernel::EqualsIgnoringCase(column.name, name);
  });
  return found == columns_.end() ? nullptr : &*found;
}

std::string TableStatement::Compose(std::string_view constraint) const {
  std::string definitions;
  for (const Column& column : columns_) {
    definitions += (definitions.empty() ? "" : ", ") + column.definition;
  }
  // A constraint brings its own closing parenthesis, because WITHOUT ROWID has to follow it.
  return kernel::Format("CREATE TABLE %s (%s%s", FullName({owner_, name_}), definitions,
                        constraint.empty() ? ")" : constraint);
}

std::string CreateIndexStatement(const Database& database, TableName table,
                                 const DbiIndexBlock& index,
                                 std::span<DbiColumnBlock* const> columns) {
  const std::string name = FreeIndexName(database, table, kernel::FieldText(index.name));
  std::string names;
  for (const DbiColumnBlock* column : columns) {
    names += (names.empty() ? "" : ", ") + ColumnName(*column) + (index.ascending ? "" : " DESC");
  }
  // SQLite takes the schema on the index's name and allows none on the table's name after ON.
  return kernel::Format("CREATE %sINDEX %s ON %s (%s)", index.unique ? "UNIQUE " : "",
                        FullName({table.owner, name}), Identifier(table.name), names);
}

std::vector<DbiColumnBlock*> KeyColumns(const DbiPrimaryKeyBlock& key) {
  const auto columns = kxdata::Items<DbiColumnBlock>(key.table->columns);
  std::vector<DbiColumnBlock*> keyColumns;
  for (int i = 0; i < key.columnCount; ++i) {
    // The count is checked before the entry is read. Entries count from 1: with 3 columns, 1 to 3
    // are taken, and 0 or 4 throws.
    if (i == kDbiMaxKeyColumns || key.columns[i] < 1 || key.columns[i] > std::ssize(columns)) {
      throw Error(SQLITE_RANGE, "the key names a column that its table lacks");
    }
    keyColumns.push_back(columns[key.columns[i] - 1]);
  }
  return keyColumns;
}

std::string CreateKeyStatement(const Database& database, TableName table,
                               const DbiPrimaryKeyBlock& key) {
  // SQLite cannot add a primary key to a table that exists, so a unique index stands in for it.
  DbiIndexBlock index{.ascending = 1, .unique = 1};
  kernel::CopyToField(index.name, kernel::FieldText(key.name));
  return CreateIndexStatement(database, table, index, KeyColumns(key));
}

}  // namespace sqlite_driver
