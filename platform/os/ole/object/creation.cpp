// The ways of making, loading and saving an object.
#include <algorithm>

#include "kernel/ascii.h"
#include "ole/record.h"
#include "ole/runtime.h"
#include "platform/os/ole/object/cached_object.h"

namespace ole {
namespace {

bool Lists(IDataObject& data, const FORMATETC& wanted) {
  return std::ranges::count(ListFormats(data), wanted.format, &FORMATETC::format) > 0;
}

/// Writes a new object into its storage and hands it out.
HRESULT Keep(const Ref<CachedObject>& made, IStorage& storage, Ref<IOleObject>& object) {
  if (const HRESULT failure = OleSave(*made, storage, /*sameAsLoad=*/true)) return failure;
  object = made;
  return S_OK;
}

}  // namespace

HRESULT OleCreate(const CLSID& id, IStorage& storage, Ref<IOleObject>& object) {
  const Ref<CachedObject> handler = NewHandler(id);
  if (const HRESULT result = handler->InitNew(storage); Failed(result)) return result;
  return Keep(handler, storage, object);
}

HRESULT OleCreateFromFile(std::string_view path, IStorage& storage, Ref<IOleObject>& object) {
  CLSID id;
  Ref<IUnknown> server;
  if (const HRESULT failure = GetClassFile(path, id)) return failure;
  if (const HRESULT failure = CoCreateInstance(id, server)) return failure;
  const Ref<IPersistFile> file = Query<IPersistFile>(server);
  const Ref<IPersistStorage> persist = Query<IPersistStorage>(server);
  if (!file || !persist) return E_NOINTERFACE;
  if (const HRESULT result = file->Load(path); Failed(result)) return result;
  if (const HRESULT failure = OleSave(*persist, storage, /*sameAsLoad=*/false)) return failure;
  return OleLoad(storage, nullptr, object);
}

HRESULT OleCreateLink(const Moniker& source, IStorage& storage, Ref<IOleObject>& object) {
  const Ref<CachedObject> link = NewLink();
  Query<IOleLink>(link)->SetSourceMoniker(&source, CLSID_NULL);
  if (const HRESULT failure = link->Update()) return failure;
  return Keep(link, storage, object);
}

HRESULT OleCreateLinkToFile(std::string_view path, IStorage& storage, Ref<IOleObject>& object) {
  return OleCreateLink(Moniker::OfFile(path), storage, object);
}

HRESULT OleCreateFromData(IDataObject& data, IOleClientSite* site, IStorage& storage,
                          Ref<IOleObject>& object) {
  const bool isObject = Lists(data, EmbeddedObjectFormat());
  STGMEDIUM medium = Ref(&storage);
  const HRESULT result =
      data.GetDataHere(isObject ? EmbeddedObjectFormat() : EmbedSourceFormat(), medium);
  return Failed(result) ? result : OleLoad(storage, site, object);
}

HRESULT OleCreateLinkFromData(IDataObject& data, IOleClientSite* site, IStorage& storage,
                              Ref<IOleObject>& object) {
  const std::optional<Moniker> source = FetchLinkSource(data);
  if (!source) return DV_E_FORMATETC;
  if (const HRESULT failure = OleCreateLink(*source, storage, object)) return failure;
  return object->SetClientSite(site);
}

HRESULT OleLoad(IStorage& storage, IOleClientSite* site, Ref<IOleObject>& object) {
  const CLSID id = ReadClass(storage);
  if (id == CLSID_NULL) return REGDB_E_CLASSNOTREG;
  const Ref<CachedObject> loaded = id == kLinkClass ? NewLink() : NewHandler(id);
  if (const HRESULT failure = loaded->Load(storage)) return failure;
  object = loaded;
  return object->SetClientSite(site);
}

HRESULT OleSave(IPersistStorage& object, IStorage& storage, bool sameAsLoad) {
  if (const HRESULT failure = storage.SetClass(object.GetClassID())) return failure;
  const HRESULT result = object.Save(storage, sameAsLoad);
  return Failed(result) ? result : S_OK;
}

HRESULT OleQueryCreateFromData(IDataObject& data) {
  return Lists(data, EmbeddedObjectFormat()) || Lists(data, EmbedSourceFormat()) ? S_OK : S_FALSE;
}

HRESULT OleQueryLinkFromData(IDataObject& data) {
  return Lists(data, LinkSourceFormat()) ? S_OK : S_FALSE;
}

HRESULT OleRun(IOleObject& object) {
  const Ref<IRunnableObject> runnable = Query<IRunnableObject>(&object);
  return runnable ? runnable->Run() : S_OK;
}

bool OleIsRunning(IOleObject& object) {
  const Ref<IRunnableObject> runnable = Query<IRunnableObject>(&object);
  return !runnable || runnable->IsRunning();
}

HRESULT OleLockRunning(IOleObject& object, bool lock, bool lastUnlockCloses) {
  const Ref<IRunnableObject> runnable = Query<IRunnableObject>(&object);
  return runnable ? runnable->LockRunning(lock, lastUnlockCloses) : S_OK;
}

OBJECTDESCRIPTOR DescribeObject(IOleObject& object, DVASPECT aspect, std::string_view source) {
  OBJECTDESCRIPTOR descriptor{object.GetUserClassID(), aspect, {}, "", std::string(source)};
  object.GetExtent(aspect, descriptor.size);
  object.GetUserType(UserClassType::Full, descriptor.fullUserTypeName);
  if (const Ref<IOleLink> link = Query<IOleLink>(&object)) {
    link->GetSourceDisplayName(descriptor.sourceOfCopy);
  }
  return descriptor;
}

HRESULT OleConvertOLESTREAMToIStorage(std::string_view ole1, IStorage& storage) {
  constexpr uint32_t kEmbeddedKind = 2;
  kernel::ByteReader in(ole1);
  in.Skip(sizeof(uint32_t));  // the version
  const auto kind = in.Get<uint32_t>();
  const std::string_view className = kernel::FieldText(GetCounted(in));
  GetCounted(in);  // the topic and the item mean something to a link only
  GetCounted(in);
  kernel::ByteWriter native;
  PutCounted(native, GetCounted(in));
  if (!in.Ok() || kind != kEmbeddedKind) return CONVERT10_E_OLESTREAM_FMT;

  const std::optional<CLSID> id = CLSIDFromProgID(className);
  if (!id) return REGDB_E_CLASSNOTREG;
  if (const HRESULT failure = storage.SetClass(*id)) return failure;
  return WriteStream(storage, kOle1NativeStream, native.Bytes());
}

}  // namespace ole
