// Adds their tables and catalog attributes to the described columns of a SELECT.

#include <algorithm>
#include <set>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/scope.h"
#include "kxdata/catalog/catalog.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

using kernel::EqualsIgnoringCase;

std::set<DbiTableBlock*> TablesOf(const KxList* columns) {
  std::set<DbiTableBlock*> tables;
  for (const DbiColumnBlock* column : Items<DbiColumnBlock>(columns)) tables.insert(column->table);
  return tables;
}

/// The first item of an answer list, which is destroyed.
template <typename Record>
Record* TakeOnlyItem(KxList* answer) {
  auto* record = FirstOf<Record>(answer);
  KxList::Destroy(answer);
  return record;
}

class AttributeLoader {
 public:
  explicit AttributeLoader(DbiContext& context)
      : context_(context), loadedTables_(TablesOf(context.columnList)) {}
  AttributeLoader(const AttributeLoader&) = delete;
  AttributeLoader& operator=(const AttributeLoader&) = delete;
  ~AttributeLoader();

  /// False on an error.
  bool Load(const char* sql);

 private:
  /// A described column with the select item that it comes from.
  struct Pair {
    DbiColumnBlock& column;
    DbiSelectColumn& item;
  };

  bool LoadTableAttributes();
  std::vector<Pair> PairColumns();
  DbiFromTable* FindTable(std::string_view qualifier, std::string_view owner) const;

  bool ResolveColumn(const Pair& pair);
  DbiColumnBlock* AskAboutColumn(const Pair& pair, const char* table, const char* owner);
  void Adopt(DbiColumnBlock& column, DbiColumnBlock* answer);

  void ResolveWholeSelect(const std::vector<Pair>& pairs);
  DbiFromTable* TableOfColumn(const Pair& pair);

  bool ForOwnUse() const { return context_.stateBits & kDbiOwnDescribe; }
  void DefaultTheOwner(std::span<char> owner) const {
    if (owner[0] == '\0') kernel::CopyToField(owner, DefaultOwner(context_));
  }

  DbiContext& context_;
  KxList* fromList_ = nullptr;
  KxList* selectList_ = nullptr;
  std::vector<DbiFromTable*> tables_;
  std::set<DbiTableBlock*> loadedTables_;
};

AttributeLoader::~AttributeLoader() {
  // A table block is freed with the columns that refer to it; the others go now.
  for (void* column : *context_.columnList) {
    loadedTables_.erase(static_cast<DbiColumnBlock*>(column)->table);
  }
  for (DbiTableBlock* table : loadedTables_) FreeTable(table);

  KxList::DestroyWithItems(fromList_);
  const kernel::ScopedValue parameter(context_.parameter3, {.list = selectList_});
  DBI_FREECOLBLKLIST(&context_);
}

bool AttributeLoader::Load(const char* sql) {
  context_.parameter1.text = sql;
  const int16_t correlated = DBI_PARSEFROM(&context_);
  fromList_ = context_.result.list;
  if (!Succeeded(context_)) return false;
  if (!fromList_) return true;
  tables_ = Items<DbiFromTable>(fromList_);
  if (!LoadTableAttributes()) return false;

  context_.parameter1.text = sql;
  context_.parameter2.number = correlated;
  context_.parameter3.list = fromList_;
  selectList_ = DBI_PARSECOLLIST(&context_);
  if (!Succeeded(context_)) return false;
  if (!FirstOf<DbiSelectColumn>(selectList_)) return true;
  for (const Catalog& catalog : kCatalogs) {
    if (!LoadCatalog(context_, catalog)) return false;
  }

  const std::vector<Pair> pairs = PairColumns();
  if (!ForOwnUse() && Confirms(context_, DbiRequest::ResolvesWholeSelect)) {
    ResolveWholeSelect(pairs);
    return true;
  }
  return std::ranges::all_of(
      pairs, [&](const Pair& pair) { return pair.item.expression || ResolveColumn(pair); });
}

bool AttributeLoader::LoadTableAttributes() {
  for (DbiFromTable* from : tables_) {
    DefaultTheOwner(from->owner);
    if (from->table) continue;
    context_.parameter1.pointer = from;
    context_.ownerParameter = from->owner;
    from->table =
        TakeOnlyItem<DbiTableBlock>(AskOrZero(context_, DbiRequest::TableAttributes).list);
    if (!from->table) return false;
    loadedTables_.insert(from->table);
  }
  return true;
}

std::vector<AttributeLoader::Pair> AttributeLoader::PairColumns() {
  const auto columns = Items<DbiColumnBlock>(context_.columnList);
  const auto items = Items<DbiSelectColumn>(selectList_);
  std::vector<Pair> pairs;
  for (size_t i = 0; i < std::min(columns.size(), items.size()); ++i) {
    DefaultTheOwner(items[i]->owner);
    pairs.push_back({*columns[i], *items[i]});
  }
  return pairs;
}

