/*
 * Holds a note's content and serves it to containers, links, files and its editors. Edits go
 * through Change, which marks the note dirty, repaints its editors and tells the data listeners,
 * while loading replaces the content directly. Requests for data end in RenderPart, where an empty
 * name means the whole note. DoVerb chooses between a session in the container and a window of its
 * own: opening the window ends the session, and an open window rules out a new one.
 */
#include "examples/sample_note/note.h"

#include "examples/sample_note/editor.h"
#include "examples/sample_note/in_place.h"
#include "examples/sample_note/registration.h"

namespace sample_note {

using namespace ole;

namespace {

constexpr std::string_view kContentsStream = "Contents";

HRESULT WriteContent(const Content& content, const CLSID& id, IStorage& storage) {
  if (const HRESULT failure = storage.SetClass(id)) return failure;
  return WriteStream(storage, kContentsStream, content.Encode());
}

}  // namespace

Note::Note(const CLSID& id) : class_(id) {
  // A new note does not know yet whether it will be embedded, so it is entered under its class at
  // once; SetHostNames and Close withdraw the entry.
  asActiveObject_.emplace(id, Identity());
  DeclareMembers();
}

// Defined here because unique_ptr needs the complete Editor to destroy it, and the header only
// declares that class.
Note::~Note() = default;

void Note::Change(const std::function<void(Content&)>& change) {
  // The editors and listeners told below may let go of the note, which must last until the end of
  // the call.
  const Ref keptAlive(this);
  change(content_);
  dirty_ = true;
  if (ownWindow_) ownWindow_->Refresh();
  if (inPlace_) inPlace_->editor().Refresh();
  SendOnDataChange();
}

std::vector<FORMATETC> Note::Formats() {
  std::vector formats = {EmbedSourceFormat(), ObjectDescriptorFormat(), PictureFormat(),
                         kTextFormat};
  // A link is made by the file's name, so a note without a file offers none.
  if (!path_.empty()) {
    formats.insert(formats.end(), {LinkSourceFormat(), LinkSourceDescriptorFormat()});
  }
  return formats;
}

HRESULT Note::RenderPart(const std::string& item, const FORMATETC& format, STGMEDIUM& medium) {
  const Content part = content_.Part(item);
  const Moniker file = Moniker::OfFile(path_);
  const Moniker name = item.empty() ? file : file.WithItem("!", item);
  if (format == EmbedSourceFormat()) {
    const Ref<IStorage> storage = CreateTemporaryStorage();
    medium = storage;
    return WriteContent(part, class_, *storage);
  }
  if (format == PictureFormat()) {
    medium = RecordPicture(part.extent, std::bind_front(&Content::Paint, &part));
  } else if (format == kTextFormat) {
    medium = TextToBlock(part.text);
  } else if (format == LinkSourceFormat()) {
    medium = name.Save();
  } else {
    // The descriptors of an embedded object and of a link source have the same layout, so one
    // branch serves both.
    medium = DescribeObject(*this, DVASPECT_CONTENT, name.GetDisplayName()).ToBlock();
  }
  return S_OK;
}

Ref<IDataObject> Note::CopyOfPart(const std::string& item) {
  // A plain data request carries no item name, so an Item object stands between and adds it when
  // it calls RenderPart.
  return RenderedData::CopyOf(*Query<IDataObject>(NewItem(*this, item)));
}

HRESULT Note::SetClientSite(IOleClientSite* site) {
  site_ = site;
  return S_OK;
}

HRESULT Note::SetHostNames(std::string_view application, std::string_view object) {
  hostName_ = object.empty() ? application : object;
  asActiveObject_.reset();  // an embedded note is its container's alone
  return S_OK;
}

HRESULT Note::Close(OLECLOSE option) {
  const Ref keptAlive(this);
  if (option == OLECLOSE_SAVEIFDIRTY && dirty_) {
    // The local reference keeps the site alive during the call, even if the container resets site_
    // meanwhile.
    if (const Ref<IOleClientSite> site = site_) site->SaveObject();
    if (!path_.empty()) Save(path_);
  }
  CloseWindows();
  asActiveObject_.reset();
  asFile_.reset();
  listeners_.Tell(&IAdviseSink::OnClose);
  // Cleared only now, as CloseWindows still has to tell the site that the window is gone.
  site_ = nullptr;
  return S_OK;
}

HRESULT Note::DoVerb(const VerbCall& call) {
  const Ref keptAlive(this);
  switch (call.verb) {
    case kEditVerb:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
      if (!ActivateInPlace(call, call.verb != OLEIVERB_INPLACEACTIVATE)) OpenWindow();
      return S_OK;
    case kOpenVerb:
    case OLEIVERB_OPEN: OpenWindow(); return S_OK;
    case OLEIVERB_HIDE: CloseWindows(); return S_OK;
    // Negative numbers belong to OLE's predefined verbs, the others to the class. As the class has
    // only 0 and 1, verb 2 is invalid, whereas an unknown negative one is merely not implemented.
    default: return call.verb < 0 ? E_NOTIMPL : OLEOBJ_E_INVALIDVERB;
  }
}

void Note::OpenWindow() {
  InPlaceDeactivate();
  if (ownWindow_) return user::BringWindowToTop(ownWindow_->window());
  ownWindow_ = std::make_unique<Editor>(*this, path_.empty() ? "Note in " + hostName_ : path_);
  heldForUser_ = this;
  if (const Ref<IOleClientSite> site = site_) site->OnShowWindow(true);
}

void Note::CloseWindows() {
  InPlaceDeactivate();
  // The old editor is destroyed at the end of this condition, when ownWindow_ is already null, so
  // calls made meanwhile see no window.
  if (!std::exchange(ownWindow_, nullptr)) return;
  if (const Ref<IOleClientSite> site = site_) site->OnShowWindow(false);
  // This may be the last reference to the note, so it goes last, and both Close and DoVerb hold
  // one of their own around the call.
  heldForUser_ = nullptr;
}

HRESULT Note::EnumVerbs(std::vector<OLEVERB>& verbs) {
  verbs = ClassVerbs(class_);
  return S_OK;
}

HRESULT Note::GetUserType(UserClassType form, std::string& name) {
  name = ClassUserType(class_, form).value_or("");
  return S_OK;
}

HRESULT Note::SetExtent(DVASPECT aspect, SIZEL size) {
  if (aspect != DVASPECT_CONTENT) return E_FAIL;
  // An unchanged size must not make the note dirty or wake its listeners.
  if (size != content_.extent) Change([&](Content& content) { content.extent = size; });
  return S_OK;
}

HRESULT Note::GetExtent(DVASPECT aspect, SIZEL& size) {
  size = content_.extent;
  return aspect == DVASPECT_CONTENT ? S_OK : E_FAIL;
}

HRESULT Note::Advise(IAdviseSink& sink, Connection& connection) {
  connection = listeners_.Advise(sink);
  return S_OK;
}

HRESULT Note::InitNew(IStorage&) {
  content_ = {};
  return S_OK;
}

HRESULT Note::Load(IStorage& storage) {
  Bytes bytes;
  if (const HRESULT failure = ReadStream(storage, kContentsStream, bytes)) return failure;
  const std::optional<Content> content = Content::Decode(bytes);
  if (!content) return STG_E_DOCFILECORRUPT;
  // Replaced only once everything has been read and decoded, so a failed load leaves the old
  // content.
  content_ = *content;
  return S_OK;
}

HRESULT Note::Save(IStorage& storage, bool sameAsLoad) {
  const HRESULT result = WriteContent(content_, class_, storage);
  // Writing a copy into some other storage does not make the note clean. For its own storage,
  // SaveCompleted clears dirty_ later, once the caller has finished the save.
  justSaved_ = sameAsLoad && Succeeded(result);
  return result;
}

HRESULT Note::SaveCompleted() {
  if (!std::exchange(justSaved_, false)) return S_OK;
  dirty_ = false;
  listeners_.Tell(&IAdviseSink::OnSave);
  return S_OK;
}

HRESULT Note::Load(std::string_view path) {
  Ref<IStorage> file;
  if (const HRESULT failure = StgOpenStorage(path, kOpenShared, file)) return failure;
  if (const HRESULT failure = Load(*file)) return failure;
  NameAfterFile(path);
  return S_OK;
}

HRESULT Note::Save(std::string_view path) {
  Ref<IStorage> file;
  if (const HRESULT failure = StgCreateDocfile(path, kReplaceOnCommit, file)) return failure;
  if (const HRESULT failure = Save(*file, /*sameAsLoad=*/true)) return failure;
  // Failure up to here leaves path_ and dirty_ as they were; only a committed file gives the note
  // its name.
  if (const HRESULT failure = file->Commit()) return failure;
  NameAfterFile(path);
  return SaveCompleted();
}

void Note::NameAfterFile(std::string_view path) {
  // When Close saves, the argument is a view of path_ itself, so the text is copied before path_
  // is assigned.
  path_ = std::string(path);
  asFile_.emplace(path_, Identity());
}

HRESULT Note::GetObject(std::string_view item, Ref<IUnknown>& object) {
  if (!content_.items.contains(std::string(item))) return MK_E_NOOBJECT;
  object = NewItem(*this, std::string(item));
  return S_OK;
}

}  // namespace sample_note
