#include "kxdata/catalog/table_cache.h"

#include <filesystem>
#include <optional>
#include <string>

#include "driver_kit/blocks.h"
#include "kernel/ascii.h"
#include "kernel/bytes.h"
#include "kernel/clock.h"
#include "kernel/file.h"
#include "kxcore/settings.h"

namespace kxdata {
namespace {

constexpr int32_t kDefaultLifetime = 1800;

// A record is its length, four numbers of the table, the sizes of its owner, text and name, those
// three with their NULs (an empty owner or text is left out), and a pad byte.
constexpr uint32_t kFixedRecordSize = 29;
constexpr uint32_t kMaxRecordSize = 2738;

uint32_t NowInSeconds() {
  return static_cast<uint32_t>((uint64_t{kernel::GetTickCount()} + 500) / 1000);
}

std::string WithNul(std::string_view text) { return std::string(text) + '\0'; }

std::string OptionalField(const char* text) {
  return kernel::View(text).empty() ? std::string() : WithNul(text);
}

/// False when the record would be too long to be read back.
bool WriteRecord(kernel::ByteWriter& out, const DbiTableBlock& table) {
  const std::string texts[] = {OptionalField(table.owner), OptionalField(table.tableText),
                               WithNul(kernel::FieldText(table.name))};
  size_t size = kFixedRecordSize;
  for (const std::string& text : texts) size += text.size();
  if (size > kMaxRecordSize) return false;

  out.Put<uint32_t>(size);
  out.Put<int32_t>(table.driverValue1);
  out.Put<int16_t>(table.driverValue2);
  out.Put<int16_t>(table.columnCount);
  out.Put<int16_t>(table.indexCount);
  out.Put<uint16_t>(table.flags & kDbiTableCachedFlags);
  for (const std::string& text : texts) out.Put<uint32_t>(text.size());
  for (const std::string& text : texts) out.PutBytes(text);
  out.Fill(1);
  return true;
}

/// Takes the NUL off a text field. False unless that is its only one, or the field is absent.
bool StripNul(std::string_view& field) {
  if (field.empty()) return true;
  if (field.find('\0') != field.size() - 1) return false;
  field.remove_suffix(1);
  return true;
}

/// False for a damaged record.
bool ReadRecord(kernel::ByteReader& in, Pool pool, DbiTableBlock& table) {
  const size_t start = in.Position();
  const auto size = in.Get<uint32_t>();
  table.driverValue1 = in.Get<int32_t>();
  table.driverValue2 = in.Get<int16_t>();
  table.columnCount = in.Get<int16_t>();
  table.indexCount = in.Get<int16_t>();
  table.flags = in.Get<uint16_t>() & kDbiTableCachedFlags;
  const auto ownerSize = in.Get<uint32_t>();
  const auto textSize = in.Get<uint32_t>();
  const auto nameSize = in.Get<uint32_t>();
  std::string_view owner = in.GetBytes(ownerSize);
  std::string_view text = in.GetBytes(textSize);
  std::string_view name = in.GetBytes(nameSize);
  in.Skip(1);

  if (!in.Ok() || size != in.Position() - start || size > kMaxRecordSize) return false;
  if (nameSize == 0 || nameSize > kDbiNameSize) return false;
  if (!StripNul(owner) || !StripNul(text) || !StripNul(name)) return false;
  table.owner = NewTextUnlessEmpty(pool, owner);
  table.tableText = NewTextUnlessEmpty(pool, text);
  kernel::CopyToField(table.name, name);
  return true;
}

bool IsFresh(DbiContext& context, TableList which) {
  const uint32_t now = NowInSeconds();
  if (context.cacheLifetime == 0 || !context.cacheFileName || context.cacheStamp > now) {
    return false;
  }
  if (now - context.cacheStamp >= static_cast<uint32_t>(context.cacheLifetime)) {
    ForgetCachedTables(context);
  }
  return context.stateBits & static_cast<uint8_t>(which);
}

bool MakeFile(DbiContext& context) {
  const auto file = kernel::CreateTempFile("dbi");
  if (file) Reset(context.cacheFileName, NewText(PoolOf(context), file->native()));
  return file.has_value();
}

/// A file that was cleared away is not made again under its name, which anyone may have taken.
bool EnsureFile(DbiContext& context) {
  std::error_code ignored;
  return is_regular_file(std::filesystem::symlink_status(context.cacheFileName, ignored)) ||
         MakeFile(context);
}

}  // namespace

void TableCacheSetup(DbiContext& context) {
  context.cacheLifetime = kxcore::GetIntSetting("database", "TableListCache", kDefaultLifetime);
  if (context.cacheLifetime != 0) MakeFile(context);
}

KxList* TableCacheRead(DbiContext& context, TableList which) {
  if (!IsFresh(context, which)) return nullptr;
  const std::optional<std::string> bytes = kernel::ReadFile(context.cacheFileName);
  if (!bytes || bytes->size() < context.cacheFileSize) return nullptr;

  const Pool pool = PoolOf(context);
  KxList* tables = KxList::Create(pool);
  for (kernel::ByteReader in(*bytes); in.Remaining() > 0;) {
    if (!ReadRecord(in, pool, AppendNew<DbiTableBlock>(pool, *tables))) {
      FreeList(tables, FreeTable);
      return nullptr;
    }
  }
  return tables;
}

void TableCacheWrite(DbiContext& context, TableList which, const KxList* tables) {
  if (context.cacheLifetime == 0 || kernel::View(context.cacheFileName).empty()) return;
  ForgetCachedTables(context);
  kernel::ByteWriter out;
  for (const DbiTableBlock* table : Items<DbiTableBlock>(tables)) {
    if (!WriteRecord(out, *table)) return;
  }

  if (!EnsureFile(context)) return;
  kernel::ReplacementFile file(context.cacheFileName);
  if (!file.Ok()) return;
  if (!file.Write(out.Bytes()) || !file.Commit()) {
    context.cacheLifetime = 0;
    return;
  }
  context.cacheStamp = NowInSeconds();
  context.cacheFileSize = out.Size();
  if (out.Size() > 0) context.stateBits |= static_cast<uint8_t>(which);
}

void TableCacheDelete(DbiContext& context) {
  if (!context.cacheFileName) return;
  std::error_code ignored;
  std::filesystem::remove(context.cacheFileName, ignored);
  Reset(context.cacheFileName);
}

}  // namespace kxdata
