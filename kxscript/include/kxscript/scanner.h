// KXSCRIPT's source scanner, which finds the blocks of an object's source without compiling them.
// Compiles as C and as C++.
#pragma once

#include <stdint.h>

#include "kernel/types.h"
#include "kxcore/types.h"
#include "kxscript/source.h"

typedef struct ScanBlock {
  uint16_t kind;        ///< A SourceBlockKind.
  uint16_t first_line;  ///< Lines count from 1.
  uint16_t last_line;
} ScanBlock;

/// The caller reads `blocks` and `block_count`, and changes nothing.
typedef struct ScanContext {
  DebugRecord* debug;
  void* parser;
  StorageManager storage;
  ScanBlock* blocks;  ///< Null until the first block is found; valid until the next scan.
  uint16_t block_count;
  uint16_t block_step;
  uint16_t block_capacity;
} ScanContext;

KX_BEGIN_EXPORTS

/// Makes a scanner, which lives as long as `storage`. `debug` may be null. Returns null when memory
/// is short or the dump that debug option 72 asks for, "scandump", cannot be written.
ScanContext* SCN_INIT(DebugRecord* debug, StorageManager storage);

/// Scans a text of fewer than 65535 lines. Returns 1 when all of it consists of blocks, else 0. The
/// blocks that were complete by then are in the context either way.
int16_t SCN_SOURCE(ScanContext* context, ReadCharacter read);

KX_END_EXPORTS
