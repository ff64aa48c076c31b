/*
 * Keeps display formats, validation rules, edit styles and the attributes of tables and columns in
 * catalog tables within the SQLite database. The loading methods query the database at once and
 * copy the texts into the pool, and they do without a catalog table that does not exist. The
 * Append methods change nothing themselves: they add SQL text to the context, to be run later in
 * that order. Both sides depend on kCatalogTables, since CatalogRow writes its values without
 * column names and LoadColumnRow reads its row by position.
 */
#include "plugins/sqlite_driver/catalog.h"

#include <map>
#include <string>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"

namespace sqlite_driver {
namespace {

using kxdata::AppendStatement;
using kxdata::NewTextUnlessEmpty;

constexpr std::string_view kFormats = "kxcatfmt";
constexpr std::string_view kRules = "kxcatvld";
constexpr std::string_view kStyles = "kxcatedt";
constexpr std::string_view kTables = "kxcattbl";
constexpr std::string_view kGroups = "kxcatgrp";
constexpr std::string_view kColumns = "kxcatcol";

// The name of a table and the column definitions for its CREATE TABLE. A change in the order or
// number of the columns must be matched where a CatalogRow for that table is filled.
struct CatalogTable {
  std::string_view name;
  std::string_view columns;
};

// The pipeline writes the rows of the first two itself, without naming their columns.
constexpr CatalogTable kCatalogTables[] = {
    {kFormats, "name text PRIMARY KEY, text text, type integer, count integer"},
    {kRules, "name text PRIMARY KEY, text text, type integer, count integer, message text"},
    {kStyles,
     "name text, position integer, text text, kind integer, flags integer, second_text text, "
     "PRIMARY KEY (name, position)"},
    {kTables,
     "owner text COLLATE NOCASE, table_name text COLLATE NOCASE, text text, "
     "PRIMARY KEY (owner, table_name)"},
    {kGroups,
     "owner text COLLATE NOCASE, table_name text COLLATE NOCASE, position integer, value1 integer, "
     "value2 integer, value3 integer, value4 integer, byte1 integer, byte2 integer, name text, "
     "PRIMARY KEY (owner, table_name, position)"},
    {kColumns,
     "owner text COLLATE NOCASE, table_name text COLLATE NOCASE, name text COLLATE NOCASE, "
     "format text, rule text, edit_style text, initial_value text, text1 text, text2 text, "
     "text3 text, value1 integer, value2 integer, value3 integer, value4 integer, value5 integer, "
     "value6 integer, value7 integer, PRIMARY KEY (owner, table_name, name)"},
};

/// A style is written with one statement a row, which leaves none to delete the rows it has lost.
constexpr std::string_view kStyleTrigger =
    "CREATE TRIGGER IF NOT EXISTS kxcatedt_rewrite AFTER INSERT ON kxcatedt WHEN new.position = 1 "
    "BEGIN DELETE FROM kxcatedt WHERE name = new.name AND position > 1; END";

/// Behind its key, kColumns has a column's attribute texts and values in their order.
constexpr int kColumnKeySize = 3;

/// Builds the statement that writes one row of a catalog table.
class CatalogRow {
 public:
  explicit CatalogRow(std::string_view catalogTable) : table_(catalogTable) {}

  // An empty text is stored as NULL, so the table does not tell it from a missing one.
  CatalogRow& operator<<(std::string_view text) {
    return Add(text.empty() ? "NULL" : kernel::Quoted(text, '\''));
  }
  CatalogRow& operator<<(int64_t number) { return Add(std::to_string(number)); }
  // Fills two columns, the owner and the name, with which the tables for tables, groups and
  // columns begin.
  CatalogRow& operator<<(TableName table) { return *this << table.owner << table.name; }

  // Without OR REPLACE the statement fails if the key is already there, instead of overwriting the
  // row.
  void AppendTo(DbiContext& context, bool replaces = true) const {
    AppendStatement(context, kernel::Format("INSERT %sINTO %s VALUES (%s)",
                                            replaces ? "OR REPLACE " : "", table_, values_));
  }

 private:
  // Values stand in the order in which they are streamed: the text a, the number 3 and an empty
  // text give 'a', 3, NULL.
  CatalogRow& Add(const std::string& literal) {
    values_.append(values_.empty() ? "" : ", ").append(literal);
    return *this;
  }

