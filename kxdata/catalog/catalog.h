// The display formats, validation rules and edit styles that a connection loads from its database.
#pragma once

#include <string_view>

#include "kxdata/records.h"

namespace kxdata {

/// One of the three: how it is asked for, and where a connection keeps it.
struct Catalog {
  DbiRequest request;
  KxHash* DbiContext::*hash;
};

inline constexpr Catalog kValidationRules = {DbiRequest::ValidationHash,
                                             &DbiContext::validationHash};
inline constexpr Catalog kDisplayFormats = {DbiRequest::FormatHash, &DbiContext::formatHash};
inline constexpr Catalog kEditStyles = {DbiRequest::EditStyleHash, &DbiContext::editStyleHash};
inline constexpr Catalog kCatalogs[] = {kValidationRules, kDisplayFormats, kEditStyles};

inline bool UsesCatalog(const DbiContext& context) {
  return !(context.connectBits & kDbiNoCatalog);
}

/// Loads the hash unless the connection has it. False on an error.
bool LoadCatalog(DbiContext& context, const Catalog& catalog);

/// Frees the hash, so that it is loaded again when next needed.
void ForgetCatalog(DbiContext& context, const Catalog& catalog);

/// The first entry of that name in the loaded hash, or null.
const DbiCatalogEntry* FindCatalogEntry(const DbiContext& context, const Catalog& catalog,
                                        std::string_view name);

}  // namespace kxdata
