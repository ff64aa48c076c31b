// The statements that make and drop tables and their keys.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "plugins/sqlite_driver/schema.h"

namespace sqlite_driver {

std::string DropTableStatement(TableName table);

/// A CREATE TABLE statement that the driver has written, from a list of DbiColumnBlock. A unique
/// key asked for before it runs may join it.
class TableStatement {
 public:
  TableStatement(TableName table, const KxList* columns);

  const std::string& Text() const { return text_; }
  bool Makes(TableName table) const;

  /// Whether the table would keep its rows in the order of a unique key on these columns, in
  /// place of a second B-tree for an index. Only a key of one integer column that holds no nulls
  /// does, and only in a table whose rows are small: SQLite keeps the rows of such a table in the
  /// key's own B-tree, where large rows would make it deep.
  bool TakesKey(const Database& database, std::span<const std::string_view> columns) const;

  /// The statement with a key that TakesKey, named as the index would have been.
  std::string WithKey(const Database& database, std::string_view keyName,
                      std::string_view column) const;

 private:
  struct Column {
    std::string definition;  ///< As the statement has it.
    std::string written;     ///< The name as the statement has it.
    std::string name;
    bool isInteger;
    bool notNull;
    int32_t width;  ///< The most that a value may take.
  };

  std::string Compose(std::string_view constraint) const;
  const Column* Find(std::string_view name) const;

  std::string owner_;
  std::string name_;
  std::vector<Column> columns_;
  std::string text_;
};

/// An index on `columns`. Its name is lengthened as long as the database has something else of
/// that name, which SQLite would refuse.
std::string CreateIndexStatement(const Database& database, TableName table,
                                 const DbiIndexBlock& index,
                                 std::span<DbiColumnBlock* const> columns);

/// SQLite cannot add a primary key to a table, so the key becomes a unique index.
std::string CreateKeyStatement(const Database& database, TableName table,
                               const DbiPrimaryKeyBlock& key);

/// The columns of a primary key, in its order.
std::vector<DbiColumnBlock*> KeyColumns(const DbiPrimaryKeyBlock& key);

}  // namespace sqlite_driver
