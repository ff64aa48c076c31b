/*
 * Puts a saved copy of an object on the OLE clipboard and renders it for whoever pastes. The
 * clipboard object lives as long as its task, so its reference count governs only the contents:
 * SetClipboardContents fills it, and the last Release empties it for the next use. The object
 * descriptor, the embedded storage and the type name are rendered here, while pictures, advises
 * and foreign interfaces are left to the source. The enumerator walks over the format table and
 * keeps the contents referenced meanwhile.
 */
#include "kxchart/roi/clipboard_data.h"

#include <algorithm>

#include "kernel/guarded.h"
#include "ole/embedding.h"

namespace kxchart::roi {

using namespace ole;

namespace {

/// Whether a request names that format in exactly its medium, for whichever aspect.
bool Asks(const FORMATETC& request, const FORMATETC& offered) {
  return request.format == offered.format && request.medium == offered.medium;
}

}  // namespace

// The order matters: EnumFormatEtc offers a prefix of this table, so the two link formats have to
// stay last.
KXOLECLIPBOARDDATAOBJECT::KXOLECLIPBOARDDATAOBJECT(const Pool& pool)
    : pool_(pool),
      descriptor_(pool.Resource()),
      formats_{ObjectDescriptorFormat(),
               EmbeddedObjectFormat(),
               PictureFormat(),
               kBitmapFormat,
               kTextFormat,
               {LinkSourceFormat().format, DVASPECT_CONTENT, TYMED_ISTORAGE},
               LinkSourceDescriptorFormat()} {}

HRESULT KXOLECLIPBOARDDATAOBJECT::SetClipboardContents(Ref<IDataObject> source,
                                                       Ref<IStorage> storage,
                                                       std::string_view descriptor, bool isLink) {
  // Flushing makes the clipboard drop its reference to the old contents before the members are
  // overwritten.
  if (source_) OleFlushClipboard();
  descriptor_ = descriptor;
  // AddRef counts nothing without a source, so this has to be set before `offered` takes its
  // reference.
  source_ = std::move(source);
  storage_ = std::move(storage);
  isLink_ = isLink;
  // When the clipboard does not take a reference, the end of this one empties the object.
  const Ref<IDataObject> offered = this;
  return OleSetClipboard(offered.get());
}

HRESULT KXOLECLIPBOARDDATAOBJECT::QueryInterface(IID id, IUnknown** result) {
  *result = nullptr;
  if (!source_) return E_FAIL;
  IUnknown* own = MatchInterface<IDataObject>(this, id);
  // An interface handed out by the source is not counted in references_, so holding one does not
  // keep this object filled.
  return own != nullptr ? HandOut(own, result) : source_->QueryInterface(id, result);
}

uint32_t KXOLECLIPBOARDDATAOBJECT::AddRef() { return source_ ? ++references_ : 0; }

uint32_t KXOLECLIPBOARDDATAOBJECT::Release() {
  if (source_ && --references_ == 0) {
    source_ = nullptr;
    storage_ = nullptr;
    descriptor_.clear();
  }
  return 0;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::QueryGetData(const FORMATETC& format) {
  if (!source_) return E_FAIL;
  const bool isOwn = Asks(format, ObjectDescriptorFormat()) ||
                     Asks(format, EmbeddedObjectFormat()) || Asks(format, kTextFormat);
  return isOwn ? S_OK : source_->QueryGetData(format);
}

HRESULT KXOLECLIPBOARDDATAOBJECT::GetData(const FORMATETC& format, STGMEDIUM& medium) {
  // A refusal tells two cases apart: DV_E_FORMATETC for a format that is not available, E_FAIL for
  // an empty object.
  if (QueryGetData(format) != S_OK) return source_ ? DV_E_FORMATETC : E_FAIL;
  if (Asks(format, ObjectDescriptorFormat())) {
    medium = Bytes(descriptor_);
    return S_OK;
  }
  if (Asks(format, EmbeddedObjectFormat())) {
    // GetDataHere copies into a storage that the caller brings, so a temporary one plays that
    // part. If it is null, GetDataHere answers E_FAIL.
    medium = CreateTemporaryStorage();
    return GetDataHere(format, medium);
  }
  if (Asks(format, kTextFormat)) return RenderText(medium);
  const bool isPicture = format.format == user::CF_METAFILEPICT || format.format == user::CF_BITMAP;
  return isPicture ? source_->GetData(format, medium) : E_FAIL;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::GetDataHere(const FORMATETC& format, STGMEDIUM& medium) {
  if (!source_) return E_FAIL;
  Bytes* block = std::get_if<Bytes>(&medium);
  if (Asks(format, EmbeddedObjectFormat())) {
    const auto* target = std::get_if<Ref<IStorage>>(&medium);
    return target != nullptr && *target ? storage_->CopyTo(**target) : E_FAIL;
  }
  if (Asks(format, ObjectDescriptorFormat())) {
    // A block larger than the descriptor will do; a shorter one is refused before anything is
    // written.
    if (block == nullptr || block->size() < descriptor_.size()) return E_FAIL;
    std::ranges::copy(descriptor_, block->begin());
    return S_OK;
  }
  if (Asks(format, kTextFormat)) return block != nullptr ? RenderText(medium) : E_FAIL;
  return source_->GetDataHere(format, medium);
}

HRESULT KXOLECLIPBOARDDATAOBJECT::RenderText(STGMEDIUM& medium) const {
  const Ref<IOleObject> object = Query<IOleObject>(source_);
  std::string name;
  if (!object || Failed(object->GetUserType(UserClassType::Full, name))) return E_FAIL;
  medium = TextToBlock(name);
  return S_OK;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::GetCanonicalFormatEtc(const FORMATETC& format,
                                                        FORMATETC& canonical) {
  return source_ ? source_->GetCanonicalFormatEtc(format, canonical) : E_FAIL;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::SetData(const FORMATETC&, const STGMEDIUM&) {
  return DV_E_FORMATETC;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::EnumFormatEtc(DATADIR direction, Ref<IEnumFORMATETC>& formats) {
  formats = nullptr;
  if (!source_ || direction != DATADIR_GET) return E_FAIL;
  // An embedded copy offers 7 - 2 = 5 formats, a link all 7.
  const size_t count = isLink_ ? kFormatCount : kFormatCount - kLinkFormatCount;
  return KXENUMFORMATETC::Create(pool_, *this, std::span(formats_).first(count), 0, formats);
}

HRESULT KXOLECLIPBOARDDATAOBJECT::DAdvise(IAdviseSink& sink, Connection& connection) {
  return source_ ? source_->DAdvise(sink, connection) : E_FAIL;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::DUnadvise(Connection connection) {
  return source_ ? source_->DUnadvise(connection) : E_FAIL;
}

HRESULT KXOLECLIPBOARDDATAOBJECT::EnumDAdvise(std::vector<Connection>& connections) {
  return source_ ? source_->EnumDAdvise(connections) : E_FAIL;
}

HRESULT KXENUMFORMATETC::Create(const Pool& pool, IUnknown& owner,
                                std::span<const FORMATETC> formats, size_t position,
                                Ref<IEnumFORMATETC>& made) {
  return kernel::Guarded(E_OUTOFMEMORY, [&] {
    // An allocation failure must not leave a COM method as an exception, so Guarded is given
    // E_OUTOFMEMORY to answer instead.
    made = pool.New<KXENUMFORMATETC>(pool, owner, formats, position);
    return S_OK;
  });
}

HRESULT KXENUMFORMATETC::QueryInterface(IID id, IUnknown** result) {
  return HandOut(MatchInterface<IEnumFORMATETC>(this, id), result);
}

uint32_t KXENUMFORMATETC::AddRef() { return ++references_; }

uint32_t KXENUMFORMATETC::Release() {
  if (--references_ > 0) return references_;
  kxcore::Delete(this);
  return 0;
}

HRESULT KXENUMFORMATETC::Next(std::span<FORMATETC> formats, uint32_t* fetched) {
  if (fetched != nullptr) *fetched = 0;
  if (formats.data() == nullptr || position_ >= formats_.size()) return S_FALSE;
  // Fewer formats than asked for still give S_OK: at position 3 of 5, a request for 4 fetches 2,
  // and the next call answers S_FALSE.
  const size_t count = std::min(formats.size(), formats_.size() - position_);
  std::ranges::copy(formats_.subspan(position_, count), formats.begin());
  position_ += count;
  if (fetched != nullptr) *fetched = static_cast<uint32_t>(count);
  return S_OK;
}

HRESULT KXENUMFORMATETC::Skip(uint32_t count) {
  // With 5 formats and position 0, Skip(4) moves to the last one, while Skip(5) answers S_FALSE
  // and moves nothing.
  if (position_ + count >= formats_.size()) return S_FALSE;
  position_ += count;
  return S_OK;
}

HRESULT KXENUMFORMATETC::Reset() {
  position_ = 0;
  return S_OK;
}

HRESULT KXENUMFORMATETC::Clone(Ref<IEnumFORMATETC>& copy) {
  // The copy goes on from the present position and holds its own reference to the owner, so either
  // enumerator may be released first.
  return Create(pool_, *owner_, formats_, position_, copy);
}

}  // namespace kxchart::roi
