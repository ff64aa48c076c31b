// The statements that make and drop tables and their keys.
#pragma once

#include <span>
#include <string>

#include "plugins/sqlite_driver/schema.h"

namespace sqlite_driver {

std::string DropTableStatement(TableName table);

/// `columns` is a list of DbiColumnBlock.
std::string CreateTableStatement(TableName table, const KxList* columns);

/// An index on `columns`. Its name is lengthened as long as the database has something else of
/// that name, which SQLite would refuse.
std::string CreateIndexStatement(const Database& database, TableName table,
                                 const DbiIndexBlock& index,
                                 std::span<DbiColumnBlock* const> columns);

/// SQLite cannot add a primary key to a table, so the key becomes a unique index.
std::string CreateKeyStatement(const Database& database, TableName table,
                               const DbiPrimaryKeyBlock& key);

}  // namespace sqlite_driver
