/*
 * Serves data objects: a DataSource answers the transfer calls from what its Formats and Render
 * supply, and RenderedData is one that keeps finished renderings. Requests pass QueryGetData
 * before Render, so a rendering is asked for only in an offered format. Streams are filled from
 * rendered bytes, through GetDataHere and CopyInto. Listeners are kept in an AdviseHolder and told
 * of changes without being sent the data.
 */
#include "ole/data_source.h"

#include <algorithm>

namespace ole {
namespace {

// Walks over its own copy of the formats, with `position_` never past their end.
class FormatEnumerator final : public Object<IEnumFORMATETC> {
 public:
  explicit FormatEnumerator(std::vector<FORMATETC> formats, size_t position = 0)
      : formats_(std::move(formats)), position_(position) {}

  HRESULT Next(std::span<FORMATETC> formats, uint32_t* fetched) override {
    const size_t start = position_;
    // Skip does the clamping and moves the position, and the formats it passed are then copied.
    // With 3 formats and the position at 2, asking for 2 yields one and S_FALSE.
    const HRESULT result = Skip(static_cast<uint32_t>(formats.size()));
    std::ranges::copy(std::span(formats_).subspan(start, position_ - start), formats.begin());
    if (fetched != nullptr) *fetched = static_cast<uint32_t>(position_ - start);
    return result;
  }

