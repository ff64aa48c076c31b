// Describes the destination table to its driver, which writes the statements that make it.

#include "kxdata/pipeline/ddl.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "kernel/scope.h"

namespace kxdata {
namespace {

/// A list of one block for the destination table, with an empty column list. Null when the block
/// cannot hold the name, since a cut name would be that of another table.
KxList* NewTableList(const DPINFO& pipe, size_t columnCount) {
  const DPTABLE& table = *pipe.destinationTable;
  const std::string_view name = View(table.tableName);
  if (name.empty() || name.size() >= kDbiNameSize) return nullptr;

  const Pool pool = PoolOf(pipe);
  KxList* blocks = KxList::Create(pool);
  auto& block = AppendNew<DbiTableBlock>(pool, *blocks);
  kernel::CopyToField(block.name, name);
  block.owner = CopyOrNull(pool, table.owner);
  block.columnCount = static_cast<int16_t>(columnCount);
  block.columns = KxList::Create(pool);
  return blocks;
}

KxList* NewCreateBlocks(const DPINFO& pipe) {
  const auto columns = ColumnsOf(*pipe.destinationTable);
  KxList* blocks = NewTableList(pipe, columns.size());
  if (!blocks) return nullptr;
  for (const DpColumn& column : columns) {
    AppendNew<DbiColumnBlock>(PoolOf(pipe), *FirstOf<DbiTableBlock>(blocks)->columns) = {
        .name = NewText(PoolOf(pipe), View(column.name)),
        .length = column.length,
        .dbmsType = column.dbmsType,
        .dataType = column.dataType,
        .scale = column.scale,
        .nullRule = column.nullRule,
        .lengthGiven = static_cast<int16_t>(column.flags & kDpLengthGiven ? kDbiTrue : 0)};
  }
  return blocks;
}

/// The table block has only the key's columns, in the key's order.
KxList* NewKeyBlocks(const DPINFO& pipe) {
  std::vector<const DpColumn*> keys;
  for (const DpColumn& column : ColumnsOf(*pipe.destinationTable)) {
    if (IsKey(column)) keys.push_back(&column);
  }
  if (pipe.destinationTable->keyName[0] == '\0' || keys.empty() ||
      keys.size() > kDbiMaxKeyColumns) {
    return nullptr;
  }
  std::ranges::stable_sort(keys, {}, &DpColumn::keySequence);

  KxList* blocks = NewTableList(pipe, keys.size());
  if (!blocks) return nullptr;
  for (const DpColumn* key : keys) {
    AppendNew<DbiColumnBlock>(PoolOf(pipe), *FirstOf<DbiTableBlock>(blocks)->columns).name =
        NewText(PoolOf(pipe), View(key->name));
  }
  return blocks;
}

template <typename Key>
void DescribeKey(const DPINFO& pipe, DbiTableBlock& table, Key& key) {
  kernel::CopyToField(key.name, kernel::FieldText(pipe.destinationTable->keyName));
  kernel::CopyToField(key.owner, View(table.owner));
  key.columnCount = table.columnCount;
  key.table = &table;
}

template <typename Build>
KxList* BuildBlocks(DPINFO* pipe, Build build) {
  return Export(pipe, [&] { return pipe->destinationTable ? build(*pipe) : nullptr; });
}

intptr_t BuildSyntax(DPINFO* pipe, DbiRequest request, KxList* blocks, HWND window,
                     int16_t ddlValue) {
  if (!pipe || !pipe->destination) return 0;
  return Export(pipe, [&] {
    return RequestDdl(*pipe, *pipe->destination, request, blocks, window, ddlValue);
  });
}

}  // namespace

intptr_t RequestDdl(const DPINFO& pipe, DbiContext& destination, DbiRequest request, KxList* blocks,
                    HWND window, int16_t ddlValue) {
  destination.ownerParameter = pipe.destinationTable ? pipe.destinationTable->owner : nullptr;
  const kernel::ScopeExit clearOwner([&] { destination.ownerParameter = nullptr; });
  destination.parameter2.window = window;
  destination.parameter6.number = ddlValue;
  if (request == DbiRequest::CreatePrimaryKeySyntax) {
    const auto* table = FirstOf<DbiTableBlock>(blocks);
    return table ? DBI_CREATENOLOGPKEYSYNTAX(&destination, table->primaryKey) : 0;
  }
  const StateBitScope unlogged(destination, kDbiUnloggedDdl);
  destination.parameter3.list = blocks;
  return Ask(destination, request).number;
}

}  // namespace kxdata

using namespace kxdata;

KxList* DP_BUILDCREATEBLKS(DPINFO* pipe) { return BuildBlocks(pipe, NewCreateBlocks); }

KxList* DP_BUILDNDXBLKS(DPINFO* pipe) {
  return BuildBlocks(pipe, [](const DPINFO& info) {
    KxList* blocks = NewKeyBlocks(info);
    if (auto* table = FirstOf<DbiTableBlock>(blocks)) {
      table->indexes = KxList::Create(PoolOf(info));
      auto& index = AppendNew<DbiIndexBlock>(PoolOf(info), *table->indexes);
      DescribeKey(info, *table, index);
      index.ascending = index.unique = 1;
    }
    return blocks;
  });
}

KxList* DP_BUILDPRIMARYKEYBLKS(DPINFO* pipe) {
  return BuildBlocks(pipe, [](const DPINFO& info) {
    KxList* blocks = NewKeyBlocks(info);
    if (auto* table = FirstOf<DbiTableBlock>(blocks)) {
      DbiPrimaryKeyBlock& key = *(table->primaryKey = PoolOf(info).New<DbiPrimaryKeyBlock>());
      DescribeKey(info, *table, key);
      std::iota(key.columns, key.columns + key.columnCount, 1);
    }
    return blocks;
  });
}

void DP_DESTROYCREATEBLKS(DPINFO* /*pipe*/, KxList* blocks) { FreeList(blocks, FreeTable); }

intptr_t DP_BUILDCREATESYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue) {
  return BuildSyntax(pipe, DbiRequest::CreateTableSyntax, blocks, window, ddlValue);
}

intptr_t DP_BUILDDROPSYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue) {
  return BuildSyntax(pipe, DbiRequest::DropTableSyntax, blocks, window, ddlValue);
}

intptr_t DP_BUILDNDXSYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue) {
  return BuildSyntax(pipe, DbiRequest::CreateIndexSyntax, blocks, window, ddlValue);
}

intptr_t DP_BUILDPRIMARYKEYSYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue) {
  return BuildSyntax(pipe, DbiRequest::CreatePrimaryKeySyntax, blocks, window, ddlValue);
}

int16_t DP_APPLYDDLSYNTAX(DbiContext* context, int16_t /*unused*/) {
  return Export(context, [&] {
    return std::ranges::all_of(Items<DbiSyntaxEntry>(context->syntaxList), [&](auto* statement) {
      DBI_STEP(context, statement->text);
      return !Failed(*context);
    });
  });
}

void DP_DESTROYSYNTAX(DbiContext* context) { DBI_DELETESYNTAXLIST(context); }

DpKeyKind DP_CHECKKEYTYPE(DbiContext* context) {
  return Export(context, [&] {
    const bool primary = Confirms(*context, DbiRequest::SupportsPrimaryKeys) &&
                         !Confirms(*context, DbiRequest::PrefersUniqueIndex) &&
                         !Confirms(*context, DbiRequest::RequiresUniqueIndex);
    return primary ? kDpPrimaryKey : kDpUniqueIndex;
  });
}