  std::string_view table_;
  std::string values_;
};

// Rows are stored under the name without its double quotes, since LoadColumnRow searches for the
// bare name.
std::string BareName(const DbiColumnBlock& column) {
  const std::string_view name = kernel::View(column.name);
  return kxdata::Undelimited(name, '"').value_or(std::string(name));
}

/// A describe knows better than the table what a result column holds, and where the caller wants
/// it.
void KeepDescription(kxdata::Pool pool, const DbiColumnBlock& described, DbiColumnBlock& column) {
  // Without this text there is no description to keep, and the column stays as StoreColumn filled
  // it from the table.
  if (!described.driverText1) return;
  // The name is taken from driverText1 as well, not from the name in the description. Both are
  // fresh copies in the pool, so the answer does not depend on the described block for them.
  kxdata::Reset(column.name, kxdata::NewText(pool, described.driverText1));
  column.driverText1 = kxdata::NewText(pool, described.driverText1);
  column.dbmsType = described.dbmsType;
  column.dataType = described.dataType;
  column.lengthGiven = described.lengthGiven;
  column.precision = described.precision;
  column.scale = described.scale;
  column.number = described.number;
  column.computed = described.computed;
  column.nullRule = described.nullRule;
  column.value = described.value;
  column.indicator = described.indicator;
}

}  // namespace

// Asks the schema at each call and remembers nothing, so a table created or dropped in between is
// noticed. Case is ignored, as SQLite ignores it in table names.
bool Catalog::Has(std::string_view catalogTable) const {
  return database_.Query("SELECT 1 FROM sqlite_schema WHERE name = ? COLLATE NOCASE", catalogTable)
      .Step();
}

/// `select` reads the name, text, type, flags and second text of each entry from the table "%s".
KxHash* Catalog::LoadEntries(std::string_view catalogTable, std::string_view select) const {
  // Preparing a query on a table that does not exist would fail, so the caller gets an empty hash
  // instead.
  if (!Has(catalogTable)) return KxHash::Create(pool_);
  Statement row = database_.Query(kernel::Format(select, catalogTable));
  KxHash* hash = KxHash::Create(pool_);
  while (row.Step()) {
    hash->Insert(row.Text(0), pool_.New<DbiCatalogEntry>(DbiCatalogEntry{
                                  .name = kxdata::NewText(pool_, row.Text(0)),
                                  .text = kxdata::NewText(pool_, row.Text(1)),
                                  .type = static_cast<int16_t>(row.Number(2)),
                                  .styleFlags = static_cast<uint32_t>(row.Number(3)),
                                  .secondText = NewTextUnlessEmpty(pool_, row.Text(4))}));
  }
  return hash;
}

KxHash* Catalog::Formats() const {
  // The constants 0 and NULL take the places of the flags and the second text, which this table
  // lacks, so that LoadEntries finds its five columns.
  return LoadEntries(kFormats, "SELECT name, text, type, 0, NULL FROM %s");
}

KxHash* Catalog::ValidationRules() const {
  // The message arrives as the entry's secondText.
  return LoadEntries(kRules, "SELECT name, text, type, 0, message FROM %s");
}

// A style has a row for each position, and these share one name as their key in the hash. The
// sorting makes them reach Insert from the first to the last.
KxHash* Catalog::EditStyles() const {
  return LoadEntries(kStyles,
                     "SELECT name, text, kind, flags, second_text FROM %s ORDER BY name, position");
}

KxList* Catalog::TableAttributes(TableName table) const {
  KxList* answer = Schema(database_, pool_).OneTable(table);
  // If either table is missing, the answer from the schema goes back unchanged. Otherwise its
  // first block is completed in place.
  if (answer && Has(kTables) && Has(kGroups)) {
    LoadTableRows(table, *kxdata::FirstOf<DbiTableBlock>(answer));
  }
  return answer;
}

void Catalog::LoadTableRows(TableName name, DbiTableBlock& table) const {
  Statement row = database_.Query(
      kernel::Format("SELECT text FROM %s WHERE owner = ? AND table_name = ?", kTables), name.owner,
      name.name);
  if (row.Step()) table.catalogText = NewTextUnlessEmpty(pool_, row.Text(0));

  row = database_.Query(kernel::Format("SELECT position, value1, value2, value3, value4, byte1, "
                                       "byte2, name FROM %s WHERE owner = ? AND table_name = ?",
                                       kGroups),
                        name.owner, name.name);
  while (row.Step()) {
    // Counts through the columns of the SELECT above: the position is 0, the values are 1 to 4,
    // the bytes 5 and 6, and the name 7.
    int field = 0;
    const int64_t position = row.Number(field++);
    // Positions count from 1 and the array from 0, so position 1 fills attributes[0]. A row with a
    // position outside the array is passed over, since it would be written past its bounds.
    if (position < 1 || position > kDbiAttributeGroups) continue;
    DbiAttributeGroup& group = table.attributes[position - 1];
    for (int16_t& value : group.values) value = static_cast<int16_t>(row.Number(field++));
    for (uint8_t& byte : group.bytes) byte = static_cast<uint8_t>(row.Number(field++));
    kernel::CopyToField(group.name, row.Text(field));
  }
}

KxList* Catalog::ColumnAttributes(TableName table, const DbiColumnBlock& described) const {
  const std::vector<TableColumn> columns = ReadColumns(database_, table);
  const TableColumn* column = FindColumn(columns, kernel::View(described.name));
  // A column that the table does not have gives null, not an empty list.
  if (!column) return nullptr;
  KxList* answer = KxList::Create(pool_);
  auto& block = kxdata::AppendNew<DbiColumnBlock>(pool_, *answer);
  StoreColumn(pool_, table, *column, block);
  // The order decides which source wins: the schema comes first, the description replaces parts of
  // it, and the catalog row is laid over both.
  KeepDescription(pool_, described, block);
  // Searches by the name from the table, since the name in the block may have been replaced by the
  // description.
  if (Has(kColumns)) LoadColumnRow(table, column->name, block);
  return answer;
}

void Catalog::LoadColumnRow(TableName table, std::string_view name, DbiColumnBlock& column) const {
  Statement row = database_.Query(
      kernel::Format("SELECT * FROM %s WHERE owner = ? AND table_name = ? AND name = ?", kColumns),
      table.owner, table.name, name);
  if (!row.Step()) return;
  // Starts at field 3, behind owner, table_name and name. SELECT * returns the columns in the
  // order of their creation, so the two lists of members below must follow the definition in
  // kCatalogTables.
  int field = kColumnKeySize;
  for (const auto text : kxdata::kColumnAttributeTexts) {
    // An empty text leaves the member as it was, while the values below overwrite theirs in any
    // case.
    if (char* copy = NewTextUnlessEmpty(pool_, row.Text(field++))) {
      kxdata::Reset(column.*text, copy);
    }
  }
  for (const auto value : kxdata::kColumnAttributeValues) {
    column.*value = static_cast<int16_t>(row.Number(field++));
  }
}

void Catalog::AppendInserts(TableName name, const DbiTableBlock& table) const {
  // The tables are created ahead of the rows in the script, and those that exist are left alone.
  for (const auto& [catalogTable, columns] : kCatalogTables) {
    AppendStatement(context_,
                    kernel::Format("CREATE TABLE IF NOT EXISTS %s (%s)", catalogTable, columns));
  }
  // Follows the loop, since a trigger needs its table. When a style of five rows is written again
  // with three, the insert at position 1 deletes positions 2 to 5, and the next two inserts bring
  // back 2 and 3.
  AppendStatement(context_, kStyleTrigger);
  (CatalogRow(kTables) << name << kernel::View(table.catalogText)).AppendTo(context_);

  int64_t position = 0;
  for (const DbiAttributeGroup& group : table.attributes) {
    CatalogRow row(kGroups);
    // Raised before use, so the groups are numbered from 1, as LoadTableRows expects.
    row << name << ++position;
    for (const int16_t value : group.values) row << value;
    for (const uint8_t byte : group.bytes) row << byte;
    (row << kernel::FieldText(group.name)).AppendTo(context_);
  }
  for (const DbiColumnBlock* column : kxdata::Items<DbiColumnBlock>(table.columns)) {
    CatalogRow row(kColumns);
    row << name << BareName(*column);
    // Goes through the same two lists as LoadColumnRow, texts before values, so that what is
    // written here is read back into the same members.
    for (const auto text : kxdata::kColumnAttributeTexts) row << kernel::View(column->*text);
    for (const auto value : kxdata::kColumnAttributeValues) row << column->*value;
    row.AppendTo(context_);
  }
}

void Catalog::AppendDeletes(TableName table) const {
  // These are the tables keyed by owner and table name; formats, rules and styles belong to no
  // single table and stay.
  for (const std::string_view catalogTable : {kTables, kGroups, kColumns}) {
    // A DELETE on a missing table would be an error. The check is made now, while the statements
    // are collected, not when they run.
    if (!Has(catalogTable)) continue;
    // The key columns are declared COLLATE NOCASE, so rows stored under another case of the same
    // name are deleted too.
    AppendStatement(context_, kernel::Format("DELETE FROM %s WHERE owner = %s AND table_name = %s",
                                             catalogTable, kernel::Quoted(table.owner, '\''),
                                             kernel::Quoted(table.name, '\'')));
  }
}

void Catalog::AppendEditStyleRows(const KxList* entries) const {
  // Numbers the rows within their style, so entries of several styles may be mixed: A, A, B get
  // the positions 1, 2, 1. The first row of a style thus has position 1, which sets off the
  // trigger. The keys are views of the names in the entries.
  std::map<std::string_view, int64_t> rowsOfStyle;
  for (const DbiCatalogEntry* entry : kxdata::Items<DbiCatalogEntry>(entries)) {
    const std::string_view name = kernel::View(entry->name);
    CatalogRow row(kStyles);
    row << name << ++rowsOfStyle[name] << kernel::View(entry->text) << entry->type
        << entry->styleFlags << kernel::View(entry->secondText);
    // An entry marked as added uses a plain INSERT, so a style that already has that name and
    // position causes an error and is not overwritten.
    row.AppendTo(context_, entry->action != kDbiRowAdded);
  }
}

}  // namespace sqlite_driver
