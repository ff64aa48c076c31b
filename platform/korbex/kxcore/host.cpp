/*
 * Forwards C calls to the C++ pools and lists. A walk keeps its position in the list itself, so
 * two walks over one list disturb each other.
 */
#include "kxcore/host.h"

#include "kxcore/list.h"
#include "kxcore/pool.h"

StorageManager KxBeginStorageManager() { return kxcore::BeginStorageManager(); }

void KxEndStorageManager(StorageManager manager) { kxcore::EndStorageManager(manager); }

void* KxAllocate(StorageManager manager, uint32_t size, PoolId pool) {
  return kxcore::Pool{manager, pool}.AllocateZeroed(size);
}

void KxFree(void* block) { kxcore::Free(block); }

void* KxListFirst(KxList* list) { return list ? list->First() : nullptr; }

void* KxListNext(KxList* list) { return list ? list->Next() : nullptr; }
