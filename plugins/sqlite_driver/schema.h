// What a database says of its tables. An owner is the name of a schema.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver_kit/blocks.h"
#include "plugins/sqlite_driver/database.h"
#include "plugins/sqlite_driver/types.h"

namespace sqlite_driver {

inline constexpr std::string_view kMainSchema = "main";

/// Follows a primary key that the driver made in place of a unique index of the key's name, which
/// is how such a key is described.
inline constexpr std::string_view kKeyIndexMark = "/* unique index */";

/// The name of the index that a table's primary key stands for, from the statement that made the
/// table; nothing unless the key is marked so.
std::optional<std::string> KeyIndexNameIn(std::string_view sql);

struct TableName {
  std::string_view owner;
  std::string_view name;
};

struct TableColumn {
  std::string name;
  int16_t number = 0;
  std::optional<ColumnType> type;
  bool notNull = false;
  int keyPosition = 0;  ///< In the primary key, from 1.
  std::string initialValue;
};

/// In order; none when there is no such table.
std::vector<TableColumn> ReadColumns(const Database& database, TableName table);

/// The column of that name, in any case, or null.
const TableColumn* FindColumn(const std::vector<TableColumn>& columns, std::string_view name);

void StoreColumn(kxdata::Pool pool, TableName table, const TableColumn& column,
                 DbiColumnBlock& block);

/// Answers the requests about tables, with blocks of one pool.
class Schema {
 public:
  Schema(const Database& database, kxdata::Pool pool) : database_(database), pool_(pool) {}

  enum class Kind : bool { User, System };

  /// Lists of DbiTableBlock. The second is null when there is no such table.
  KxList* Tables(std::string_view owner, Kind kind) const;
  KxList* OneTable(TableName table) const;
  KxList* ReferringTables(TableName table) const;

  KxList* Columns(TableName table) const;
  KxList* Indexes(TableName name, DbiTableBlock* table) const;
  void FillIndexColumns(TableName table, DbiIndexBlock& index) const;
  KxList* ForeignKeys(TableName table) const;

  bool HasPrimaryKey(TableName table) const {
    return !KeyIndexName(table) && !PrimaryKeyColumns(table).empty();
  }
  DbiPrimaryKeyBlock* PrimaryKey(TableName name, DbiTableBlock* table) const;

  /// The columns of the primary key, or else of a unique index, each with a NUL; null without one.
  char* UniqueKey(TableName table) const;

  char* ViewText(TableName view) const;

 private:
  std::vector<TableColumn> PrimaryKeyColumns(TableName table) const;

  /// The name of the index that the table's primary key stands for, if it is marked so.
  std::optional<std::string> KeyIndexName(TableName table) const;
  std::string UniqueIndexColumns(TableName table) const;

  /// The tables of an owner for which an SQL condition on `t` holds; `value` is its ?2.
  KxList* TablesWhere(std::string_view owner, std::string_view condition,
                      std::string_view value) const;

  const Database& database_;
  kxdata::Pool pool_;
};

[[noreturn]] void ThrowNoSuchTable(TableName table);

}  // namespace sqlite_driver