DbiFromTable* AttributeLoader::FindTable(std::string_view qualifier, std::string_view owner) const {
  const auto found = std::ranges::find_if(tables_, [&](const DbiFromTable* from) {
    return (EqualsIgnoringCase(from->name, qualifier) ||
            EqualsIgnoringCase(from->correlation, qualifier)) &&
           EqualsIgnoringCase(from->owner, owner);
  });
  return found == tables_.end() ? nullptr : *found;
}

bool AttributeLoader::ResolveColumn(const Pair& pair) {
  DbiColumnBlock* answer = nullptr;
  const DbiFromTable* source = nullptr;
  if (pair.item.qualifier[0] != '\0') {
    source = FindTable(pair.item.qualifier, pair.item.owner);
    if (!source && !tables_.empty()) source = tables_.back();
    kernel::CopyToField(pair.column.tableName, pair.item.qualifier);
    answer = AskAboutColumn(pair, pair.item.qualifier, pair.item.owner);
  } else {
    for (const DbiFromTable* from : tables_) {
      source = from;
      answer = AskAboutColumn(pair, from->name, from->owner);
      if (answer || !Succeeded(context_)) break;
    }
  }
  if (!Succeeded(context_)) return false;
  if (answer) Adopt(pair.column, answer);
  pair.column.table = source ? source->table : nullptr;
  return true;
}

DbiColumnBlock* AttributeLoader::AskAboutColumn(const Pair& pair, const char* table,
                                                const char* owner) {
  const kernel::ScopedValue name(pair.column.name, pair.item.name);
  context_.parameter1.text = table;
  context_.parameter3.pointer = &pair.column;
  context_.ownerParameter = owner;
  return TakeOnlyItem<DbiColumnBlock>(AskOrZero(context_, DbiRequest::ColumnAttributes).list);
}

/// Replaces a described column by the driver's fuller one, which is used up.
void AttributeLoader::Adopt(DbiColumnBlock& column, DbiColumnBlock* answer) {
  answer->length = column.length;
  if (!ForOwnUse()) std::swap(answer->name, column.name);
  std::swap(column, *answer);
  FreeColumn(answer);

  if (!column.displayFormat || !context_.formatHash || ForOwnUse()) return;
  const DbiCatalogEntry* format = FindCatalogEntry(context_, kDisplayFormats, column.displayFormat);
  Reset(column.displayFormat, format ? CopyOrNull(PoolOf(context_), format->text) : nullptr);
}

void AttributeLoader::ResolveWholeSelect(const std::vector<Pair>& pairs) {
  const kxcore::PoolPtr<KxHash> hash(KxHash::Create(PoolOf(context_)));
  const bool keepsCase = static_cast<int16_t>(Ask(context_, DbiRequest::KeepsNameCase).number);
  std::vector<DbiColumnRequest> requests(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& [column, item] = pairs[i];
    DbiColumnRequest* request = &requests[i];
    hash->Insert(std::to_string(reinterpret_cast<uintptr_t>(request)), request);
    if (item.expression) continue;
    kernel::CopyToField(request->name, keepsCase ? item.name : kernel::ToUpper(item.name));
    kernel::CopyToField(request->qualifier, item.qualifier);
    kernel::CopyToField(request->owner, item.owner);
    kernel::CopyToField(column.tableName, item.qualifier);
    request->column = &column;
  }

  if (UsesCatalog(context_)) {
    context_.parameter1.hash = hash.get();
    context_.parameter3.list = fromList_;
    Send(context_, DbiRequest::WholeSelectAttributes);
    ClearError(context_);
  }
  for (const Pair& pair : pairs) {
    if (pair.item.expression || tables_.empty()) continue;
    const DbiFromTable* source = TableOfColumn(pair);
    pair.column.table = (source ? source : tables_.front())->table;
  }
}

DbiFromTable* AttributeLoader::TableOfColumn(const Pair& pair) {
  if (pair.column.tableName[0] != '\0') return FindTable(pair.column.tableName, pair.item.owner);
  const kernel::ScopedValue name(pair.column.name, pair.item.name);
  for (DbiFromTable* from : tables_) {
    context_.parameter1.pointer = &pair.column;
    context_.parameter3.pointer = from;
    if (tables_.size() == 1 || Confirms(context_, DbiRequest::TableHasColumn)) {
      kernel::CopyToField(pair.column.tableName, from->name);
      return from;
    }
  }
  return nullptr;
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

KxList* DBI_DESCRIBEEXTRA(DbiContext* context, const char* sql) {
  return Export(context, [&]() -> KxList* {
    if (!context->columnList) {
      SetError(*context, kDbiInterfaceError, "Where is my column list?!");
      return nullptr;
    }
    return AttributeLoader(*context).Load(sql) ? context->columnList : nullptr;
  });
}

void DBI_CLEANUPCOLUMNLIST(DbiContext* context) {
  Export(context, [&] {
    for (DbiTableBlock* table : TablesOf(context->columnList)) FreeTable(table);
    FreeList(std::exchange(context->columnList, nullptr), FreeColumn);
  });
}
