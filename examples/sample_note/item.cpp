#include "examples/sample_note/note.h"

namespace sample_note {
namespace {

using namespace ole;

/// Has data of its own, and leaves the rest to its note. It takes no scripts: a script drives the
/// whole note.
class Item final : public Object<IOleObject, DataSource> {
 public:
  Item(Note& note, std::string name) : note_(&note), name_(std::move(name)) {}

  // An item is only ever linked to, so no container has a say in it.
  HRESULT SetClientSite(IOleClientSite*) override { return E_FAIL; }
  HRESULT SetHostNames(std::string_view, std::string_view) override { return E_FAIL; }
  HRESULT SetExtent(DVASPECT, SIZEL) override { return E_FAIL; }
  HRESULT Close(OLECLOSE) override { return E_FAIL; }

  HRESULT DoVerb(const VerbCall& call) override { return note_->DoVerb(call); }
  HRESULT EnumVerbs(std::vector<OLEVERB>& verbs) override { return note_->EnumVerbs(verbs); }
  HRESULT Update() override { return note_->Update(); }
  HRESULT IsUpToDate() override { return note_->IsUpToDate(); }
  CLSID GetUserClassID() override { return note_->GetUserClassID(); }
  uint32_t GetMiscStatus(DVASPECT aspect) override { return note_->GetMiscStatus(aspect); }
  HRESULT GetUserType(UserClassType form, std::string& name) override {
    return note_->GetUserType(form, name);
  }
  HRESULT GetExtent(DVASPECT aspect, SIZEL& size) override {
    return note_->GetExtent(aspect, size);
  }
  HRESULT Advise(IAdviseSink& sink, Connection& connection) override {
    return note_->Advise(sink, connection);
  }
  HRESULT Unadvise(Connection connection) override { return note_->Unadvise(connection); }
  HRESULT DAdvise(IAdviseSink& sink, Connection& connection) override {
    return note_->DAdvise(sink, connection);
  }
  HRESULT DUnadvise(Connection connection) override { return note_->DUnadvise(connection); }

 private:
  std::vector<FORMATETC> Formats() override { return note_->Formats(); }
  HRESULT Render(const FORMATETC& format, STGMEDIUM& medium) override {
    return note_->RenderPart(name_, format, medium);
  }

  Ref<Note> note_;
  std::string name_;
};

}  // namespace

Ref<IOleObject> NewItem(Note& note, std::string name) { return New<Item>(note, std::move(name)); }

}  // namespace sample_note
