// The object that stands for a linked source.
#include <functional>

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "ole/record.h"
#include "platform/os/ole/object/cached_object.h"
#include "platform/os/ole/object/source_watch.h"

namespace ole {
namespace {

/// Holds the update option, the source's class, its fingerprint and its moniker.
constexpr std::string_view kLinkStream = "\1KxLink";

/// Tells one content of a file from another, which the time of a change does too coarsely.
std::optional<uint64_t> Fingerprint(const Moniker& source) {
  const std::optional<std::string> bytes = kernel::ReadFile(source.Location());
  return bytes ? std::optional(std::hash<std::string>()(*bytes)) : std::nullopt;
}

class Link final : public CachedObject, public IOleLink {
 public:
  HRESULT QueryInterface(IID id, IUnknown** result) override {
    return id == IOleLink::kId ? HandOut(static_cast<IOleLink*>(this), result)
                               : CachedObject::QueryInterface(id, result);
  }
  uint32_t AddRef() override { return Retain(); }
  uint32_t Release() override { return Relinquish(); }

  HRESULT Run() override {
    if (IsRunning()) return S_OK;
    Ref<IUnknown> bound;
    if (!source_ || Failed(source_->BindToObject(bound))) return OLE_E_CANT_BINDTOSOURCE;
    const Ref<IOleObject> server = Query<IOleObject>(bound);
    if (!server) return OLE_E_CANT_BINDTOSOURCE;
    SetUserClass(server->GetUserClassID());
    Connect(server);
    return S_OK;
  }

  HRESULT SetHostNames(std::string_view, std::string_view) override { return S_OK; }

  /// The source belongs to its own user, and so stays open.
  HRESULT Close(OLECLOSE) override {
    Disconnect();
    return S_OK;
  }

  HRESULT DoVerb(const VerbCall& call) override {
    if (const HRESULT failure = Run()) return failure;
    return Server()->DoVerb({.verb = call.verb, .message = call.message});
  }

  HRESULT Update() override {
    if (!source_) return S_OK;
    const bool wasConnected = IsRunning();
    const bool sourceRan = source_->IsRunning();
    if (const HRESULT failure = Run()) return failure;
    // What a running source shows need not be in its file.
    fingerprint_ = sourceRan ? 0 : Fingerprint(*source_).value_or(0);
    const HRESULT result = RefreshPicture(*Server());
    if (!wasConnected) Disconnect();
    return result;
  }

  HRESULT IsUpToDate() override {
    if (!source_) return S_OK;
    if (source_->IsRunning()) return S_FALSE;
    const std::optional<uint64_t> now = Fingerprint(*source_);
    if (!now) return MK_E_UNAVAILABLE;
    return *now == fingerprint_ ? S_OK : S_FALSE;
  }

  /// The size is the source's to choose.
  HRESULT SetExtent(DVASPECT, SIZEL) override { return E_FAIL; }
  uint32_t GetMiscStatus(DVASPECT) override { return 0; }

  CLSID GetClassID() override { return kLinkClass; }
  HRESULT InitNew(IStorage&) override { return S_OK; }

  HRESULT Load(IStorage& storage) override {
    Bytes stored;
    if (const HRESULT failure = ReadStream(storage, kLinkStream, stored)) return failure;
    kernel::ByteReader in(stored);
    updateOption_ = in.Get<uint32_t>();
    SetUserClass(GetClass(in));
    fingerprint_ = in.Get<uint64_t>();
    const std::string_view moniker = GetCounted(in);
    SetSource(Moniker::Load(moniker));
    if (!in.Ok() || (!source_ && !moniker.empty())) return STG_E_DOCFILECORRUPT;
    return LoadPictures(storage);
  }

  HRESULT Save(IStorage& storage, bool) override {
    kernel::ByteWriter out;
    out.Put<uint32_t>(updateOption_);
    PutClass(out, GetUserClassID());
    out.Put<uint64_t>(fingerprint_);
    PutCounted(out, source_ ? source_->Save() : "");
    if (const HRESULT failure = WriteStream(storage, kLinkStream, out.Bytes())) return failure;
    return SavePictures(storage);
  }

  HRESULT SaveCompleted() override { return S_OK; }

  HRESULT SetUpdateOptions(uint32_t option) override {
    if (option != OLEUPDATE_ALWAYS && option != OLEUPDATE_ONCALL) return E_INVALIDARG;
    updateOption_ = option;
    return S_OK;
  }

  HRESULT GetUpdateOptions(uint32_t& option) override {
    option = updateOption_;
    return S_OK;
  }

  HRESULT SetSourceMoniker(const Moniker* source, const CLSID& id) override {
    Disconnect();
    SetSource(source != nullptr ? std::optional(*source) : std::nullopt);
    fingerprint_ = 0;
    if (id != CLSID_NULL) SetUserClass(id);
    return S_OK;
  }

  HRESULT GetSourceMoniker(std::optional<Moniker>& source) override {
    source = source_;
    return source_ ? S_OK : MK_E_UNAVAILABLE;
  }

  HRESULT SetSourceDisplayName(std::string_view name) override {
    if (name.empty()) return MK_E_SYNTAX;
    std::optional<Moniker> source = Moniker::ParseDisplayName(name);
    if (!source) {
      source = Moniker::OfFile(kernel::TakeUntil(name, '!'));
      while (!name.empty()) source = source->WithItem("!", kernel::TakeUntil(name, '!'));
    }
    return SetSourceMoniker(&*source, CLSID_NULL);
  }

  HRESULT GetSourceDisplayName(std::string& name) override {
    if (!source_) return MK_E_UNAVAILABLE;
    name = source_->GetDisplayName();
    return S_OK;
  }

 private:
  std::vector<FORMATETC> Formats() override {
    std::vector<FORMATETC> formats = CachedObject::Formats();
    if (source_) formats.insert(formats.end(), {LinkSourceFormat(), LinkSourceDescriptorFormat()});
    return formats;
  }

  HRESULT Render(const FORMATETC& format, STGMEDIUM& medium) override {
    if (format == LinkSourceFormat()) {
      medium = source_->Save();
      return S_OK;
    }
    const bool isDescriptor = format == LinkSourceDescriptorFormat();
    return CachedObject::Render(isDescriptor ? ObjectDescriptorFormat() : format, medium);
  }

  void OnServerDataChange() override {
    if (updateOption_ == OLEUPDATE_ALWAYS) Update();
  }

  void SetSource(std::optional<Moniker> source) {
    source_ = std::move(source);
    watch_.reset();
    if (source_) watch_.emplace(source_->Location(), [this] { Ref(this)->OnServerDataChange(); });
  }

  std::optional<SourceWatch> watch_;
  std::optional<Moniker> source_;  ///< None for a broken link.
  uint32_t updateOption_ = OLEUPDATE_ALWAYS;
  uint64_t fingerprint_ = 0;  ///< Of the file that the picture shows; 0 when that is not known.
};

}  // namespace

Ref<CachedObject> NewLink() { return New<Link>(); }

}  // namespace ole
