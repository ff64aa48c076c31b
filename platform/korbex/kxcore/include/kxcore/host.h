/* What a host written in C needs of KXCORE. C++ has the fuller headers beside this one. */
#pragma once

#include "kernel/types.h"
#include "kxcore/types.h"

KX_BEGIN_EXPORTS

/* A new storage manager, or null. Ending it frees every pool and block that it still has. */
StorageManager KxBeginStorageManager(void);
void KxEndStorageManager(StorageManager manager);

/* A block of zero bytes in one of the manager's pools, or null. */
void* KxAllocate(StorageManager manager, uint32_t size, PoolId pool);

/* Frees a block of any pool. Null is ignored. */
void KxFree(void* block);

/* The first and the next item of a list; null at its end. */
void* KxListFirst(KxList* list);
void* KxListNext(KxList* list);

KX_END_EXPORTS
