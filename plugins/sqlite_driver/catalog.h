// The tables in which a database keeps extended attributes. They are made when attributes are first
// written, never on connecting; without them nothing has attributes.
#pragma once

#include <string_view>

#include "plugins/sqlite_driver/schema.h"

namespace sqlite_driver {

inline constexpr std::string_view kCatalogTablePattern = "kxcat???";

class Catalog {
 public:
  Catalog(const Database& database, DbiContext& context)
      : database_(database), context_(context), pool_(kxdata::PoolOf(context)) {}

  /// Hashes of DbiCatalogEntry.
  KxHash* Formats() const;
  KxHash* ValidationRules() const;
  KxHash* EditStyles() const;

  /// A list of one DbiTableBlock; null when there is no such table.
  KxList* TableAttributes(TableName table) const;

  /// A list of one DbiColumnBlock that can take the place of `described`; null when the table has
  /// no column of its name.
  KxList* ColumnAttributes(TableName table, const DbiColumnBlock& described) const;

  /// Each appends statements to the syntax list.
  void AppendInserts(TableName name, const DbiTableBlock& table) const;
  void AppendDeletes(TableName table) const;
  void AppendEditStyleRows(const KxList* entries) const;

 private:
  bool Has(std::string_view catalogTable) const;
  KxHash* LoadEntries(std::string_view catalogTable, std::string_view select) const;
  void LoadTableRows(TableName name, DbiTableBlock& table) const;
  void LoadColumnRow(TableName table, std::string_view name, DbiColumnBlock& column) const;

  const Database& database_;
  DbiContext& context_;
  kxdata::Pool pool_;
};

}  // namespace sqlite_driver
