#include "tests/support/probe_note.h"

#include "examples/sample_note/registration.h"
#include "kernel/format.h"
#include "ole/record.h"
#include "ole/runtime.h"

namespace support {

Probe probe;

namespace {

using namespace ole;
using kernel::Format;

class ProbeNote final : public sample_note::Note {
 public:
  explicit ProbeNote(const CLSID& id) : Note(id), progId_(ProgIDFromCLSID(id).value_or("")) {
    probe.notes.push_back(this);
    ++probe.started;
  }
  ~ProbeNote() override { std::erase(probe.notes, this); }

  HRESULT SetClientSite(IOleClientSite* site) override {
    if (site != nullptr) probe.site = site;
    return Note::SetClientSite(site);
  }

  HRESULT SetHostNames(std::string_view application, std::string_view object) override {
    return Call("SetHostNames", Format("%s/%s", application, object),
                [&] { return Note::SetHostNames(application, object); });
  }

  HRESULT DoVerb(const VerbCall& call) override {
    return Call("DoVerb", Format("%d", call.verb), [&] { return Note::DoVerb(call); });
  }

  HRESULT Save(IStorage& storage, bool sameAsLoad) override {
    return Call("Save", "", [&] { return Note::Save(storage, sameAsLoad); });
  }

  HRESULT InPlaceDeactivate() override {
    return Call("InPlaceDeactivate", "", [&] { return Note::InPlaceDeactivate(); });
  }

  HRESULT OnFrameWindowActivate(bool active) override {
    return Call("OnFrameWindowActivate", Format("%d", active), [] { return S_OK; });
  }

  HRESULT OnDocWindowActivate(bool active) override {
    return Call("OnDocWindowActivate", Format("%d", active), [] { return S_OK; });
  }

  HRESULT Invoke(const DispatchCall& call) override {
    probe.arguments.assign(call.arguments.begin(), call.arguments.end());
    return Call("Invoke", "", [&] { return Note::Invoke(call); });
  }

  /// The native data of the OLE 1 class is just the text.
  HRESULT Load(IStorage& storage) override {
    const HRESULT loaded = Note::Load(storage);
    Bytes native;
    if (Succeeded(loaded) || Failed(ReadStream(storage, kOle1NativeStream, native))) return loaded;
    kernel::ByteReader in(native);
    Change([&](sample_note::Content& content) { content.text = GetCounted(in); });
    return S_OK;
  }

 private:
  bool Offers(IID id) override {
    return progId_ != kPlainClass || (id != IDispatch::kId && id != IPersistFile::kId);
  }

  template <typename Work>
  static HRESULT Call(const std::string& method, const std::string& details, Work work) {
    probe.calls.push_back(details.empty() ? method : method + ' ' + details);
    return probe.forced.contains(method) ? probe.forced[method] : work();
  }

  std::string progId_;
};

}  // namespace

void Probe::Reset() {
  *this = {};
  ClassRegistration entry = sample_note::Registration();
  entry.server = "libprobe_note.so";
  for (const std::string progId : {kNoteClass, kRecomposingClass, kPlainClass, kOle1Class}) {
    ++entry.id.bytes.back();
    entry.progId = progId;
    entry.fullName = progId == kNoteClass ? "Probe Note" : progId;
    entry.miscStatus = progId == kRecomposingClass ? OLEMISC_RECOMPOSEONRESIZE : 0;
    entry.isOle1 = progId == kOle1Class;
    RegisterServerClass(entry);
  }
}

}  // namespace support

extern "C" ole::IUnknown* CreateOleObject(const ole::CLSID* id) {
  return ole::Ref<ole::IOleObject>(ole::New<support::ProbeNote>(*id)).Detach();
}
