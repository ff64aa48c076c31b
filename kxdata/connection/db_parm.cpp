// The exports that read and change a connection's DBParm text.

#include "driver_kit/db_parm.h"

#include <string>

#include "driver_kit/sql_text.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

void FreeParmEntry(DbiParmEntry* entry) {
  kxcore::Free(entry->key);
  kxcore::Free(entry->text);
  kxcore::Free(entry);
}

/// The position of the comma that ends the item at `position`, or the end of the text.
size_t ItemEnd(std::string_view text, size_t position) {
  while (position < text.size() && text[position] != ',') {
    position = text[position] == '\'' ? SkipQuoted(text, position) : position + 1;
  }
  return position;
}

std::string WithSetting(std::string text, std::string_view key, std::string_view value) {
  const std::string prefix = std::string(key) + '=';
  for (size_t item = 0; item < text.size(); item = ItemEnd(text, item) + 1) {
    if (!kernel::StartsWithIgnoringCase(std::string_view(text).substr(item), prefix)) continue;
    const size_t start = item + prefix.size();
    return text.replace(start, ItemEnd(text, start) - start, value);
  }
  if (!text.empty()) text += ',';
  return text.append(prefix).append(value);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

KxList* DBI_PARSEPARMS(DbiContext* context) {
  return Export(context, [&]() -> KxList* {
    context->result = {};
    const std::string_view text = kernel::TrimLeft(kernel::View(context->dbParm), kSqlSpace);
    if (text.empty()) return nullptr;

    const Pool pool = PoolOf(*context);
    KxList* entries = KxList::Create(pool);
    for (const DbParmSetting& setting : ParseDbParm(text)) {
      AppendNew<DbiParmEntry>(pool, *entries) = {
          .key = NewText(pool, setting.key),
          .text = setting.text ? NewText(pool, *setting.text) : nullptr,
          .number = setting.number};
    }
    return context->result.list = entries;
  });
}

DbiParmEntry* DBI_GETPARM(DbiContext* context) {
  return Export(context, [&] {
    const auto entries = Items<DbiParmEntry>(context->parameter3.list);
    const auto found = std::ranges::find_if(entries, [&](const DbiParmEntry* entry) {
      return kernel::EqualsIgnoringCase(entry->key, kernel::View(context->parameter4.text));
    });
    DbiParmEntry* entry = found == entries.end() ? nullptr : *found;
    context->result.pointer = entry;
    return entry;
  });
}

void DBI_FREEPARMLIST(DbiContext* context) {
  if (context) FreeList(std::exchange(context->parameter3.list, nullptr), FreeParmEntry);
}

const char* DBI_REPLACEDBPARM(DbiContext* context, const char* key, const char* value) {
  return Export(context, [&] {
    const std::string text = WithSetting(std::string(kernel::View(context->dbParm)),
                                         kernel::View(key), kernel::View(value));
    Reset(context->dbParm, NewText(PoolOf(*context), text));
    return context->dbParm;
  });
}

uint32_t DBI_NEWDBPARM(DbiContext* context, const char* dbParm) {
  return Export(context, [&] {
    Reset(context->dbParm, CopyOrNull(PoolOf(*context), dbParm));
    KxList* entries = DBI_PARSEPARMS(context);
    if (entries && entries->Count() > 0) {
      Relay(context, DbiRequest::ApplyDbParm, With(&DbiContext::parameter3, {.list = entries}));
    }
    FreeList(entries, FreeParmEntry);
    return DBI_SQLCACHESETSELECTCACHESIZE(context);
  });
}
