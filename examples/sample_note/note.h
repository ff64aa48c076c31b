#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "examples/sample_note/content.h"
#include "ole/data_source.h"
#include "ole/dispatch_table.h"
#include "ole/in_place.h"

namespace sample_note {

using ole::HRESULT;
using ole::Ref;

class Editor;
class InPlaceSession;

/// A note that can be embedded, linked to, edited in place or in a window of its own, and driven by
/// a script.
class Note : public ole::Object<ole::IOleObject, ole::DataSource, ole::IPersistStorage,
                                ole::IPersistFile, ole::IOleItemContainer, ole::IOleInPlaceObject,
                                ole::IOleInPlaceActiveObject, ole::IDispatch> {
 public:
  explicit Note(const ole::CLSID& id);
  ~Note() override;

  const Content& content() const { return content_; }

  /// Makes a change, and tells everybody who shows the note.
  void Change(const std::function<void(Content&)>& change);

  /// What an item, or for an empty name the whole note, offers to the clipboard and to a drag.
  std::vector<ole::FORMATETC> Formats() override;
  HRESULT RenderPart(const std::string& item, const ole::FORMATETC& format, ole::STGMEDIUM& medium);
  Ref<ole::IDataObject> CopyOfPart(const std::string& item);

  // IOleObject
  HRESULT SetClientSite(ole::IOleClientSite* site) override;
  HRESULT SetHostNames(std::string_view application, std::string_view object) override;
  HRESULT Close(ole::OLECLOSE option) override;
  HRESULT DoVerb(const ole::VerbCall& call) override;
  HRESULT EnumVerbs(std::vector<ole::OLEVERB>& verbs) override;
  HRESULT Update() override { return ole::S_OK; }
  HRESULT IsUpToDate() override { return ole::S_OK; }
  ole::CLSID GetUserClassID() override { return class_; }
  HRESULT GetUserType(ole::UserClassType form, std::string& name) override;
  HRESULT SetExtent(ole::DVASPECT aspect, ole::SIZEL size) override;
  HRESULT GetExtent(ole::DVASPECT aspect, ole::SIZEL& size) override;
  HRESULT Advise(ole::IAdviseSink& sink, ole::Connection& connection) override;
  HRESULT Unadvise(ole::Connection connection) override { return listeners_.Unadvise(connection); }
  uint32_t GetMiscStatus(ole::DVASPECT) override { return ole::ClassMiscStatus(class_); }

  // IPersistStorage and IPersistFile
  ole::CLSID GetClassID() override { return class_; }
  HRESULT InitNew(ole::IStorage& storage) override;
  HRESULT Load(ole::IStorage& storage) override;
  HRESULT Save(ole::IStorage& storage, bool sameAsLoad) override;
  HRESULT SaveCompleted() override;
  HRESULT Load(std::string_view path) override;
  HRESULT Save(std::string_view path) override;

  // IOleItemContainer
  HRESULT GetObject(std::string_view item, Ref<ole::IUnknown>& object) override;

  // IOleInPlaceObject and IOleInPlaceActiveObject
  HRESULT GetWindow(HWND& window) override;
  HRESULT ContextSensitiveHelp(bool) override { return ole::E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override;
  HRESULT SetObjectRects(const gdi::Rect& position, const gdi::Rect& clip) override;
  HRESULT TranslateAccelerator(const user::MSG& message) override;
  HRESULT OnFrameWindowActivate(bool active) override;
  HRESULT OnDocWindowActivate(bool active) override;
  HRESULT ResizeBorder(const gdi::Rect& border, ole::IOleInPlaceUIWindow& window,
                       bool isFrame) override;

  // IDispatch
  HRESULT GetTypeInfo(Ref<ole::ITypeInfo>& info) override;
  HRESULT GetIDOfName(std::string_view name, ole::DISPID& member) override;
  HRESULT Invoke(const ole::DispatchCall& call) override;

 private:
  HRESULT Render(const ole::FORMATETC& format, ole::STGMEDIUM& medium) override {
    return RenderPart("", format, medium);
  }

  ole::IUnknown& Identity() { return static_cast<ole::IOleObject&>(*this); }
  void NameAfterFile(std::string_view path);
  void DeclareMembers();

  /// False when the container does not allow it.
  bool ActivateInPlace(const ole::VerbCall& call, bool withTools);
  void OpenWindow();
  void CloseWindows();

  ole::CLSID class_;
  Content content_;
  bool dirty_ = false;
  bool justSaved_ = false;
  std::string path_;  ///< Empty unless the note is that of a file.
  std::string hostName_;

  Ref<ole::IOleClientSite> site_;
  ole::AdviseHolder listeners_;
  std::optional<ole::RunningEntry> asActiveObject_;
  std::optional<ole::RunningEntry> asFile_;

  std::unique_ptr<Editor> ownWindow_;
  Ref<Note> heldForUser_;  ///< An open window keeps its note alive.
  std::shared_ptr<InPlaceSession> inPlace_;

  ole::DispatchTable members_;
  Ref<Note> child_;
};

/// The object for one item of a note.
Ref<ole::IOleObject> NewItem(Note& note, std::string name);

}  // namespace sample_note
