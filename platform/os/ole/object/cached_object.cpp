/*
 * Stands between a container and an object's server, answering from cached pictures and the class
 * where it can and passing automation calls on to the server. Connect hands the server a
 * ServerSink, through which its notifications come back to refresh the content picture or to reach
 * the listeners; Disconnect undoes this. The pictures, one for each aspect, serve drawing, extents
 * and data transfer alike, and LoadPictures and SavePictures move them between memory and the
 * object's storage.
 */
#include "platform/os/ole/object/cached_object.h"

#include "gdi/bitmap.h"
#include "gdi/shapes.h"
#include "ole/record.h"

namespace ole {
namespace {

/// Each stream holds the extent and then the metafile.
constexpr std::pair<DVASPECT, std::string_view> kPictureStreams[] = {
    {DVASPECT_CONTENT, "\2KxContent"},
    {DVASPECT_ICON, "\2KxIcon"},
};

// Draws the picture at its natural size in screen pixels: at 96 dots per inch, an extent of 2540
// by 1270 becomes 96 by 48. Null when the bitmap cannot be made.
SharedBitmap Rasterize(const METAFILEPICT& picture) {
  const gdi::Rect frame = gdi::Rect::At({}, HimetricToPixels(nullptr, picture.extent));
  const gdi::Owned screen(gdi::CreateScreenDC());
  gdi::Owned bitmap(gdi::CreateCompatibleBitmap(screen.get(), frame.Extent()));
  if (!bitmap) return nullptr;
  const gdi::Owned dc(gdi::CreateCompatibleDC(screen.get()));
  gdi::SelectObject(dc.get(), bitmap.get());
  // A metafile need not paint its whole frame, so the background is laid first.
  gdi::FillRect(dc.get(), frame, gdi::kWhite);
  DrawPicture(dc.get(), picture, frame);
  return std::make_shared<const gdi::Owned<HBITMAP>>(std::move(bitmap));
}

}  // namespace

/// What the server holds in place of the cached object, so that the two keep no cycle.
class CachedObject::ServerSink final : public Object<IAdviseSink> {
 public:
  explicit ServerSink(CachedObject& owner) : owner_(&owner) {}

  // The server may hold the sink for longer than the connection lasts; with no owner, its
  // notifications do nothing.
  void Detach() { owner_ = nullptr; }

  void OnDataChange(const FORMATETC&, const STGMEDIUM&) override {
    // The local reference keeps the owner alive even if a listener lets go of it during the call.
    if (const Ref<CachedObject> owner = owner_) owner->OnServerDataChange();
  }

  // Takes the same path as a data change, whatever the aspect; the arguments passed on are not
  // looked at.
  void OnViewChange(DVASPECT) override { OnDataChange(PictureFormat(), {}); }

  void OnRename(const Moniker& name) override {
    const Ref<CachedObject> owner = owner_;
    if (!owner) return;
    owner->listeners_.Tell([&](IAdviseSink& sink) { sink.OnRename(name); });
  }

  void OnSave() override {
    if (const Ref<CachedObject> owner = owner_) owner->listeners_.Tell(&IAdviseSink::OnSave);
  }

  void OnClose() override {
    const Ref<CachedObject> owner = owner_;
    if (!owner) return;
    // Comes before the listeners are told, so that they find the object without its closing
    // server. It also clears `owner_` and may drop the last reference to this sink, so only the
    // local `owner` is used from here on.
    owner->Disconnect();
    owner->listeners_.Tell(&IAdviseSink::OnClose);
  }

