// Lists of tables, and a table's columns, indexes and keys.

#include "kxdata/catalog/tables.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kxdata/catalog/table_cache.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

KxList* LoadTableList(DbiContext& context, TableList which, KxList* previous) {
  if (KxList* cached = TableCacheRead(context, which)) {
    FreeList(previous, FreeTable);
    ClearError(context);
    return context.result.list = cached;
  }
  context.parameter1 = {};
  if (which == TableList::System) context.parameter3.list = previous;
  KxList* tables = AskOrZero(context, which == TableList::User ? DbiRequest::UserTables
                                                               : DbiRequest::SystemTables)
                       .list;
  if (Succeeded(context)) TableCacheWrite(context, which, tables);
  return tables;
}

DbiValue AskAboutTable(DbiContext& context, DbiRequest request, DbiTableBlock& table) {
  context.ownerParameter = table.owner;
  context.parameter1.pointer = context.parameter3.pointer = &table;
  context.parameter2.number = 1;
  return AskOrZero(context, request);
}

DbiPrimaryKeyBlock* PrimaryKeyFrom(Pool pool, const DbiIndexBlock& index) {
  auto* key = pool.New<DbiPrimaryKeyBlock>();
  kernel::CopyToField(key->name, kernel::FieldText(index.name));
  kernel::CopyToField(key->owner, kernel::FieldText(index.owner));
  key->columnCount = index.columnCount;
  std::ranges::copy(index.columns, key->columns);
  key->table = index.table;
  return key;
}

/// False on an error.
bool LoadIndexes(DbiContext& context, DbiTableBlock& table, bool& primaryKeyKnown) {
  context.parameter6 = {};
  KxList* indexes = AskAboutTable(context, DbiRequest::TableIndexes, table).list;
  if (!Succeeded(context)) return false;
  KxList::DestroyWithItems(std::exchange(table.indexes, indexes));
  primaryKeyKnown = context.parameter6.number != 0;

  bool anyUnique = false;
  for (DbiIndexBlock* index : Items<DbiIndexBlock>(indexes)) {
    ++table.indexCount;
    context.parameter1.pointer = &table;
    context.parameter3.pointer = index;
    Send(context, DbiRequest::IndexColumns);
    if (!Succeeded(context)) return false;
    if (index->primary == kDbiPrimaryMark) {
      Reset(table.primaryKey, PrimaryKeyFrom(PoolOf(context), *index));
      primaryKeyKnown = true;
    }
    anyUnique = anyUnique || index->unique;
  }
  if (!anyUnique && AskAboutTable(context, DbiRequest::HasOwnPrimaryKey, table).number != 0) {
    table.flags |= kDbiTableOwnPrimaryKey;
  }
  return true;
}

/// A DBMS that cannot tell its keys is no failure.
void LoadKeys(DbiContext& context, DbiTableBlock& table, bool primaryKeyKnown) {
  context.parameter4.list = table.columns;
  if (!primaryKeyKnown) {
    const DbiValue key = AskAboutTable(context, DbiRequest::PrimaryKey, table);
    Reset(table.primaryKey, static_cast<DbiPrimaryKeyBlock*>(key.pointer));
  }
  KxList* foreignKeys = AskAboutTable(context, DbiRequest::ForeignKeys, table).list;
  KxList::DestroyWithItems(std::exchange(table.foreignKeys, foreignKeys));
  ClearError(context);
}

}  // namespace

bool LoadColumns(DbiContext& context, DbiTableBlock& table) {
  KxList* columns = AskAboutTable(context, DbiRequest::TableColumns, table).list;
  if (!Succeeded(context)) return false;
  FreeList(std::exchange(table.columns, columns), FreeColumn);
  return true;
}

}  // namespace kxdata

using namespace kxdata;

KxList* DBI_DATABASELOAD(DbiContext* context) {
  return Export(context, [&] { return LoadTableList(*context, TableList::User, nullptr); });
}

KxList* DBI_SYSTEMDATABASELOAD(DbiContext* context, KxList* previous) {
  return Export(context, [&] { return LoadTableList(*context, TableList::System, previous); });
}

KxList* DBI_TABLELOAD(DbiContext* context) {
  return Export(context, [&] { return AskOrZero(*context, DbiRequest::OneTable).list; });
}

int16_t DBI_TABLEEXPLODE(DbiContext* context, DbiTableBlock* table, int16_t withKeys) {
  return Export(context, [&] {
    if (!table || !LoadColumns(*context, *table)) return false;
    if (table->flags & kDbiTableWithoutKeys) return true;
    bool primaryKeyKnown = false;
    if (!LoadIndexes(*context, *table, primaryKeyKnown)) return false;
    if (withKeys) LoadKeys(*context, *table, primaryKeyKnown);
    return table->indexes != nullptr;
  });
}

KxList* DBI_PRIMARYKEYREFERENCES(DbiContext* context, const char* name, const char* owner,
                                 void* record) {
  return Export(context, [&] {
    context->parameter1.text = name;
    context->ownerParameter = owner;
    context->parameter3.pointer = record;
    return AskOrZero(*context, DbiRequest::PrimaryKeyReferences).list;
  });
}

int16_t DBI_DELETEDIR(StorageManager /*storage*/, KxList* tables) {
  if (!tables) return 0;
  FreeList(tables, FreeTable);
  return 1;
}
