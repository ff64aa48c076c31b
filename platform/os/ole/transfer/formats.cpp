/*
 * Describes the clipboard formats for embedding and linking, converts text and object descriptors
 * to and from raw blocks, and reads formats and link sources out of a data object. Each format is
 * tied to a storage medium, which a request has to match, as FetchLinkSource does with its stream.
 */
#include "kernel/ascii.h"
#include "ole/data_transfer.h"
#include "ole/record.h"

namespace ole {
namespace {

// Registering a known name gives the same number again, so the formats can be built anew on each
// call.
FORMATETC Named(std::string_view name, TYMED medium) {
  return {user::RegisterClipboardFormat(name), DVASPECT_CONTENT, medium};
}

}  // namespace

FORMATETC EmbedSourceFormat() { return Named("Embed Source", TYMED_ISTORAGE); }
FORMATETC EmbeddedObjectFormat() { return Named("Embedded Object", TYMED_ISTORAGE); }
FORMATETC ObjectDescriptorFormat() { return Named("Object Descriptor", TYMED_HGLOBAL); }
FORMATETC LinkSourceDescriptorFormat() { return Named("Link Source Descriptor", TYMED_HGLOBAL); }
FORMATETC LinkSourceFormat() { return Named("Link Source", TYMED_ISTREAM); }

Bytes TextToBlock(std::string_view text) { return Bytes(text) + '\0'; }

std::string TextFromBlock(const Bytes& block) { return std::string(kernel::FieldText(block)); }

// Writes the fields in the order in which FromBlock reads them; the two must change together.
Bytes OBJECTDESCRIPTOR::ToBlock() const {
  kernel::ByteWriter out;
  PutClass(out, classId);
  out.Put<DVASPECT>(aspect);
  PutSize(out, size);
  PutCounted(out, fullUserTypeName);
  PutCounted(out, sourceOfCopy);
  return out.Take();
}

std::optional<OBJECTDESCRIPTOR> OBJECTDESCRIPTOR::FromBlock(const Bytes& block) {
  kernel::ByteReader in(block);
  // Braces evaluate their initialisers from left to right, so the reads follow the layout of the
  // block.
  const OBJECTDESCRIPTOR descriptor{GetClass(in), in.Get<DVASPECT>(), GetSize(in),
                                    std::string(GetCounted(in)), std::string(GetCounted(in))};
  return in.Ok() ? std::optional(descriptor) : std::nullopt;
}

std::vector<FORMATETC> ListFormats(IDataObject& data) {
  std::vector<FORMATETC> formats;
  Ref<IEnumFORMATETC> enumerator;
  if (Failed(data.EnumFormatEtc(DATADIR_GET, enumerator))) return formats;
  for (;;) {
    FORMATETC format;
    uint32_t fetched = 0;
    enumerator->Next({&format, 1}, &fetched);
    // The count ends the loop, and it is reset in each round, so a Next that writes no count stops
    // it too.
    if (fetched == 0) return formats;
    formats.push_back(format);
  }
}

std::optional<Moniker> FetchLinkSource(IDataObject& data) {
  const Ref<IStream> stream = CreateTemporaryStream();
  STGMEDIUM medium = stream;
  Bytes saved;
  // Writing leaves the stream positioned after the data, hence the seek before it is read back.
  if (Failed(data.GetDataHere(LinkSourceFormat(), medium)) ||
      Failed(stream->Seek(0, SeekOrigin::Start)) || Failed(ReadToEnd(*stream, saved))) {
    return std::nullopt;
  }
  return Moniker::Load(saved);
}

}  // namespace ole
