// Carries extended attributes from the source's catalog to that of a new table.
#pragma once

#include <string_view>

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// Gives `table` and its columns the attributes of the retrieval. False when that cannot be
/// described or has another number of columns.
bool CopyAttributes(Pool pool, DbiContext& source, std::string_view select,
                    const DpArgList* arguments, DbiTableBlock& table);

/// Appends to the destination's syntax list the rows of the formats, rules and edit styles that the
/// table's columns name, where its catalog lacks them. False on an error of the destination.
bool AppendCatalogRows(DbiContext& source, DbiContext& destination, const DbiTableBlock& table);

}  // namespace kxdata
