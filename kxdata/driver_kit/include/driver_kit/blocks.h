// Making and freeing the blocks that pass between KXDATA and a driver. Whatever allocates here
// throws std::bad_alloc when it cannot; whatever frees ignores null.
#pragma once

#include <cstddef>
#include <string_view>

#include "kxcore/hash.h"
#include "kxcore/list.h"
#include "kxcore/pool.h"
#include "kxdata/records.h"

namespace kxdata {

using kxcore::Items;
using kxcore::Pool;

// The extended attributes of a column. Catalogs store them in this order.
inline constexpr char* DbiColumnBlock::*kColumnAttributeTexts[] = {
    &DbiColumnBlock::displayFormat, &DbiColumnBlock::validationRule, &DbiColumnBlock::editStyle,
    &DbiColumnBlock::initialValue,  &DbiColumnBlock::catalogText1,   &DbiColumnBlock::catalogText2,
    &DbiColumnBlock::catalogText3};
inline constexpr int16_t DbiColumnBlock::*kColumnAttributeValues[] = {
    &DbiColumnBlock::catalogValue1, &DbiColumnBlock::catalogValue2, &DbiColumnBlock::catalogValue3,
    &DbiColumnBlock::catalogValue4, &DbiColumnBlock::catalogValue5, &DbiColumnBlock::catalogValue6,
    &DbiColumnBlock::catalogValue7};

/// Where a connection's texts, records and lists live.
inline Pool PoolOf(const DbiContext& context) { return {context.storage, kxcore::kMainPool}; }

/// The character that delimits the connection's identifiers.
inline char DelimiterOf(const DbiContext& context) {
  return context.delimiter != '\0' ? context.delimiter : '"';
}

void SetError(DbiContext& context, int32_t code, std::string_view message);

inline void ClearError(DbiContext& context) {
  context.errorCode = kDbiSuccess;
  context.message[0] = '\0';
}

/// A zeroed block.
void* NewBlock(Pool pool, size_t size);

char* NewText(Pool pool, std::string_view text);

/// Null for a null text.
char* CopyOrNull(Pool pool, const char* text);

/// Null for an empty text.
char* NewTextUnlessEmpty(Pool pool, std::string_view text);

/// Frees the block of a field and puts `block` in its place.
template <typename T>
void Reset(T*& field, std::type_identity_t<T>* block = nullptr) {
  kxcore::Free(field);
  field = block;
}

/// Appends a zeroed record to a list.
template <typename Record>
Record& AppendNew(Pool pool, KxList& list) {
  kxcore::PoolPtr<Record> record(pool.New<Record>());
  list.Append(record.get());
  return *record.release();
}

/// The first item of a list; null for a null or empty list.
template <typename Record>
Record* FirstOf(const KxList* list) {
  return list && list->Count() > 0 ? static_cast<Record*>(*list->begin()) : nullptr;
}

/// Frees a list, and each of its items with `freeItem`.
template <typename Record>
void FreeList(KxList* list, void (*freeItem)(Record*)) {
  if (!list) return;
  for (void* item : *list) freeItem(static_cast<Record*>(item));
  KxList::Destroy(list);
}

/// Frees a column with its texts, but not its table or its fetch buffer.
void FreeColumn(DbiColumnBlock* column);

/// Frees a table with all that hangs from it.
void FreeTable(DbiTableBlock* table);

DbiCatalogEntry* CopyCatalogEntry(Pool pool, const DbiCatalogEntry& entry);
void FreeCatalogEntry(DbiCatalogEntry* entry);

/// Appends a statement to the connection's syntax list, which is made if there is none.
void AppendStatement(DbiContext& context, std::string_view statement);

}  // namespace kxdata
