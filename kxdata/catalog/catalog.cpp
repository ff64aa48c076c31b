#include "kxdata/catalog/catalog.h"

#include <optional>
#include <vector>

#include "kernel/ascii.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

intptr_t RequestHash(DbiContext* context, const Catalog& catalog) {
  if (!context) return 0;
  context->result = {};
  if (UsesCatalog(*context)) return Relay(context, catalog.request);
  ClearError(*context);
  return 0;
}

void FreeHash(KxHash* hash) {
  if (!hash) return;
  for (void* entry : *hash) FreeCatalogEntry(static_cast<DbiCatalogEntry*>(entry));
  KxHash::Destroy(hash);
}

/// Runs one statement for each entry, up to the first that fails. A new style is entered into the
/// loaded hash row by row; returns whether that has begun.
bool RunEditStatements(DbiContext& context, const std::vector<DbiCatalogEntry*>& entries) {
  const bool entersRows =
      context.editStyleHash && !entries.empty() && entries.front()->action == kDbiRowAdded;
  size_t done = 0;
  for (const DbiSyntaxEntry* statement : Items<DbiSyntaxEntry>(context.syntaxList)) {
    DBI_STEP(&context, statement->text);
    if (DBI_ERRORSQL(&context)) break;
    if (entersRows && done < entries.size()) {
      DbiCatalogEntry* copy = CopyCatalogEntry(PoolOf(context), *entries[done]);
      context.editStyleHash->Insert(kernel::View(copy->name), copy);
    }
    ++done;
  }
  return entersRows && done > 0;
}

void UpdateEditStyles(DbiContext& context) {
  const auto entries = Items<DbiCatalogEntry>(context.parameter3.list);
  bool hashChanged = false;
  Send(context, DbiRequest::EditStyleSyntax);
  if (!DBI_ERRORSQL(&context)) {
    DBI_STARTTRAN(&context);
    hashChanged = RunEditStatements(context, entries);
  }
  if (!DBI_ERRORSQL(&context)) DBI_COMMIT(&context);

  std::optional<SavedError> failure;
  if (DBI_ERRORSQL(&context)) {
    failure.emplace(context);
    DBI_ROLLBACK(&context);
  }
  DBI_DELETESYNTAXLIST(&context);

  const bool databaseChanged = !failure;
  if (hashChanged != databaseChanged) {
    ForgetCatalog(context, kEditStyles);
    LoadCatalog(context, kEditStyles);
  }
  if (failure) failure->RestoreTo(context);
}

}  // namespace

bool LoadCatalog(DbiContext& context, const Catalog& catalog) {
  if (context.*catalog.hash) return true;
  RequestHash(&context, catalog);
  if (!Succeeded(context)) return false;
  context.*catalog.hash = context.result.hash;
  return true;
}

void ForgetCatalog(DbiContext& context, const Catalog& catalog) {
  FreeHash(std::exchange(context.*catalog.hash, nullptr));
}

const DbiCatalogEntry* FindCatalogEntry(const DbiContext& context, const Catalog& catalog,
                                        std::string_view name) {
  const KxHash* hash = context.*catalog.hash;
  return hash ? static_cast<const DbiCatalogEntry*>(hash->Find(name)) : nullptr;
}

}  // namespace kxdata

using namespace kxdata;

intptr_t DBI_VALIDHASH(DbiContext* context) { return RequestHash(context, kValidationRules); }
intptr_t DBI_FORMATHASH(DbiContext* context) { return RequestHash(context, kDisplayFormats); }
intptr_t DBI_EDITSTYLEHASH(DbiContext* context) { return RequestHash(context, kEditStyles); }

int16_t DBI_FREEVALIDHASH(DbiContext* context) {
  if (!context || !context->parameter3.hash) return 0;
  KxHash* hash = std::exchange(context->parameter3.hash, nullptr);
  for (const Catalog& catalog : kCatalogs) {
    if (context->*catalog.hash == hash) context->*catalog.hash = nullptr;
  }
  FreeHash(hash);
  return 1;
}

void DBI_EDITUPDATE(DbiContext* context) {
  Export(context, [&] { UpdateEditStyles(*context); });
}
