#pragma once

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// Makes the table's given name and its columns' written names what the statements need.
void DpPrepareNames(DPINFO& pipe, DbiContext& destination, DPTABLE& table);

/// The driver's list of the one table, or null.
KxList* LoadTable(DbiContext& context, const DPTABLE& table);

}  // namespace kxdata
