/*
 * Resolves names made of a file and items to live objects, and keeps the process-wide list of
 * running ones. RunningEntry adds a row to that list when it is constructed and takes it out when
 * it is destroyed; lookups by path and by class search the same rows through a string key. Binding
 * starts at the file's running object, or loads the file when there is none, and then asks each
 * object reached for the next item.
 */
#include "ole/moniker.h"

#include <algorithm>
#include <filesystem>

#include "ole/record.h"
#include "ole/registry.h"
#include "ole/runtime.h"
#include "platform/os/ole/object/source_watch.h"

namespace ole {
namespace {

constexpr std::string_view kItemDelimiters = "!\\";

struct Listing {
  const RunningEntry* entry;
  std::string key;  ///< An absolute path, or a class in braces.
  IUnknown* object;
};

// Allocated once and never destroyed, so that an entry which dies during static destruction still
// finds the table.
std::vector<Listing>& RunningTable() {
  static auto& table = *new std::vector<Listing>;
  return table;
}

// Answers a new reference to the first match. Rows keep the order of their listing, so when the
// earliest object's entry goes, the next one with the same key takes its place.
Ref<IUnknown> FindRunning(const std::string& key) {
  const auto found = std::ranges::find(RunningTable(), key, &Listing::key);
  return found == RunningTable().end() ? nullptr : found->object;
}

bool IsAvailable(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) || GetRunningObject(path);
}

HRESULT LoadFile(const std::string& path, Ref<IUnknown>& object) {
  CLSID id;
  if (const HRESULT failure = GetClassFile(path, id)) return failure;
  if (const HRESULT failure = CoCreateInstance(id, object)) return failure;
  const Ref<IPersistFile> file = Query<IPersistFile>(object);
  return file ? file->Load(path) : E_NOINTERFACE;
}

}  // namespace

Moniker Moniker::OfFile(std::string_view path) {
  Moniker moniker;
  moniker.file_ = path;
  moniker.absolute_ = AbsolutePath(path);
  return moniker;
}

// Tries the whole name first and then cuts at delimiters from the end. With a.doc on disk,
// "a.doc!Sheet!R1" is tried at lengths 14, 11 and 5; the rest then gives the items "Sheet" and
// "R1", each with its "!".
std::optional<Moniker> Moniker::ParseDisplayName(std::string_view name) {
  size_t end = name.size();
  while (end != 0 && end != name.npos && !IsAvailable(name.substr(0, end))) {
    end = name.find_last_of(kItemDelimiters, end - 1);
  }
  if (end == 0 || end == name.npos) return std::nullopt;

  Moniker moniker = OfFile(name.substr(0, end));
  while (end < name.size()) {
    const size_t start = end + 1;
    // Without a further delimiter the search gives npos, which the minimum turns into the end of
    // the name. A trailing delimiter yields an item with an empty name.
    end = std::min(name.find_first_of(kItemDelimiters, start), name.size());
    moniker.items_.push_back({{name[start - 1]}, std::string(name.substr(start, end - start))});
  }
  return moniker;
}

Moniker Moniker::WithItem(std::string_view delimiter, std::string_view item) const {
  Moniker composite = *this;
  composite.items_.push_back({std::string(delimiter), std::string(item)});
  return composite;
}

std::string Moniker::GetDisplayName() const {
  std::string name = file_;
  for (const Item& item : items_) name += item.delimiter + item.name;
  return name;
}

// Falls back to the path as it was given when the absolute one leads to neither a file nor a
// running object.
std::string Moniker::Location() const { return IsAvailable(absolute_) ? absolute_ : file_; }

// Writes no count of items: Load reads pairs until the bytes run out, so nothing may follow this
// record.
Bytes Moniker::Save() const {
  kernel::ByteWriter out;
  PutCounted(out, file_);
  PutCounted(out, absolute_);
  for (const Item& item : items_) {
    PutCounted(out, item.delimiter);
    PutCounted(out, item.name);
  }
  return out.Take();
}

std::optional<Moniker> Moniker::Load(std::string_view bytes) {
  kernel::ByteReader in(bytes);
  Moniker moniker;
  moniker.file_ = GetCounted(in);
  moniker.absolute_ = GetCounted(in);
  while (in.Ok() && in.Remaining() > 0) {
    // Braces evaluate from left to right, so the delimiter is read before the name, as Save wrote
    // them.
    moniker.items_.push_back({std::string(GetCounted(in)), std::string(GetCounted(in))});
  }
  return in.Ok() ? std::optional(moniker) : std::nullopt;
}

bool Moniker::IsRunning() const { return static_cast<bool>(GetRunningObject(Location())); }

// Works on a local reference, so the caller's `object` is left alone unless every step succeeds.
HRESULT Moniker::BindToObject(Ref<IUnknown>& object) const {
  const std::string path = Location();
  Ref<IUnknown> reached = GetRunningObject(path);
  if (!reached) {
    if (const HRESULT result = LoadFile(path, reached); Failed(result)) return result;
  }
  for (const Item& item : items_) {
    // Holds the parent during the call that overwrites `reached`.
    const Ref<IOleItemContainer> container = Query<IOleItemContainer>(reached);
    if (!container || Failed(container->GetObject(item.name, reached))) return MK_E_NOOBJECT;
  }
  object = std::move(reached);
  return S_OK;
}

HRESULT GetClassFile(std::string_view path, CLSID& id) {
  const HRESULT isStorage = StgIsStorageFile(path);
  if (Failed(isStorage)) return isStorage;
  if (isStorage == S_OK) {
    Ref<IStorage> storage;
    if (const HRESULT failure = StgOpenStorage(path, kOpenShared, storage)) return failure;
    id = ReadClass(*storage);
    // A compound file without a class is treated like any other file, by its extension.
    if (id != CLSID_NULL) return S_OK;
  }
  const std::string extension = std::filesystem::path(path).extension();
  const std::optional<CLSID> registered =
      CLSIDFromProgID(RegQueryValue(HKEY_CLASSES_ROOT, extension).value_or(""));
  id = registered.value_or(CLSID_NULL);
  return registered ? S_OK : REGDB_E_CLASSNOTREG;
}

RunningEntry::RunningEntry(std::string_view path, IUnknown& object) {
  const std::string key = AbsolutePath(path);
  // Listed before the announcement, so that the lookup there finds at least this object and is
  // never null.
  RunningTable().push_back({this, key, &object});
  // Links bind to the earliest object of a file, so a second one must not draw their watches away.
  SourceWatch::Announce(key, *FindRunning(key));
}

RunningEntry::RunningEntry(const CLSID& id, IUnknown& object) {
  RunningTable().push_back({this, StringFromCLSID(id), &object});
}

RunningEntry::~RunningEntry() {
  // Matches the entry's address, not its key, so other entries for the same file or class stay.
  std::erase_if(RunningTable(), [&](const Listing& listing) { return listing.entry == this; });
}

Ref<IUnknown> GetActiveObject(const CLSID& id) { return FindRunning(StringFromCLSID(id)); }

Ref<IUnknown> GetRunningObject(std::string_view path) { return FindRunning(AbsolutePath(path)); }

}  // namespace ole
