// The life of a connection record: binding its driver, logging in, cursors, and the end.

#include <string>
#include <utility>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kernel/module.h"
#include "kxdata/catalog/catalog.h"
#include "kxdata/catalog/table_cache.h"
#include "kxdata/connection/request.h"
#include "kxdata/string_table.h"

namespace kxdata {
namespace {

constexpr size_t kDbmsLettersInFileName = 3;

constexpr char* DbiContext::*kOwnedTexts[] = {
    &DbiContext::loginString1,   &DbiContext::loginString2,   &DbiContext::loginString3,
    &DbiContext::connectString1, &DbiContext::connectString2, &DbiContext::connectString3,
    &DbiContext::connectString4, &DbiContext::dbParm,         &DbiContext::connectionText};

std::string DriverFileName(std::string_view dbmsName) {
  return kernel::Format("KX%s040.dll", dbmsName.substr(0, kDbmsLettersInFileName));
}

/// The kernel refuses a name with separators, so the DBMS name cannot lead to another folder.
bool BindDriver(DbiContext& context, std::string_view dbmsName) {
  kernel::Library driver(DriverFileName(dbmsName));
  context.entry = driver.Find<intptr_t(DbiContext*)>(uint16_t{kDbiDriverOrdinal});
  if (!context.entry) return false;
  context.module = driver.Release();
  kernel::CopyToField(context.dbmsName, dbmsName);
  return true;
}

/// Makes a record with the login strings of `info`. A failed load is reported inside it.
DbiContext* DbiContextCreate(const DbiConnectInfo& info, uint32_t creationFlags) {
  const Pool pool{info.storage};
  auto* context = pool.New<DbiContext>();
  context->storage = info.storage;
  context->creationFlags = creationFlags;
  if (!BindDriver(*context, kernel::View(info.dbmsName))) {
    SetError(*context, kDbiInterfaceError,
             kernel::Format(TextOf(Text::DbmsNotSupported), info.dbmsName));
    context->loadState = kDbiLoadFailed;
    return context;
  }
  context->loginString1 = CopyOrNull(pool, info.loginString1);
  context->loginString2 = CopyOrNull(pool, info.loginString2);
  context->loginString3 = CopyOrNull(pool, info.loginString3);
  context->dbParm = CopyOrNull(pool, info.dbParm);
  return context;
}

/// A second record on the parent's driver that shares nothing it would have to free.
DbiContext* DbiContextClone(DbiContext& parent) {
  const Pool pool = PoolOf(parent);
  kxcore::PoolPtr<DbiContext> clone(pool.New<DbiContext>(parent));
  if (!BindDriver(*clone, parent.dbmsName)) return nullptr;

  for (const auto text : kOwnedTexts) (*clone).*text = CopyOrNull(pool, parent.*text);
  if (!clone->connectionText) clone->connectionText = NewText(pool, "");
  clone->columnList = clone->syntaxList = clone->typeList = nullptr;
  clone->formatHash = clone->validationHash = clone->editStyleHash = nullptr;
  clone->selectParameter2 = {};
  clone->statisticsText = nullptr;
  clone->sqlCache = nullptr;
  clone->driverBlock = nullptr;
  clone->cacheFileName = nullptr;
  ForgetCachedTables(*clone);
  clone->parent = &parent;
  return clone.release();
}

void StoreConnectStrings(DbiContext& context, const DbiConnectInfo& info) {
  // The caller may pass the record's own strings, so none is freed before all are copied.
  std::vector<kxcore::PoolPtr<char>> replaced;
  const auto store = [&](char*& field, const char* text) {
    if (text) replaced.emplace_back(std::exchange(field, NewText(PoolOf(context), text)));
  };
  store(context.connectString1, info.connectString1);
  store(context.connectString2, info.connectString2);
  store(context.connectString3, info.connectString3);
  store(context.connectString4, info.connectString4);
}

void SqlCacheAttach(DbiContext& context) {
  if (!context.sqlCache) context.sqlCache = DBI_SQLCACHEBEGIN(&context, 0);
  DBI_SQLCACHESETSELECTCACHESIZE(&context);
}

/// Sends a request that logs in or connects; a record that gets through has a statement cache.
bool Open(DbiContext& context, DbiRequest request) {
  Send(context, request);
  if (!Succeeded(context)) return false;
  SqlCacheAttach(context);
  return true;
}

/// A clone or a new login, as the parent's driver answers `sharesQuestion`.
DbiContext* MakeCursorRecord(DbiContext& parent, DbiRequest sharesQuestion) {
  if (!Confirms(parent, sharesQuestion)) {
    return DBI_LOGIN(parent.storage, parent.dbmsName, parent.loginString2, parent.loginString1,
                     parent.loginString3, parent.dbParm);
  }
  DbiContext* clone = DbiContextClone(parent);
  Relay(clone, DbiRequest::BindClone, With(&DbiContext::parameter3, {.pointer = &parent}));
  return clone;
}

void ConnectLike(DbiContext* cursor, const DbiContext& parent) {
  DBI_CONNECT(cursor, parent.connectString1, parent.connectString2, parent.connectString3,
              parent.connectString4);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

KX_BEGIN_EXPORTS
int16_t WEP(int16_t /*exitCode*/) { return 1; }
KX_END_EXPORTS

void DBI_LIBRARYNAME(uint32_t /*flags*/, char* buffer, const char* dbmsName) {
  if (!buffer) return;
  kernel::Guarded([&] {
    kernel::CopyToField({buffer, kDbiLibraryNameSize}, DriverFileName(kernel::View(dbmsName)));
  });
}

DbiContext* DBI_LOGIN(StorageManager storage, const char* dbmsName, const char* loginString2,
                      const char* loginString1, const char* loginString3, const char* dbParm) {
  return kernel::Guarded(nullptr, [&] {
    DbiContext* context = DbiContextCreate({.dbmsName = dbmsName,
                                            .loginString2 = loginString2,
                                            .loginString1 = loginString1,
                                            .loginString3 = loginString3,
                                            .dbParm = dbParm,
                                            .storage = storage},
                                           0);
    if (Succeeded(*context)) Open(*context, DbiRequest::Login);
    return context;
  });
}

int16_t DBI_CONNECT(DbiContext* context, const char* connectString1, const char* connectString2,
                    const char* connectString3, const char* connectString4) {
  Export(context, [&] {
    StoreConnectStrings(*context, {.connectString1 = connectString1,
                                   .connectString2 = connectString2,
                                   .connectString3 = connectString3,
                                   .connectString4 = connectString4});
    Open(*context, DbiRequest::Connect);
  });
  return 0;
}

DbiContext* DBI_DIALOGCONNECT(const DbiConnectInfo* info, uint32_t creationFlags) {
  if (!info) return nullptr;
  return kernel::Guarded(nullptr, [&] {
    DbiContext* context = DbiContextCreate(*info, creationFlags);
    if (!Succeeded(*context)) return context;
    StoreConnectStrings(*context, *info);
    context->connectBits = info->connectBits & (kDbiNoPipelineDestination | kDbiNoCatalog);
    if (creationFlags & kDbiForceNoPipelineDestination) {
      context->connectBits |= kDbiNoPipelineDestination;
    }
    context->parameter3.input = info;
    if (Open(*context, DbiRequest::ConnectFromRecord)) TableCacheSetup(*context);
    return context;
  });
}

DbiContext* DBI_DUMMYCONNECT(StorageManager storage, uint32_t creationFlags, const char* dbmsName) {
  return kernel::Guarded(nullptr, [&] {
    kxcore::PoolPtr<DbiContext> context(
        DbiContextCreate({.dbmsName = dbmsName, .storage = storage}, creationFlags));
    return context->module ? context.release() : nullptr;
  });
}

DbiContext* DBI_CURSORCONNECT(DbiContext* parent) {
  return Export(parent, [&]() -> DbiContext* {
    Send(*parent, DbiRequest::OpenCursor);
    if (!Succeeded(*parent)) return nullptr;
    DbiContext* cursor = MakeCursorRecord(*parent, DbiRequest::CursorShares);
    if (!cursor) return nullptr;

    // The notice that follows must not hide a failed connect from the caller.
    ConnectLike(cursor, *parent);
    const SavedError outcome(*cursor);
    Send(*cursor, DbiRequest::CursorConnected);
    if (outcome.code != kDbiSuccess) outcome.RestoreTo(*cursor);
    return cursor;
  });
}

DbiContext* DBI_GFCURSORCONNECT(DbiContext* parent) {
  return Export(parent, [&]() -> DbiContext* {
    if (!Confirms(*parent, DbiRequest::GridCursorAllowed)) return nullptr;
    DbiContext* cursor = MakeCursorRecord(*parent, DbiRequest::GridCursorShares);
    if (!cursor || !Succeeded(*cursor)) {
      DBI_TERMINATESQL(cursor);
      return nullptr;
    }
    ConnectLike(cursor, *parent);
    return cursor;
  });
}

int16_t DBI_DISCONNECT(DbiContext* context) {
  Export(context, [&] {
    DBI_SQLCACHEEND(context, context->sqlCache);
    TableCacheDelete(*context);
    Send(*context, DbiRequest::Disconnect);
  });
  return DBI_TERMINATESQL(context);
}

int16_t DBI_TERMINATESQL(DbiContext* context) {
  if (!context) return 0;
  if (context->module) {
    // A record that logged in but could not connect has a cache too.
    DBI_SQLCACHEEND(context, context->sqlCache);
    Relay(context, DbiRequest::Terminate);
    kernel::FreeLibrary(context->module);
  }
  for (const auto text : kOwnedTexts) kxcore::Free(context->*text);
  for (const Catalog& catalog : kCatalogs) ForgetCatalog(*context, catalog);
  KxList::DestroyWithItems(context->typeList);
  kxcore::Free(context->driverBlock);
  kxcore::Free(context);
  return 1;
}
