// Finding the blocks of an object's source.
#pragma once

#include "kxcore/types.h"
#include "kxscript/scanner.h"

namespace kxscript {

/// Null when the grammar is missing or its debug dump cannot be written.
ScanContext* NewScanContext(DebugRecord* debug, StorageManager storage);

struct ScanContextDeleter {
  void operator()(ScanContext* context) const;
};

/// Fills the context's blocks; false unless the whole text consists of blocks.
bool scn_parse_source(ScanContext& context, ReadCharacter read);

}  // namespace kxscript
