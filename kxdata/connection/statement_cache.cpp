// The cache of prepared statements, keyed by their exact text.

#include <string>

#include "driver_kit/db_parm.h"
#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "kernel/scope.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

constexpr std::string_view kSizeKey = "SQLCache";
constexpr std::string_view kStatisticsFormat =
    "%lu Cache Hits,%lu Cache Misses,%lu entries in Cache";
constexpr char kMissingEntryAssertion[] = "assertion failed! pEntry && pListkxdbi6";

Pool CachePool(const DbiContext& context) { return {context.storage, context.pool}; }

std::string_view KeyOf(const char* sql) { return kernel::TrimLeft(kernel::View(sql), kSqlSpace); }

/// Copies what a describe says of each column, without catalog attributes or buffers.
KxList* CopyDescription(Pool pool, const KxList& columns) {
  const auto flag = [](int16_t value) -> int16_t { return value & 1 ? kDbiTrue : 0; };
  KxList* copies = KxList::Create(pool);
  for (const DbiColumnBlock* column : Items<DbiColumnBlock>(&columns)) {
    AppendNew<DbiColumnBlock>(pool, *copies) = {
        .name = CopyOrNull(pool, column->name),
        .driverText1 = CopyOrNull(pool, column->driverText1),
        .length = column->length,
        .dbmsType = column->dbmsType,
        .dataType = column->dataType,
        .driverValue1 = column->driverValue1,
        .scale = column->scale,
        .number = column->number,
        .nullRule = column->nullRule,
        .computed = flag(column->computed),
        .lengthGiven = flag(column->lengthGiven),
        .driverValue2 = column->driverValue2,
        .driverValue3 = column->driverValue3,
        .precision = column->precision};
  }
  return copies;
}

void DiscardCurrent(DbiContext* context, KxList& entries) {
  DBI_SQLCACHEDISCARDENTRY(context, static_cast<SqlCacheEntry*>(entries.RemoveCurrent()), true);
}

void ReportMissingEntry(DbiContext& context) {
  const kernel::ScopedValue parameter(context.parameter3, {.text = kMissingEntryAssertion});
  const kernel::ScopedValue request(context.request, context.request);
  const kernel::ScopedValue result(context.result, context.result);
  const SavedError error(context);
  Send(context, DbiRequest::ReportMissingEntry);
  error.RestoreTo(context);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

SqlCache* DBI_SQLCACHEBEGIN(DbiContext* context, uint16_t maximum) {
  return Export(context, [&] {
    const Pool pool = CachePool(*context);
    return pool.New<SqlCache>(SqlCache{.entries = KxList::Create(pool), .maximum = maximum});
  });
}

void DBI_SQLCACHEEND(DbiContext* context, SqlCache* cache) {
  if (!context || !cache) return;
  DBI_SQLCACHEFLUSHENTRIES(context, cache);
  if (context->sqlCache == cache) context->sqlCache = nullptr;
  KxList::Destroy(cache->entries);
  kxcore::Free(cache);
}

int16_t DBI_SQLCACHEFLUSHENTRIES(DbiContext* context, SqlCache* cache) {
  while (cache && cache->entries->First()) DiscardCurrent(context, *cache->entries);
  return 0;
}

void DBI_SQLCACHEDISCARDENTRY(DbiContext* context, SqlCacheEntry* entry, int16_t freeEntry) {
  if (!entry) return;
  Relay(context, DbiRequest::DiscardStatement, With(&DbiContext::parameter2, {}),
        With(&DbiContext::parameter3, {.pointer = entry}));
  kxcore::Free(entry->text);
  FreeList(entry->description, FreeColumn);
  *entry = {};
  if (freeEntry) kxcore::Free(entry);
}

SqlCacheEntry* DBI_SQLCACHEREGISTERSQLSTATEMENT(DbiContext* context, const char* sql,
                                                void* statement) {
  return Export(context, [&] {
    const Pool pool = CachePool(*context);
    return pool.New<SqlCacheEntry>(
        SqlCacheEntry{.text = NewText(pool, KeyOf(sql)), .statement = statement});
  });
}

int16_t DBI_SQLCACHEREGISTERDESCRIBE(DbiContext* context, SqlCacheEntry* entry, KxList* columns) {
  if (!entry || !columns || columns->Count() == 0) return 0;
  return Export(context, [&] {
    KxList* description = CopyDescription(CachePool(*context), *columns);
    FreeList(std::exchange(entry->description, description), FreeColumn);
    return true;
  });
}

SqlCacheEntry* DBI_SQLCACHEREQUESTSQLSTATEMENT(DbiContext* /*context*/, SqlCache* cache,
                                               const char* sql) {
  if (!cache) return nullptr;
  const std::string_view key = KeyOf(sql);
  for (void* item = cache->entries->First(); item; item = cache->entries->Next()) {
    auto* entry = static_cast<SqlCacheEntry*>(item);
    if (kernel::View(entry->text) != key) continue;
    cache->entries->RemoveCurrent();
    ++entry->uses;
    ++cache->hits;
    return entry;
  }
  ++cache->misses;
  return nullptr;
}

KxList* DBI_SQLCACHEREQUESTDESCRIBE(DbiContext* context, SqlCacheEntry* entry) {
  if (!entry || !entry->description) return nullptr;
  return Export(context, [&] { return CopyDescription(PoolOf(*context), *entry->description); });
}

void DBI_SQLCACHEMAKESQLSTATEMENTAVAILABLE(DbiContext* context, SqlCache* cache,
                                           SqlCacheEntry* entry) {
  Export(context, [&] {
    if (!entry) return ReportMissingEntry(*context);
    if (!cache) return;
    KxList& entries = *cache->entries;
    while (entries.Count() >= cache->maximum && entries.Last()) DiscardCurrent(context, entries);
    entries.First();
    entries.InsertBeforeCurrent(entry);
  });
}

uint32_t DBI_SQLCACHESETSELECTCACHESIZE(DbiContext* context) {
  return Export(context, [&]() -> uint32_t {
    SqlCache* cache = context->sqlCache;
    if (!cache) return 0;
    if (const auto size = DbParmNumber(kernel::View(context->dbParm), kSizeKey)) {
      cache->maximum = *size;
    }
    return cache->maximum;
  });
}

const char* DBI_SQLCACHESTATISTICS(DbiContext* context, int16_t keep) {
  return Export(context, [&]() -> const char* {
    static char text[sizeof "4294967295" * 3 + kStatisticsFormat.size()];
    text[0] = '\0';
    const SqlCache* cache = context->sqlCache;
    if (cache && (cache->hits > 0 || cache->misses > 0)) {
      kernel::CopyToField(text, kernel::Format(kStatisticsFormat, cache->hits, cache->misses,
                                               cache->entries->Count()));
    }
    if (keep) context->statisticsText = text;
    return text;
  });
}
