// The interfaces between a container and the objects that it embeds or links.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ole/data_transfer.h"
#include "user/message_loop.h"

namespace ole {

/// The verbs that every object knows. Its own count from 0.
enum StandardVerb : int32_t {
  OLEIVERB_PRIMARY = 0,
  OLEIVERB_SHOW = -1,
  OLEIVERB_OPEN = -2,
  OLEIVERB_HIDE = -3,
  OLEIVERB_UIACTIVATE = -4,
  OLEIVERB_INPLACEACTIVATE = -5,
  OLEIVERB_DISCARDUNDOSTATE = -6,
};

enum OLECLOSE : uint8_t { OLECLOSE_SAVEIFDIRTY, OLECLOSE_NOSAVE };
enum OLEUPDATE : uint32_t { OLEUPDATE_ALWAYS = 1, OLEUPDATE_ONCALL = 3 };

/// The container's side of one object.
class IOleClientSite : public Interface<IID::IOleClientSite> {
 public:
  virtual HRESULT SaveObject() = 0;
  virtual HRESULT GetMoniker(std::optional<Moniker>& name) = 0;
  virtual HRESULT GetContainer(Ref<IOleItemContainer>& container) = 0;
  virtual HRESULT ShowObject() = 0;

  /// Tells that the object's own window has opened or closed.
  virtual HRESULT OnShowWindow(bool shown) = 0;

  virtual HRESULT RequestNewObjectLayout() = 0;
};

struct VerbCall {
  int32_t verb = OLEIVERB_PRIMARY;
  const user::MSG* message = nullptr;  ///< What set the verb off, if anything.
  IOleClientSite* site = nullptr;
  HWND parent = nullptr;
  gdi::Rect position{};  ///< Of the object in `parent`.
};

class IOleObject : public Interface<IID::IOleObject> {
 public:
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT SetHostNames(std::string_view application, std::string_view object) = 0;

  /// Ends the running state.
  virtual HRESULT Close(OLECLOSE option) = 0;

  virtual HRESULT DoVerb(const VerbCall& call) = 0;
  virtual HRESULT EnumVerbs(std::vector<OLEVERB>& verbs) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT IsUpToDate() = 0;
  virtual CLSID GetUserClassID() = 0;
  virtual HRESULT GetUserType(UserClassType form, std::string& name) = 0;
  virtual HRESULT SetExtent(DVASPECT aspect, SIZEL size) = 0;
  virtual HRESULT GetExtent(DVASPECT aspect, SIZEL& size) = 0;

  /// The sink gets OnRename, OnSave and OnClose.
  virtual HRESULT Advise(IAdviseSink& sink, Connection& connection) = 0;
  virtual HRESULT Unadvise(Connection connection) = 0;

  virtual uint32_t GetMiscStatus(DVASPECT aspect) = 0;
};

/// An object that keeps itself in a storage. It holds on to none between calls.
class IPersistStorage : public Interface<IID::IPersistStorage> {
 public:
  virtual CLSID GetClassID() = 0;
  virtual HRESULT InitNew(IStorage& storage) = 0;
  virtual HRESULT Load(IStorage& storage) = 0;

  /// `sameAsLoad` is false for a copy, which does not count as saving the object.
  virtual HRESULT Save(IStorage& storage, bool sameAsLoad) = 0;
  virtual HRESULT SaveCompleted() = 0;
};

class IViewObject : public Interface<IID::IViewObject> {
 public:
  /// `bounds` is in device units, whatever the mapping of the context.
  virtual HRESULT Draw(DVASPECT aspect, HDC dc, const gdi::Rect& bounds) = 0;

  /// The one sink gets OnViewChange; null takes it away.
  virtual HRESULT SetAdvise(DVASPECT aspect, IAdviseSink* sink) = 0;
};

/// The pictures by which an object is drawn while its server is not running.
class IOleCache : public Interface<IID::IOleCache> {
 public:
  virtual HRESULT SetPicture(DVASPECT aspect, METAFILEPICT picture) = 0;
};

class IOleLink : public Interface<IID::IOleLink> {
 public:
  virtual HRESULT SetUpdateOptions(uint32_t option) = 0;
  virtual HRESULT GetUpdateOptions(uint32_t& option) = 0;

  /// Null breaks the link, which keeps its picture. The null class leaves the class as it is.
  virtual HRESULT SetSourceMoniker(const Moniker* source, const CLSID& id) = 0;
  virtual HRESULT GetSourceMoniker(std::optional<Moniker>& source) = 0;

  /// Takes a name whose file need not exist.
  virtual HRESULT SetSourceDisplayName(std::string_view name) = 0;
  virtual HRESULT GetSourceDisplayName(std::string& name) = 0;
};

class IRunnableObject : public Interface<IID::IRunnableObject> {
 public:
  virtual HRESULT Run() = 0;
  virtual bool IsRunning() = 0;
  virtual HRESULT LockRunning(bool lock, bool lastUnlockCloses) = 0;
};

// Each of these makes an object, keeps it in `storage`, and gives the container a handler that
// stands for it. The handler starts the server when it is needed. `site` may be null.

HRESULT OleCreate(const CLSID& id, IStorage& storage, Ref<IOleObject>& object);
HRESULT OleCreateFromFile(std::string_view path, IStorage& storage, Ref<IOleObject>& object);
HRESULT OleCreateLink(const Moniker& source, IStorage& storage, Ref<IOleObject>& object);
HRESULT OleCreateLinkToFile(std::string_view path, IStorage& storage, Ref<IOleObject>& object);
HRESULT OleCreateFromData(IDataObject& data, IOleClientSite* site, IStorage& storage,
                          Ref<IOleObject>& object);
HRESULT OleCreateLinkFromData(IDataObject& data, IOleClientSite* site, IStorage& storage,
                              Ref<IOleObject>& object);

/// Gives a handler for the object that `storage` holds.
HRESULT OleLoad(IStorage& storage, IOleClientSite* site, Ref<IOleObject>& object);

/// Writes the object's class and the object.
HRESULT OleSave(IPersistStorage& object, IStorage& storage, bool sameAsLoad);

/// S_OK when the data offers what the matching creation needs, else S_FALSE.
HRESULT OleQueryCreateFromData(IDataObject& data);
HRESULT OleQueryLinkFromData(IDataObject& data);

/// An object that is no handler is always running.
HRESULT OleRun(IOleObject& object);
bool OleIsRunning(IOleObject& object);
HRESULT OleLockRunning(IOleObject& object, bool lock, bool lastUnlockCloses);

/// Describes an object that is copied from `source`. A link names its own source instead.
OBJECTDESCRIPTOR DescribeObject(IOleObject& object, DVASPECT aspect, std::string_view source);

/// The stream in which a converted OLE 1 object has its native data, behind a 32-bit count.
inline constexpr std::string_view kOle1NativeStream = "\1Ole10Native";

/// Converts an embedded OLE 1 object of a registered class: a 32-bit version and kind, the class,
/// topic and item as counted strings, and the counted native data.
HRESULT OleConvertOLESTREAMToIStorage(std::string_view ole1, IStorage& storage);

}  // namespace ole
