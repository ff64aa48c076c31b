#pragma once

#include "kxdata/records.h"

namespace kxdata {

/// Asks for a table's columns and stores them in its block. False on an error.
bool LoadColumns(DbiContext& context, DbiTableBlock& table);

}  // namespace kxdata
