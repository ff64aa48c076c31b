// What the handler of an embedded object and the link object have in common.
#pragma once

#include <map>

#include "ole/automation.h"
#include "ole/data_source.h"
#include "ole/in_place.h"

namespace ole {

/// Stands for an object of a server. It draws from cached pictures, keeps those fresh while it is
/// connected to the server's object, and passes that object's news on to the container.
class CachedObject : public Object<IOleObject, DataSource, IViewObject, IOleCache, IPersistStorage,
                                   IRunnableObject, IDispatch> {
 public:
  HRESULT SetClientSite(IOleClientSite* site) override;
  HRESULT EnumVerbs(std::vector<OLEVERB>& verbs) override;
  CLSID GetUserClassID() override { return class_; }
  HRESULT GetUserType(UserClassType form, std::string& name) override;
  HRESULT GetExtent(DVASPECT aspect, SIZEL& size) override;
  HRESULT Advise(IAdviseSink& sink, Connection& connection) override;
  HRESULT Unadvise(Connection connection) override { return listeners_.Unadvise(connection); }

  HRESULT Draw(DVASPECT aspect, HDC dc, const gdi::Rect& bounds) override;
  HRESULT SetAdvise(DVASPECT aspect, IAdviseSink* sink) override;
  HRESULT SetPicture(DVASPECT aspect, METAFILEPICT picture) override;

  bool IsRunning() override { return static_cast<bool>(server_); }
  HRESULT LockRunning(bool lock, bool lastUnlockCloses) override;

  // Offered while a server runs that has them. A script may hold them beyond the closing of that
  // server, which they then start again.
  HRESULT GetTypeInfo(Ref<ITypeInfo>& info) override;
  HRESULT GetIDOfName(std::string_view name, DISPID& member) override;
  HRESULT Invoke(const DispatchCall& call) override;

 protected:
  CachedObject();
  ~CachedObject() override;

  std::vector<FORMATETC> Formats() override;
  HRESULT Render(const FORMATETC& format, STGMEDIUM& medium) override;
  bool Offers(IID id) override;
  void OnLastRelease() override { Close(OLECLOSE_NOSAVE); }

  void SetUserClass(const CLSID& id) { class_ = id; }
  const Ref<IOleClientSite>& Site() const { return site_; }

  /// Null while the object is not running. A copy keeps the server alive through a call.
  Ref<IOleObject> Server() const { return server_; }

  /// Starts the server if need be, and makes a call on one of its interfaces.
  template <typename Wanted, typename Call>
  HRESULT WhileRunning(Call call) {
    if (const HRESULT failure = Run()) return failure;
    const Ref<Wanted> server = Query<Wanted>(server_);
    return server ? call(*server) : E_NOINTERFACE;
  }

  /// Starts to listen to the server's object.
  void Connect(Ref<IOleObject> server);
  void Disconnect();

  /// Takes the object's present picture, and tells the container when it is a new one.
  HRESULT RefreshPicture(IUnknown& source);
  bool HasPicture(DVASPECT aspect) const { return pictures_.contains(aspect); }

  /// A damaged picture fails the load.
  HRESULT LoadPictures(IStorage& storage);
  HRESULT SavePictures(IStorage& storage) const;

  virtual void OnServerDataChange() = 0;

 private:
  class ServerSink;

  CLSID class_;
  std::map<DVASPECT, METAFILEPICT> pictures_;
  int locks_ = 0;

  Ref<IOleClientSite> site_;
  Ref<IAdviseSink> viewSink_;
  AdviseHolder listeners_;

  Ref<IOleObject> server_;
  Ref<ServerSink> sink_;
  Connection objectConnection_ = 0;
  Connection dataConnection_ = 0;
};

/// The class under which a storage holds a link.
inline constexpr CLSID kLinkClass{
    {'K', 'X', 'O', 'L', 'E', 'L', 'I', 'N', 'K', 0, 0, 0, 0, 0, 0, 1}};

/// Each gives an object that InitNew or Load has yet to fill.
Ref<CachedObject> NewHandler(const CLSID& id);
Ref<CachedObject> NewLink();

}  // namespace ole
