// Makes a DPTABLE from what a connection says of a retrieval or of a table.

#include <algorithm>
#include <string>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "kernel/scope.h"
#include "kxdata/catalog/tables.h"
#include "kxdata/pipeline/defaults.h"
#include "kxdata/pipeline/names.h"
#include "kxdata/pipeline/retrieval.h"

namespace kxdata {
namespace {

// A table name longer than 29 characters is cut before the suffix is added, so a 40 character name
// with "_x" gives a key name of 31.
constexpr size_t kKeyNameStem = 29;

/// Clears the pipeline's result, unless the connection that it needs is missing.
bool StartWith(DPINFO& pipe, const DbiContext* connection) {
  // Cleared before any other work, because TableFromBlock reads pipe.result as the outcome of this
  // call; a failure left by an earlier one would make it return an empty table.
  ClearResult(pipe);
  if (!connection) Fail(pipe, kDpConnectionMissing);
  return connection != nullptr;
}

/// What a described column and a table's column have in common. The caller has set the length.
void TakeType(DPINFO& pipe, DpColumn& column, const DbiColumnBlock& block, KxList* types,
              bool withLength) {
  // A precision of 0 keeps the length that the caller set; any other replaces it, so length 10
  // with precision 5 becomes 5.
  if (block.precision != 0) column.length = block.precision;
  column.size = block.length;
  column.scale = block.scale;
  column.dbmsType = block.dbmsType;
  column.dataType = block.dataType;
  column.typeClass = TypeClassOf(block.dataType);
  column.nullRule = block.nullRule == kDbiNullsAllowed ? kDbiNullsAllowed : kDbiNotNull;
  column.initialValue = CopyOrNull(PoolOf(pipe), block.initialValue);
  // Has to come last: matching looks for an entry by dbmsType, may write length and scale into the
  // type text, and may replace the dataType, typeClass and dbmsType set above.
  DP_MATCHKXTYPE(pipe.storage, pipe.pool, types, &column, column.dataType, withLength);
}

// Also undoes a half marked key, so that flags, sequence numbers, count and name agree again that
// there is none.
void ClearKey(DPTABLE& table) {
  for (DpColumn& column : ColumnsOf(table)) {
    SetFlag(column.flags, kDpKeyColumn, false);
    column.keySequence = 0;
  }
  table.keyColumnCount = 0;
  table.keyName[0] = '\0';
}

/// A described column may still have its table's name in front; one with the very name goes first.
DpColumn* FindColumn(std::span<DpColumn> columns, std::string_view name) {
  DpColumn* qualified = nullptr;
  for (DpColumn& column : columns) {
    const std::string_view own = View(column.name);
    if (kernel::EqualsIgnoringCase(own, name)) return &column;
    // Without a dot, npos + 1 wraps to 0 and the whole name is compared again. Just the first dot
    // counts: "a.b.c" is compared as "b.c". The loop goes on after such a hit, since a later
    // column may have the exact name.
    if (!qualified && kernel::EqualsIgnoringCase(own.substr(own.find('.') + 1), name)) {
      qualified = &column;
    }
  }
  return qualified;
}

/// Marks the unique key of the table, if all of it is among the first `columnLimit` columns.
void MarkUniqueKey(DbiContext& context, DPTABLE& table, size_t columnLimit,
                   std::string_view keySuffix) {
  context.parameter1.text = table.tableName;
  context.ownerParameter = table.owner;
  const kxcore::PoolPtr<char> names(AskOrZero(context, DbiRequest::UniqueKey).buffer);
  context.parameter1 = {};
  context.ownerParameter = nullptr;
  // No buffer leaves the present key marks as they are, while an empty list of names clears them
  // below.
  if (!names) return;

  ClearKey(table);
  const auto columns = ColumnsOf(table).first(std::min(columnLimit, ColumnsOf(table).size()));
  for (std::string_view name = names.get(); !name.empty(); name = name.data() + name.size() + 1) {
    DpColumn* column = FindColumn(columns, name);
    // One key column out of reach voids the whole key, because part of a unique key does not
    // identify a row.
    if (!column) return ClearKey(table);
    SetFlag(column->flags, kDpKeyColumn);
    column->keySequence = ++table.keyColumnCount;
  }
  if (table.keyColumnCount == 0) return;
  kernel::CopyToField(
      table.keyName,
      kernel::Format("%s%s", View(table.tableName).substr(0, kKeyNameStem), keySuffix));
}

/// Returns the number of tables.
size_t NameAfterFromClause(Pool pool, DbiContext& source, const std::string& sql, DPTABLE& table) {
  const kernel::ScopedValue statement(source.parameter1, {.text = sql.c_str()});
  DBI_PARSEFROM(&source);
  KxList* list = source.result.list;
  const kernel::ScopeExit freeList([&] { KxList::DestroyWithItems(list); });
  // A FROM clause that cannot be parsed is no failure of the pipeline. The table then stays
  // without a name, and the count of 0 keeps the caller from asking for a key.
  ClearError(source);

  const auto tables = Items<DbiFromTable>(list);
  if (tables.empty()) return 0;
  std::string names;
  // Two tables a and b give the name "a/b", once the last slash is dropped. The owner is that of
  // the last table alone.
  for (const DbiFromTable* from : tables) names.append(from->name).append(1, '/');
  names.pop_back();
  table.tableName = NewText(pool, names);
  table.owner = NewTextUnlessEmpty(pool, tables.back()->owner);
  return tables.size();
}

// Keeps a plain column's name, and a computed column's if the source accepts it as an identifier.
// Otherwise the name comes from the position, which starts at 1: the third column becomes
// "compute_0003".
std::string DescribedName(DbiContext& source, const DbiColumnBlock& block, size_t number) {
  const std::string_view name = View(block.name);
  if (!name.empty() && (!block.computed || IsIdentifier(source, name))) return std::string(name);
  return kernel::Format("compute_%4.4d", number);
}

DPTABLE* TableFromDescribe(DPINFO& pipe, DbiContext& source, const std::string& sql) {
  const auto blocks = Items<DbiColumnBlock>(source.columnList);
  if (blocks.size() > kDpMaxColumns) {
    FailTooManyColumns(pipe, blocks.size(), kDpStateNone);
    return nullptr;
  }
  const Pool pool = PoolOf(pipe);
  DPTABLE* table = NewTable(pool, blocks.size());
  const size_t tableCount = NameAfterFromClause(pool, source, sql, *table);
  KxList* types = TypeListOf(source);
  for (size_t i = 0; i < blocks.size(); ++i) {
    DpColumn& column = table->columns[i];
    column.name = NewText(pool, DescribedName(source, *blocks[i], i + 1));
    column.tableName = NewTextUnlessEmpty(pool, kernel::FieldText(blocks[i]->tableName));
    // The described length is one more than the column's: 21 gives a length of 20 and a size of
    // 21, unless TakeType finds a precision.
    column.length = blocks[i]->length - 1;
    TakeType(pipe, column, *blocks[i], types, true);
  }
  // With several tables, tableName is a joined list that no catalog request could look up, and one
  // table's key need not be unique in the joined rows.
  if (tableCount == 1) MarkUniqueKey(source, *table, blocks.size(), "_x");
  return table;
}

DPTABLE* DescribeAsTable(DPINFO& pipe, std::string_view select, const DpArgList* arguments) {
  DbiContext& source = *pipe.source;
  const std::optional<std::string> sql = RetrievalSql(source, select);
  // A missing statement is treated as a source error, which returns below before *sql is read.
  const Described outcome =
      sql ? DescribeRetrieval(source, *sql, arguments) : Described::SourceError;
  if (outcome == Described::InvalidArguments) {
    Fail(pipe, kDpInvalidArguments, kDpStatePipeline,
         kernel::Format(TextOf(Text::InvalidArguments), select));
    return nullptr;
  }
  // Set up before the next return, so the described columns are released after a source error as
  // well as after the table has copied what it needs from them.
  const kernel::ScopeExit freeColumns([&] { DBI_CLEANUPCOLUMNLIST(&source); });
  if (outcome == Described::SourceError) {
    FailWith(pipe, kDpStateSource, source);
    return nullptr;
  }
  DPTABLE* table = TableFromDescribe(pipe, source, *sql);
  if (table) table->retrieveStatement = NewText(PoolOf(pipe), select);
  return table;
}

/// `named` holds the parts of the name that the table was asked for by.
DPTABLE* TableFromBlock(DPINFO& pipe, const DbiTableBlock& found, DPTABLE& named) {
  const Pool pool = PoolOf(pipe);
  const auto blocks = Items<DbiColumnBlock>(found.columns);
  if (blocks.size() > kDpMaxColumns) FailTooManyColumns(pipe, blocks.size(), kDpStatePipeline);
  // Unlike TableFromDescribe, too many columns give an empty table here, not null; the error is in
  // the pipeline's result.
  if (blocks.empty() || pipe.result != kDpSuccess) return NewTable(pool, 0);

  DPTABLE* table = NewTable(pool, blocks.size());
  table->nameFlags = named.nameFlags;
  // The name parts change owner. Left in `named`, they would be shared with a table that the
  // caller destroys on return.
  table->givenName = std::exchange(named.givenName, nullptr);
  table->qualifier = std::exchange(named.qualifier, nullptr);
  table->tableName = NewText(pool, kernel::FieldText(found.name));
  table->owner = CopyOrNull(pool, found.owner);
  KxList* types = TypeListOf(*pipe.destination);
  for (size_t i = 0; i < blocks.size(); ++i) {
    DpColumn& column = table->columns[i];
    column.name = CopyOrNull(pool, blocks[i]->name);
    column.length = blocks[i]->length;
    TakeType(pipe, column, *blocks[i], types, false);
    if (!column.initialValue) column.initialValue = DP_SETDEFAULTTEXT(&pipe, blocks[i]->dataType);
    // Must follow TakeType, which sets the size and may change the data type. A text column of
    // length 20 ends with size 21, the same relation that a described column has.
    if (IsTextType(column.dataType)) ++column.size;
  }
  MakeDefaults(pipe, *table, pipe.sourceTable);
  // The key is matched last, when the columns have their names, and within as many columns as the
  // source table has.
  DP_GETKEYDEF(&pipe, pipe.destination, table, pipe.sourceTable);
  return table;
}

DPTABLE* ReadExistingTable(DPINFO& pipe, const std::string& name) {
  DbiContext& destination = *pipe.destination;
  DPTABLE* named = NewTable(PoolOf(pipe), 0);
  const kernel::ScopeExit freeNamed([&] { DP_DESTROYDPTABLE(&pipe, named); });
  DP_PARSETNAME(&pipe, named, &destination, name.c_str(), DelimiterOf(destination));

  KxList* answer = LoadTable(destination, *named);
  const kernel::ScopeExit freeAnswer([&] { DBI_DELETEDIR(destination.storage, answer); });
  auto* found = FirstOf<DbiTableBlock>(answer);
  // An unknown table, or one whose columns cannot be loaded, gives a table without columns, not
  // null. Otherwise `found` points into `answer`, which is released after the new table is built.
  if (!found || !LoadColumns(destination, *found)) return NewTable(PoolOf(pipe), 0);
  return TableFromBlock(pipe, *found, *named);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

DPTABLE* DP_GENSQLDATA(DPINFO* pipe, const char* select, const DpArgList* arguments) {
  return Export(pipe, [&]() -> DPTABLE* {
    if (!StartWith(*pipe, pipe->source)) return nullptr;
    return DescribeAsTable(*pipe, kernel::TrimLeft(View(select), kSqlSpace), arguments);
  });
}

DPTABLE* DP_GETTBLDEF(DPINFO* pipe, const char* name) {
  return Export(pipe, [&]() -> DPTABLE* {
    if (!StartWith(*pipe, pipe->destination)) return nullptr;
    return ReadExistingTable(*pipe, std::string(kernel::TrimLeft(View(name), " ")));
  });
}

// Limits the key to the first columns of `table`, as many as `source` has, or all without a
// source. With 5 source columns, a key that includes the sixth is dropped whole. Returns 0 in
// every case, so the outcome is to be read from the table.
int16_t DP_GETKEYDEF(DPINFO* pipe, DbiContext* context, DPTABLE* table, const DPTABLE* source) {
  if (!context || !table) return 0;
  Export(pipe,
         [&] { MarkUniqueKey(*context, *table, ColumnsOf(source ? *source : *table).size(), ""); });
  return 0;
}