  HRESULT Skip(uint32_t count) override {
    const size_t skipped = std::min<size_t>(count, formats_.size() - position_);
    position_ += skipped;
    return skipped == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT Clone(Ref<IEnumFORMATETC>& copy) override {
    copy = New<FormatEnumerator>(formats_, position_);
    return S_OK;
  }

 private:
  std::vector<FORMATETC> formats_;
  size_t position_;
};

/// Writes rendered data into a medium of the caller's.
HRESULT CopyInto(const STGMEDIUM& rendered, STGMEDIUM& medium) {
  const auto* bytes = std::get_if<Bytes>(&rendered);
  const auto* storage = std::get_if<Ref<IStorage>>(&rendered);
  // Bytes can go into a stream or a block, and a storage into a storage; every other pairing ends
  // in DV_E_FORMATETC.
  if (auto* stream = std::get_if<Ref<IStream>>(&medium); stream != nullptr && bytes != nullptr) {
    return (*stream)->Write(*bytes);
  }
  if (auto* block = std::get_if<Bytes>(&medium); block != nullptr && bytes != nullptr) {
    // The caller's block keeps its size: 10 bytes into 16 overwrite the first 10 and leave the
    // other 6, while 10 into 8 write nothing.
    if (block->size() < bytes->size()) return STG_E_MEDIUMFULL;
    block->replace(0, bytes->size(), *bytes);
    return S_OK;
  }
  if (auto* to = std::get_if<Ref<IStorage>>(&medium); to != nullptr && storage != nullptr) {
    return (*storage)->CopyTo(**to);
  }
  return DV_E_FORMATETC;
}

}  // namespace

Connection AdviseHolder::Advise(IAdviseSink& sink) {
  // Counts up for each sink and does not go back on Unadvise, so a connection that has ended is
  // not mistaken for a later one.
  sinks_[++last_] = &sink;
  return last_;
}

HRESULT AdviseHolder::Unadvise(Connection connection) {
  return sinks_.extract(connection).empty() ? E_INVALIDARG : S_OK;
}

std::vector<Connection> AdviseHolder::Connections() const {
  std::vector<Connection> connections;
  for (const auto& [connection, sink] : sinks_) connections.push_back(connection);
  return connections;
}

void AdviseHolder::Tell(const std::function<void(IAdviseSink&)>& news) const {
  // Goes through a copy, as a sink may advise or unadvise while it is being told. One removed
  // during the round still gets this piece of news.
  for (const auto sinks = sinks_; const auto& [connection, sink] : sinks) news(*sink);
}

HRESULT DataSource::GetData(const FORMATETC& format, STGMEDIUM& medium) {
  if (const HRESULT refusal = QueryGetData(format)) return refusal;
  if (format.medium != TYMED_ISTREAM) return Render(format, medium);
  const Ref<IStream> stream = CreateTemporaryStream();
  // The medium and `stream` refer to the same stream, so what GetDataHere writes can be rewound
  // below.
  medium = stream;
  if (const HRESULT failure = GetDataHere(format, medium)) return failure;
  // Writing left the position at the end, where the taker would read nothing.
  return stream->Seek(0, SeekOrigin::Start);
}

HRESULT DataSource::GetDataHere(const FORMATETC& format, STGMEDIUM& medium) {
  if (const HRESULT refusal = QueryGetData(format)) return refusal;
  STGMEDIUM rendered;
  // Renders into a medium of its own first, so a failed rendering leaves the caller's untouched.
  if (const HRESULT failure = Render(format, rendered)) return failure;
  return CopyInto(rendered, medium);
}

HRESULT DataSource::QueryGetData(const FORMATETC& format) {
  // The whole FORMATETC has to match, medium included, not just the clipboard format.
  return std::ranges::count(Formats(), format) > 0 ? S_OK : DV_E_FORMATETC;
}

HRESULT DataSource::GetCanonicalFormatEtc(const FORMATETC& format, FORMATETC& canonical) {
  canonical = format;
  return S_OK;
}

HRESULT DataSource::SetData(const FORMATETC&, const STGMEDIUM&) { return DV_E_FORMATETC; }

HRESULT DataSource::EnumFormatEtc(DATADIR direction, Ref<IEnumFORMATETC>& formats) {
  // For any direction but DATADIR_GET the list is empty, in keeping with SetData, which accepts
  // nothing.
  formats = New<FormatEnumerator>(direction == DATADIR_GET ? Formats() : std::vector<FORMATETC>());
  return S_OK;
}

HRESULT DataSource::DAdvise(IAdviseSink& sink, Connection& connection) {
  connection = listeners_.Advise(sink);
  return S_OK;
}

HRESULT DataSource::DUnadvise(Connection connection) { return listeners_.Unadvise(connection); }

HRESULT DataSource::EnumDAdvise(std::vector<Connection>& connections) {
  connections = listeners_.Connections();
  return S_OK;
}

void DataSource::SendOnDataChange() {
  // The medium is empty: a listener that wants the new picture has to ask for it with GetData.
  listeners_.Tell([](IAdviseSink& sink) { sink.OnDataChange(PictureFormat(), {}); });
}

// Takes over what the source can render now; formats that fail are left out, so the copy may offer
// fewer than the source.
Ref<RenderedData> RenderedData::CopyOf(IDataObject& source) {
  const Ref<RenderedData> copy = New<RenderedData>();
  for (const FORMATETC& format : ListFormats(source)) {
    STGMEDIUM medium;
    if (format.format == LinkSourceFormat().format) {
      // The link source is fetched as a moniker and kept in its saved form, not by a plain
      // GetData.
      const std::optional<Moniker> name = FetchLinkSource(source);
      if (name) copy->Add(LinkSourceFormat(), name->Save());
    } else if (Succeeded(source.GetData(format, medium))) {
      if (const auto* stream = std::get_if<Ref<IStream>>(&medium)) {
        Bytes bytes;
        // Kept as bytes, since a stream has one position that all takers would share. The format
        // still says TYMED_ISTREAM, for which GetData makes a fresh stream from these bytes each
        // time.
        ReadToEnd(**stream, bytes);
        medium = std::move(bytes);
      }
      copy->Add(format, std::move(medium));
    }
  }
  return copy;
}

void RenderedData::Add(const FORMATETC& format, STGMEDIUM medium) {
  entries_.emplace_back(format, std::move(medium));
}

std::vector<FORMATETC> RenderedData::Formats() {
  std::vector<FORMATETC> formats;
  for (const auto& [format, medium] : entries_) formats.push_back(format);
  return formats;
}

HRESULT RenderedData::Render(const FORMATETC& format, STGMEDIUM& medium) {
  medium =
      std::ranges::find(entries_, format, [](const auto& entry) { return entry.first; })->second;
  const auto* original = std::get_if<Ref<IStorage>>(&medium);
  if (original == nullptr) return S_OK;
  // The taker may write into a storage, so it gets one of its own.
  const Ref<IStorage> copy = CreateTemporaryStorage();
  const HRESULT result = (*original)->CopyTo(*copy);
  medium = copy;
  return result;
}

}  // namespace ole
