#include "plugins/sqlite_driver/schema.h"

#include <algorithm>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "kernel/number_text.h"
#include "plugins/sqlite_driver/catalog.h"
#include "plugins/sqlite_driver/syntax.h"

namespace sqlite_driver {
namespace {

using kxdata::AppendNew;

struct DeleteRuleName {
  std::string_view name;
  DbiDeleteRule rule;
};

constexpr DeleteRuleName kDeleteRules[] = {{"RESTRICT", kDbiDeleteRestrict},
                                           {"CASCADE", kDbiDeleteCascade},
                                           {"SET NULL", kDbiDeleteSetNull},
                                           {"SET DEFAULT", kDbiDeleteSetDefault}};

DbiDeleteRule DeleteRuleNamed(std::string_view name) {
  const auto* found = std::ranges::find(kDeleteRules, name, &DeleteRuleName::name);
  // NO ACTION is not in the table above, so it falls through to the default along with any unknown
  // name.
  return found == std::end(kDeleteRules) ? kDbiDeleteNoAction : found->rule;
}

/// A column's default as an initial value; empty for one that must be computed.
std::string InitialValueOf(std::string_view expression) {
  // The text 'new' loses its quotes, CURRENT_TIMESTAMP becomes "today", and 1.5 stays as written.
  // An expression such as 1 + 2 gives an empty string.
  if (auto text = kxdata::Undelimited(expression, '\'')) return std::move(*text);
  if (kernel::StartsWithIgnoringCase(expression, "CURRENT_")) return "today";
  return kernel::ParseDouble(expression) ? std::string(expression) : std::string();
}

template <typename Key>
void AddKeyColumn(Key& key, int64_t number) {
  // The block has a fixed array, so the count is checked before the write: kDbiMaxKeyColumns
  // columns fit, and one more throws.
  if (key.columnCount == kDbiMaxKeyColumns) {
    throw Error(SQLITE_TOOBIG, "a key has too many columns");
  }
  key.columns[key.columnCount++] = static_cast<int16_t>(number);
}

}  // namespace

void ThrowNoSuchTable(TableName table) {
  throw Error(SQLITE_ERROR, kernel::Format("no such table: %s.%s", table.owner, table.name));
}

// Column numbers start at 1, as cid starts at 0. keyPosition is the column's place in the primary
// key, from 1, or 0 outside it. An unknown table gives an empty vector, not an error; Columns
// relies on that.
std::vector<TableColumn> ReadColumns(const Database& database, TableName table) {
  // Those that "*" selects: generated columns too, but not the hidden ones of a virtual table.
  Statement row = database.Query(
      "SELECT name, cid + 1, type, \"notnull\", pk, dflt_value FROM pragma_table_xinfo(?, ?) "
      "WHERE hidden <> 1 ORDER BY cid",
      table.name, table.owner);
  std::vector<TableColumn> columns;
  while (row.Step()) {
    columns.push_back({std::string(row.Text(0)), static_cast<int16_t>(row.Number(1)),
                       ParseDeclaredType(row.Text(2)), row.Number(3) != 0,
                       static_cast<int>(row.Number(4)), InitialValueOf(row.Text(5))});
  }
  // A primary key without an index is the row id, which is never null.
  if (!database
           .Query("SELECT 1 FROM pragma_index_list(?, ?) WHERE origin = 'pk'", table.name,
                  table.owner)
           .Step()) {
    // So "id INTEGER PRIMARY KEY" counts as not null though its declaration does not say so. "code
    // TEXT PRIMARY KEY" has an index and is left as declared, since SQLite lets such a key hold
    // nulls.
    for (TableColumn& column : columns) column.notNull = column.notNull || column.keyPosition > 0;
  }
  return columns;
}

// The result points into the vector, so it is valid while the vector lives unchanged. Null means
// no such column.
const TableColumn* FindColumn(const std::vector<TableColumn>& columns, std::string_view name) {
  const auto found = std::ranges::find_if(columns, [&](const TableColumn& column) {
    return kernel::EqualsIgnoringCase(column.name, name);
  });
  return found == columns.end() ? nullptr : &*found;
}

void StoreColumn(kxdata::Pool pool, TableName table, const TableColumn& column,
                 DbiColumnBlock& block) {
  StoreType(column.type.value_or(ColumnType{}), block);
  block.name = kxdata::NewText(pool, column.name);
  block.number = column.number;
  block.nullRule = column.notNull ? kDbiNotNull : kDbiNullsAllowed;
  block.initialValue = kxdata::NewTextUnlessEmpty(pool, column.initialValue);
  kernel::CopyToField(block.tableName, table.name);
}

// The condition is spliced into the SQL, so it must be text written in this code; anything from
// outside goes in as `value`, bound to ?2. The length is measured in bytes, not characters, and
// must be less than kDbiNameSize to leave room for the NUL.
KxList* Schema::TablesWhere(std::string_view owner, std::string_view condition,
                            std::string_view value) const {
  // A name that its block cannot hold is left out, since the cut one could be another table's.
  Statement row = database_.Query(
      kernel::Format("SELECT name, schema, type = 'view', ncol FROM pragma_table_list AS t "
                     "WHERE schema = ?1 COLLATE NOCASE AND length(CAST(name AS BLOB)) < %d AND %s "
                     "ORDER BY name",
                     kDbiNameSize, condition),
      owner, value);
  KxList* tables = KxList::Create(pool_);
  while (row.Step()) {
    auto& table = AppendNew<DbiTableBlock>(pool_, *tables);
    kernel::CopyToField(table.name, row.Text(0));
    table.owner = kxdata::NewText(pool_, row.Text(1));
    table.flags = row.Number(2) != 0 ? kDbiTableWithoutKeys : 0;
    table.columnCount = static_cast<int16_t>(row.Number(3));
  }
  return tables;
}

// Both kinds use one condition, negated for User, so a table that fits its block is in exactly one
// of the two lists.
KxList* Schema::Tables(std::string_view owner, Kind kind) const {
  const std::string condition =
      kernel::Format("%s (name GLOB 'sqlite_*' OR name GLOB ?2 OR type = 'shadow')",
                     kind == Kind::User ? "NOT" : "");
  return TablesWhere(owner, condition, kCatalogTablePattern);
}

KxList* Schema::OneTable(TableName table) const {
  KxList* tables = TablesWhere(table.owner, "name = ?2 COLLATE NOCASE", table.name);
  if (tables->Count() > 0) return tables;
  KxList::Destroy(tables);
  return nullptr;
}

// Looking in the table's own schema is enough, since a foreign key in SQLite cannot refer to
// another database. The alias t comes from the query in TablesWhere.
KxList* Schema::ReferringTables(TableName table) const {
  return TablesWhere(table.owner,
                     "EXISTS (SELECT 1 FROM pragma_foreign_key_list(t.name, t.schema) "
                     "WHERE \"table\" = ?2 COLLATE NOCASE)",
                     table.name);
}

KxList* Schema::Columns(TableName table) const {
  const std::vector<TableColumn> columns = ReadColumns(database_, table);
  if (columns.empty()) ThrowNoSuchTable(table);
  KxList* blocks = KxList::Create(pool_);
  for (const TableColumn& column : columns) {
    StoreColumn(pool_, table, column, AppendNew<DbiColumnBlock>(pool_, *blocks));
  }
  return blocks;
}

KxList* Schema::Indexes(TableName name, DbiTableBlock* table) const {
  struct Index {
    std::string name;
    bool unique;
    bool primary;
  };
  std::vector<Index> found;
  const std::optional<std::string> keyIndex = KeyIndexName(name);
  // Added by hand because SQLite does not report it under this name, and a key that is the row id
  // has no index to report.
  if (keyIndex) found.push_back({*keyIndex, true, false});
  Statement row = database_.Query(
      "SELECT name, \"unique\", origin = 'pk' FROM pragma_index_list(?, ?)", name.name, name.owner);
  while (row.Step()) {
    // With the marked key already in the list, SQLite's own index for it is left out, or the same
    // key would appear under two names.
    if (!keyIndex || row.Number(2) == 0) {
      found.push_back({std::string(row.Text(0)), row.Number(1) != 0, row.Number(2) != 0});
    }
  }
  std::ranges::sort(found, {}, &Index::name);

  KxList* indexes = KxList::Create(pool_);
  for (const Index& each : found) {
    auto& index = AppendNew<DbiIndexBlock>(pool_, *indexes);
    kernel::CopyToField(index.name, each.name);
    kernel::CopyToField(index.owner, name.owner);
    index.unique = each.unique;
    if (each.primary) index.primary = kDbiPrimaryMark;
    index.table = table;
  }
  return indexes;
}

void Schema::FillIndexColumns(TableName table, DbiIndexBlock& index) const {
  // Reset first, since AddKeyColumn appends: a block filled before would otherwise keep its old
  // columns.
  index.columnCount = 0;
  // A table without a marked key gives an empty optional, which equals no name, so the usual path
  // below is taken.
  if (KeyIndexName(table) == kernel::FieldText(index.name)) {
    index.ascending = 1;
    for (const TableColumn& column : PrimaryKeyColumns(table)) AddKeyColumn(index, column.number);
    return;
  }
  // SQLite gives a negative cid to an expression (-2) and to the row id (-1). max turns both into
  // 0, which is no column's number.
  Statement row = database_.Query(
      "SELECT max(cid + 1, 0), \"desc\" FROM pragma_index_xinfo(?, ?) WHERE key ORDER BY seqno",
      kernel::FieldText(index.name), table.owner);
  while (row.Step()) {
    // The first column's direction stands for the whole index: (a, b DESC) counts as ascending.
    if (index.columnCount == 0) index.ascending = row.Number(1) == 0;
    AddKeyColumn(index, row.Number(0));
  }
}

KxList* Schema::ForeignKeys(TableName table) const {
  const std::vector<TableColumn> columns = ReadColumns(database_, table);
  Statement row = database_.Query(
      "SELECT seq, \"table\", on_delete, \"from\" FROM pragma_foreign_key_list(?, ?) "
      "ORDER BY id DESC, seq",
      table.name, table.owner);
  KxList* keys = KxList::Create(pool_);
  DbiForeignKeyBlock* key = nullptr;
  while (row.Step()) {
    // Each key's rows count seq from 0, so a 0 starts a new block. The values 0, 1, 0 give a key
    // of two columns and then one of a single column.
    if (!key || row.Number(0) == 0) {
      key = &AppendNew<DbiForeignKeyBlock>(pool_, *keys);
      kernel::CopyToField(key->referencedTable, row.Text(1));
      key->deleteRule = DeleteRuleNamed(row.Text(2));
    }
    const TableColumn* column = FindColumn(columns, row.Text(3));
    AddKeyColumn(*key, column ? column->number : 0);
  }
  return keys;
}

std::vector<TableColumn> Schema::PrimaryKeyColumns(TableName table) const {
  std::vector<TableColumn> columns = ReadColumns(database_, table);
  std::erase_if(columns, [](const TableColumn& column) { return column.keyPosition == 0; });
  // Sorted by place in the key, not in the table: PRIMARY KEY (b, a) yields b and then a.
  std::ranges::sort(columns, {}, &TableColumn::keyPosition);
  return columns;
}

std::optional<std::string> KeyIndexNameIn(std::string_view sql) {
  const size_t mark = sql.rfind(kKeyIndexMark);
  if (mark == std::string_view::npos) return std::nullopt;
  size_t constraint = std::string_view::npos;
  // The scan goes forward through the code and overwrites its find at each "constraint", so the
  // one nearest before the mark is left when the mark stops it. A mark without that word before it
  // gives no name.
  kxdata::FindInCode(sql, 0, [&](size_t at) {
    if (at < mark && kxdata::WordAt(sql, at, "constraint")) constraint = at;
    return at >= mark;
  });
  if (constraint == std::string_view::npos) return std::nullopt;
  const size_t start = kxdata::SkipSpace(sql, constraint + std::string_view("constraint").size());
  if (kxdata::CharAt(sql, start) == '"') return kxdata::ReadQuoted(sql, start).content;
  size_t end = start;
  while (end < mark && kxdata::IsNameCharacter(sql[end])) ++end;
  return std::string(sql.substr(start, end - start));
}

std::optional<std::string> Schema::KeyIndexName(TableName table) const {
  // A schema's name cannot be bound as a parameter, so it is quoted into the text, while the
  // table's name is bound.
  Statement row = database_.Query(
      kernel::Format("SELECT sql FROM %s.sqlite_schema WHERE type = 'table' AND name = ? "
                     "COLLATE NOCASE",
                     Identifier(table.owner)),
      table.name);
  if (!row.Step()) return std::nullopt;
  return KeyIndexNameIn(row.Text(0));
}

DbiPrimaryKeyBlock* Schema::PrimaryKey(TableName name, DbiTableBlock* table) const {
  // A marked key is already listed by Indexes as a unique index, so it is not reported here as
  // well.
  if (KeyIndexName(name)) return nullptr;
  DbiPrimaryKeyBlock key{.table = table};
  for (const TableColumn& column : PrimaryKeyColumns(name)) AddKeyColumn(key, column.number);
  if (key.columnCount == 0) return nullptr;
  // The block gets the table's name as the key's name.
  kernel::CopyToField(key.name, name.name);
  kernel::CopyToField(key.owner, name.owner);
  return pool_.New<DbiPrimaryKeyBlock>(key);
}

// Gives the names each followed by a NUL, so columns a and b make four characters. Of several
// fitting indexes, the subquery yields the one with the highest seq. With none it yields null, and
// the result is empty.
std::string Schema::UniqueIndexColumns(TableName table) const {
  // An index on an expression, or on only some rows, is no key.
  Statement row = database_.Query(
      "SELECT name FROM pragma_index_info("
      "(SELECT name FROM pragma_index_list(?1, ?2) AS i WHERE \"unique\" AND NOT partial AND "
      "NOT EXISTS (SELECT 1 FROM pragma_index_info(i.name, ?2) WHERE cid < 0) ORDER BY seq DESC), "
      "?2) ORDER BY seqno",
      table.name, table.owner);
  std::string names;
  while (row.Step()) names.append(row.Text(0)).append(1, '\0');
  return names;
}

// The primary key comes first, whether marked or not; a unique index is consulted when the table
// has none.
char* Schema::UniqueKey(TableName table) const {
  std::string names;
  for (const TableColumn& column : PrimaryKeyColumns(table)) names += column.name + '\0';
  return kxdata::NewTextUnlessEmpty(pool_, names.empty() ? UniqueIndexColumns(table) : names);
}

char* Schema::ViewText(TableName view) const {
  Statement row = database_.Query(
      kernel::Format("SELECT sql FROM %s.sqlite_schema WHERE type = 'view' AND name = ? "
                     "COLLATE NOCASE",
                     Identifier(view.owner)),
      view.name);
  if (!row.Step()) throw Error(SQLITE_ERROR, kernel::Format("no such view: %s", view.name));
  return kxdata::NewText(pool_, row.Text(0));
}

}  // namespace sqlite_driver
