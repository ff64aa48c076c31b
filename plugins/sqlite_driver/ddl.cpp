#include "plugins/sqlite_driver/ddl.h"

#include <vector>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "plugins/sqlite_driver/syntax.h"

namespace sqlite_driver {
namespace {

std::string FullName(TableName table) {
  return Identifier(table.owner) + '.' + Identifier(table.name);
}

/// A pipeline hands on a column's name in delimiters if its definition has it so.
std::string ColumnName(const DbiColumnBlock& column) {
  const std::string_view name = kernel::View(column.name);
  return kxdata::Undelimited(name, '"') ? std::string(name) : Identifier(name);
}

/// The table's own indexes do not count: they go when it is dropped to be made again.
bool IsNameTaken(const Database& database, TableName table, std::string_view name) {
  const std::string sql = kernel::Format(
      "SELECT 1 FROM %s.sqlite_schema WHERE name = ? COLLATE NOCASE AND tbl_name <> ? COLLATE "
      "NOCASE",
      Identifier(table.owner));
  return kernel::EqualsIgnoringCase(name, table.name) ||
         database.Query(sql, name, table.name).Step();
}

}  // namespace

std::string DropTableStatement(TableName table) { return "DROP TABLE " + FullName(table); }

std::string CreateTableStatement(TableName table, const KxList* columns) {
  std::string definitions;
  for (const DbiColumnBlock* column : kxdata::Items<DbiColumnBlock>(columns)) {
    definitions +=
        kernel::Format("%s%s %s%s", definitions.empty() ? "" : ", ", ColumnName(*column),
                       DeclarationOf(*column), column->nullRule == kDbiNotNull ? " NOT NULL" : "");
  }
  return kernel::Format("CREATE TABLE %s (%s)", FullName(table), definitions);
}

std::string CreateIndexStatement(const Database& database, TableName table,
                                 const DbiIndexBlock& index,
                                 std::span<DbiColumnBlock* const> columns) {
  std::string name(kernel::FieldText(index.name));
  while (IsNameTaken(database, table, name)) name += "_x";
  std::string names;
  for (const DbiColumnBlock* column : columns) {
    names += (names.empty() ? "" : ", ") + ColumnName(*column) + (index.ascending ? "" : " DESC");
  }
  return kernel::Format("CREATE %sINDEX %s ON %s (%s)", index.unique ? "UNIQUE " : "",
                        FullName({table.owner, name}), Identifier(table.name), names);
}

std::string CreateKeyStatement(const Database& database, TableName table,
                               const DbiPrimaryKeyBlock& key) {
  const auto columns = kxdata::Items<DbiColumnBlock>(key.table->columns);
  std::vector<DbiColumnBlock*> keyColumns;
  for (int i = 0; i < key.columnCount; ++i) {
    if (i == kDbiMaxKeyColumns || key.columns[i] < 1 || key.columns[i] > std::ssize(columns)) {
      throw Error(SQLITE_RANGE, "the key names a column that its table lacks");
    }
    keyColumns.push_back(columns[key.columns[i] - 1]);
  }
  DbiIndexBlock index{.ascending = 1, .unique = 1};
  kernel::CopyToField(index.name, kernel::FieldText(key.name));
  return CreateIndexStatement(database, table, index, keyColumns);
}

}  // namespace sqlite_driver
