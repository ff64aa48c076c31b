// The handler of an embedded object.
#include "ole/runtime.h"
#include "platform/os/ole/object/cached_object.h"

namespace ole {
namespace {

/// Keeps the object's storage in memory, so that the container is free to move its own, and starts
/// the server from there.
class Handler final : public CachedObject, public IOleInPlaceObject {
 public:
  explicit Handler(const CLSID& id) { SetUserClass(id); }

  HRESULT QueryInterface(IID id, IUnknown** result) override {
    const bool inPlace = id == IOleInPlaceObject::kId && Query<IOleInPlaceObject>(Server());
    return inPlace ? HandOut(static_cast<IOleInPlaceObject*>(this), result)
                   : CachedObject::QueryInterface(id, result);
  }
  uint32_t AddRef() override { return Retain(); }
  uint32_t Release() override { return Relinquish(); }

  HRESULT Run() override {
    if (IsRunning()) return S_OK;
    Ref<IUnknown> made;
    if (const HRESULT failure = CoCreateInstance(GetUserClassID(), made)) return failure;
    const Ref<IOleObject> server = Query<IOleObject>(made);
    const Ref<IPersistStorage> persist = Query<IPersistStorage>(made);
    if (!server || !persist) return E_NOINTERFACE;
    const HRESULT loaded = isNew_ ? persist->InitNew(*native_) : persist->Load(*native_);
    if (Failed(loaded)) return loaded;

    server->SetClientSite(Site().get());
    server->SetHostNames(application_, objectName_);
    Connect(server);
    return S_OK;
  }

  HRESULT SetClientSite(IOleClientSite* site) override {
    CachedObject::SetClientSite(site);
    return IsRunning() ? Server()->SetClientSite(site) : S_OK;
  }

  HRESULT SetHostNames(std::string_view application, std::string_view object) override {
    application_ = application;
    objectName_ = object;
    return IsRunning() ? Server()->SetHostNames(application, object) : S_OK;
  }

  HRESULT Close(OLECLOSE option) override {
    const Ref<IOleObject> server = Server();
    if (!server) return S_OK;
    if (option == OLECLOSE_SAVEIFDIRTY) {
      if (const HRESULT failure = TakeServerState(/*sameAsLoad=*/false)) return failure;
    }
    const HRESULT result = server->Close(option);
    Disconnect();
    return result;
  }

  HRESULT DoVerb(const VerbCall& call) override {
    const bool needsServer = call.verb != OLEIVERB_HIDE && call.verb != OLEIVERB_DISCARDUNDOSTATE;
    if (!needsServer && !IsRunning()) return S_OK;
    return WhileRunning<IOleObject>([&](IOleObject& server) { return server.DoVerb(call); });
  }

  HRESULT Update() override {
    return WhileRunning<IOleObject>([&](IOleObject& server) {
      const HRESULT result = server.Update();
      return Failed(result) ? result : RefreshPicture(server);
    });
  }

  HRESULT IsUpToDate() override { return IsRunning() ? Server()->IsUpToDate() : S_OK; }

  HRESULT SetExtent(DVASPECT aspect, SIZEL size) override {
    return IsRunning() ? Server()->SetExtent(aspect, size) : OLE_E_NOTRUNNING;
  }

  uint32_t GetMiscStatus(DVASPECT) override { return ClassMiscStatus(GetUserClassID()); }

  CLSID GetClassID() override { return GetUserClassID(); }

  HRESULT InitNew(IStorage&) override {
    isNew_ = true;
    return RunForPicture();
  }

  HRESULT Load(IStorage& storage) override {
    if (const HRESULT failure = storage.CopyTo(*native_)) return failure;
    if (const HRESULT failure = LoadPictures(*native_)) return failure;
    // Without its server the object stays blank, but can still be kept and copied.
    if (!HasPicture(DVASPECT_CONTENT)) RunForPicture();
    return S_OK;
  }

  HRESULT Save(IStorage& storage, bool sameAsLoad) override {
    if (const HRESULT failure = TakeServerState(sameAsLoad)) return failure;
    if (const HRESULT failure = SavePictures(*native_)) return failure;
    if (const HRESULT failure = native_->SetClass(GetUserClassID())) return failure;
    if (const HRESULT failure = ClearStorage(storage)) return failure;
    return native_->CopyTo(storage);
  }

  HRESULT SaveCompleted() override {
    const Ref<IPersistStorage> persist = Query<IPersistStorage>(Server());
    return persist ? persist->SaveCompleted() : S_OK;
  }

  HRESULT GetWindow(HWND& window) override {
    return InPlace([&](IOleInPlaceObject& server) { return server.GetWindow(window); });
  }
  HRESULT ContextSensitiveHelp(bool enter) override {
    return InPlace([&](IOleInPlaceObject& server) { return server.ContextSensitiveHelp(enter); });
  }
  HRESULT InPlaceDeactivate() override {
    return InPlace([](IOleInPlaceObject& server) { return server.InPlaceDeactivate(); });
  }
  HRESULT SetObjectRects(const gdi::Rect& position, const gdi::Rect& clip) override {
    return InPlace(
        [&](IOleInPlaceObject& server) { return server.SetObjectRects(position, clip); });
  }

 private:
  void OnServerDataChange() override { RefreshPicture(*Server()); }

  template <typename Call>
  HRESULT InPlace(Call call) {
    return IsRunning() ? WhileRunning<IOleInPlaceObject>(call) : OLE_E_NOTRUNNING;
  }

  HRESULT RunForPicture() {
    if (const HRESULT failure = Run()) return failure;
    RefreshPicture(*Server());
    return Close(isNew_ ? OLECLOSE_SAVEIFDIRTY : OLECLOSE_NOSAVE);
  }

  /// The server saves into a copy, so that its failure leaves the last good state.
  HRESULT TakeServerState(bool sameAsLoad) {
    const Ref<IPersistStorage> persist = Query<IPersistStorage>(Server());
    if (!persist) return S_OK;
    const Ref<IStorage> next = CreateTemporaryStorage();
    if (const HRESULT failure = native_->CopyTo(*next)) return failure;
    if (const HRESULT result = persist->Save(*next, sameAsLoad); Failed(result)) return result;
    native_ = next;
    isNew_ = false;
    return S_OK;
  }

  Ref<IStorage> native_ = CreateTemporaryStorage();
  bool isNew_ = false;  ///< The server has not yet written anything.
  std::string application_;
  std::string objectName_;
};

}  // namespace

Ref<CachedObject> NewHandler(const CLSID& id) { return New<Handler>(id); }

}  // namespace ole
