/*
 * Turns a failed pool allocation into an exception and frees nested records from the inside out.
 * NewText does the copying for the catalog entries and syntax statements, and FreeTable relies on
 * FreeColumn for its columns. Ownership is by field: a text that a record owns has to be known to
 * the function that frees that record.
 */
#include "driver_kit/blocks.h"

#include <new>

#include "kernel/ascii.h"

namespace kxdata {

void SetError(DbiContext& context, int32_t code, std::string_view message) {
  context.errorCode = code;
  kernel::CopyToField(context.message, message);
}

void* NewBlock(Pool pool, size_t size) {
  void* block = pool.AllocateZeroed(size);
  if (!block) throw std::bad_alloc();
  return block;
}

char* NewText(Pool pool, std::string_view text) {
  char* copy = pool.CopyText(text);
  if (!copy) throw std::bad_alloc();
  return copy;
}

char* CopyOrNull(Pool pool, const char* text) { return text ? NewText(pool, text) : nullptr; }

char* NewTextUnlessEmpty(Pool pool, std::string_view text) {
  return text.empty() ? nullptr : NewText(pool, text);
}

void FreeColumn(DbiColumnBlock* column) {
  if (!column) return;
  kxcore::Free(column->name);
  kxcore::Free(column->driverText1);
  kxcore::Free(column->driverText2);
  // A text field added to kColumnAttributeTexts is freed here without further change; any other
  // owned field needs its own line.
  for (const auto text : kColumnAttributeTexts) kxcore::Free(column->*text);
  kxcore::Free(column);
}

void FreeTable(DbiTableBlock* table) {
  if (!table) return;
  FreeList(table->columns, FreeColumn);
  KxList::DestroyWithItems(table->indexes);
  KxList::DestroyWithItems(table->foreignKeys);
  kxcore::Free(table->owner);
  kxcore::Free(table->catalogText);
  kxcore::Free(table->tableText);
  kxcore::Free(table->driverBlock);
  kxcore::Free(table->primaryKey);
  kxcore::Free(table);
}

DbiCatalogEntry* CopyCatalogEntry(Pool pool, const DbiCatalogEntry& entry) {
  // This first copies the source's pointers too. Each text must then be replaced, or both entries
  // would free the same block.
  auto* copy = pool.New<DbiCatalogEntry>(entry);
  copy->name = CopyOrNull(pool, entry.name);
  copy->text = CopyOrNull(pool, entry.text);
  copy->secondText = CopyOrNull(pool, entry.secondText);
  return copy;
}

void FreeCatalogEntry(DbiCatalogEntry* entry) {
  if (!entry) return;
  kxcore::Free(entry->name);
  kxcore::Free(entry->text);
  kxcore::Free(entry->secondText);
  kxcore::Free(entry);
}

void AppendStatement(DbiContext& context, std::string_view statement) {
  const Pool pool = PoolOf(context);
  if (!context.syntaxList) context.syntaxList = KxList::Create(pool);
  // The right side of an assignment is evaluated first, so when the text cannot be allocated, no
  // entry without a text is left in the list.
  AppendNew<DbiSyntaxEntry>(pool, *context.syntaxList).text = NewText(pool, statement);
}

}  // namespace kxdata