 private:
  CachedObject* owner_;
};

CachedObject::CachedObject() = default;
// Defined where ServerSink is complete, since destroying `sink_` has to release it.
CachedObject::~CachedObject() = default;

HRESULT CachedObject::SetClientSite(IOleClientSite* site) {
  site_ = site;
  return S_OK;
}

HRESULT CachedObject::EnumVerbs(std::vector<OLEVERB>& verbs) {
  verbs = ClassVerbs(class_);
  return verbs.empty() ? OLEOBJ_E_NOVERBS : S_OK;
}

HRESULT CachedObject::GetUserType(UserClassType form, std::string& name) {
  const std::optional<std::string> registered = ClassUserType(class_, form);
  name = registered.value_or("");
  return registered ? S_OK : REGDB_E_CLASSNOTREG;
}

HRESULT CachedObject::GetExtent(DVASPECT aspect, SIZEL& size) {
  // Asked first because operator[] would add an empty picture for a missing aspect, which Formats
  // would then offer.
  if (!HasPicture(aspect)) return OLE_E_BLANK;
  size = pictures_[aspect].extent;
  return S_OK;
}

HRESULT CachedObject::Advise(IAdviseSink& sink, Connection& connection) {
  connection = listeners_.Advise(sink);
  return S_OK;
}

HRESULT CachedObject::Draw(DVASPECT aspect, HDC dc, const gdi::Rect& bounds) {
  if (!HasPicture(aspect)) return OLE_E_BLANK;
  // Needs its name: the device mapping lasts for the scope of this object, and `bounds` is read in
  // device units.
  const DeviceUnits deviceUnits(dc);
  return DrawPicture(dc, pictures_[aspect], bounds.Normalized()) ? S_OK : E_FAIL;
}

HRESULT CachedObject::SetAdvise(DVASPECT, IAdviseSink* sink) {
  viewSink_ = sink;
  return S_OK;
}

// Stores without telling the view sink or the data listeners, unlike RefreshPicture.
HRESULT CachedObject::SetPicture(DVASPECT aspect, METAFILEPICT picture) {
  pictures_[aspect] = std::move(picture);
  return S_OK;
}

HRESULT CachedObject::LockRunning(bool lock, bool lastUnlockCloses) {
  if (lock) {
    ++locks_;
  } else if (locks_ > 0 && --locks_ == 0 && lastUnlockCloses) {
    return Close(OLECLOSE_SAVEIFDIRTY);
  }
  return S_OK;
}

HRESULT CachedObject::GetTypeInfo(Ref<ITypeInfo>& info) {
  return WhileRunning<IDispatch>([&](IDispatch& server) { return server.GetTypeInfo(info); });
}

HRESULT CachedObject::GetIDOfName(std::string_view name, DISPID& member) {
  return WhileRunning<IDispatch>(
      [&](IDispatch& server) { return server.GetIDOfName(name, member); });
}

HRESULT CachedObject::Invoke(const DispatchCall& call) {
  return WhileRunning<IDispatch>([&](IDispatch& server) { return server.Invoke(call); });
}

// Withholds IDispatch unless a connected server has it. With no server the query gives null, so
// the answer can change as servers come and go.
bool CachedObject::Offers(IID id) { return id != IDispatch::kId || Query<IDispatch>(server_); }

std::vector<FORMATETC> CachedObject::Formats() {
  std::vector<FORMATETC> formats = {EmbeddedObjectFormat(), ObjectDescriptorFormat()};
  for (const auto& [aspect, picture] : pictures_) formats.push_back(PictureFormat(aspect));
  // The bitmap is drawn from the content picture on request, so it is offered only along with that
  // picture.
  if (HasPicture(DVASPECT_CONTENT)) formats.push_back(kBitmapFormat);
  return formats;
}

// Expects a format that Formats lists, because the picture branches index `pictures_` without
// checking that the aspect is there.
HRESULT CachedObject::Render(const FORMATETC& format, STGMEDIUM& medium) {
  if (format == EmbeddedObjectFormat()) {
    const Ref<IStorage> copy = CreateTemporaryStorage();
    // The medium shares the storage, so what OleSave writes next appears in it.
    medium = copy;
    return OleSave(*this, *copy, /*sameAsLoad=*/false);
  }
  if (format == ObjectDescriptorFormat()) {
    medium = DescribeObject(*this, DVASPECT_CONTENT, "").ToBlock();
  } else if (format == kBitmapFormat) {
    const SharedBitmap bitmap = Rasterize(pictures_[DVASPECT_CONTENT]);
    if (!bitmap) return E_OUTOFMEMORY;
    medium = bitmap;
  } else {
    medium = pictures_[format.aspect];
  }
  return S_OK;
}

// Expects no connection to exist, since an earlier sink would be replaced without being detached.
// `server_` and `sink_` are set before advising, as the server may notify at once.
void CachedObject::Connect(Ref<IOleObject> server) {
  server_ = std::move(server);
  sink_ = New<ServerSink>(*this);
  server_->Advise(*sink_, objectConnection_);
  if (const auto data = Query<IDataObject>(server_)) data->DAdvise(*sink_, dataConnection_);
}

void CachedObject::Disconnect() {
  // Emptying the member first makes a repeated or nested call return at once, while the local
  // reference keeps the server alive until it is unadvised.
  const Ref<IOleObject> server = std::exchange(server_, nullptr);
  if (!server) return;
  // Detached before unadvising, so that nothing the server sends meanwhile reaches this object.
  std::exchange(sink_, nullptr)->Detach();
  server->Unadvise(objectConnection_);
  if (const auto data = Query<IDataObject>(server)) data->DUnadvise(dataConnection_);
}

HRESULT CachedObject::RefreshPicture(IUnknown& source) {
  const Ref<IDataObject> data = Query<IDataObject>(&source);
  std::optional<METAFILEPICT> picture;
  if (data) picture = Fetch<METAFILEPICT>(*data, PictureFormat());
  // The cached picture stays when the source has none to give.
  if (!picture) return OLE_E_BLANK;
  // An unchanged picture notifies nobody, which spares the container a redraw.
  if (HasPicture(DVASPECT_CONTENT) && *picture == pictures_[DVASPECT_CONTENT]) return S_OK;

  // Stored before anyone is told, because a sink may draw or fetch the picture during its call.
  pictures_[DVASPECT_CONTENT] = std::move(*picture);
  if (const Ref<IAdviseSink> view = viewSink_) view->OnViewChange(DVASPECT_CONTENT);
  SendOnDataChange();
  return S_OK;
}

HRESULT CachedObject::LoadPictures(IStorage& storage) {
  for (const auto& [aspect, name] : kPictureStreams) {
    Bytes stored;
    const HRESULT result = ReadStream(storage, name, stored);
    // A missing stream only means that no picture of this aspect was saved.
    if (result == STG_E_FILENOTFOUND) continue;
    if (Failed(result)) return result;
    kernel::ByteReader in(stored);
    const SIZEL extent = GetSize(in);
    const std::string_view metafile = GetCounted(in);
    // A record is 8 bytes of extent, a 4-byte count and the metafile, so 100 bytes of metafile
    // take 112; a shorter stream than its count demands is corrupt.
    if (!in.Ok()) return STG_E_DOCFILECORRUPT;
    pictures_[aspect] = {extent, std::string(metafile)};
  }
  return S_OK;
}

HRESULT CachedObject::SavePictures(IStorage& storage) const {
  for (const auto& [aspect, name] : kPictureStreams) {
    if (!HasPicture(aspect)) continue;
    // Uses at(), since operator[] may insert and is not available in a const method.
    const METAFILEPICT& picture = pictures_.at(aspect);
    kernel::ByteWriter out;
    PutSize(out, picture.extent);
    PutCounted(out, picture.metafile);
    if (const HRESULT failure = WriteStream(storage, name, out.Bytes())) return failure;
  }
  return S_OK;
}

}  // namespace ole
