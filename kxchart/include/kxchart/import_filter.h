/* What an import filter implements.
 *
 * The filter for files with the extension EXT, of at most three letters and digits, is the module
 * "kxiEXT40". It exports the four functions below.
 */
#pragma once

#include "kxchart/transfer.h"

typedef struct ImportContext ImportContext;

/** 0 for success, -1 for "no more", else a BgrImportError. */
typedef int32_t ImportOperation(ImportContext* context);

typedef struct ImportReader {
  ImportOperation* nextRow;
  ImportOperation* getItem; /**< Puts the next item of the row into the context. */
  ImportOperation* begin;   /**< Moves to the first row. When it fails, `end` is still called. */
  ImportOperation* end;
} ImportReader;

struct ImportContext {
  StorageManager storage;
  PoolId pool;
  const char* source;
  int16_t sourceKind;
  int32_t firstRow;
  int32_t lastRow; /**< INT32_MAX for "up to the end". */
  int16_t firstTargetColumn;
  int16_t firstSourceColumn;
  int16_t lastSourceColumn;
  HWND ownerWindow;
  ImportReader builtIn; /**< Reads tab-separated text from `cursor`; a filter may delegate to it. */
  ImportReader active;
  char* item; /**< A block of the pool, which the import frees; or null. */
  const char* cursor;
  void* readerData; /**< For the active reader's own use; null at first. */
  HINSTANCE filter;
};

KX_BEGIN_EXPORTS

int32_t import_next_row(ImportContext* context);
int32_t import_get_item(ImportContext* context);
int32_t import_begin(ImportContext* context);
int32_t import_end(ImportContext* context);

KX_END_EXPORTS
