#pragma once

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// Asks the destination's driver for the statements of a DDL request about a list of DbiTableBlock.
/// Returns its answer.
intptr_t RequestDdl(const DPINFO& pipe, DbiContext& destination, DbiRequest request, KxList* blocks,
                    HWND window, int16_t ddlValue);

}  // namespace kxdata
