// Data that one party offers another in several formats, and news of its changes.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "ole/moniker.h"
#include "ole/picture.h"
#include "user/clipboard.h"

namespace ole {

using CLIPFORMAT = uint16_t;

enum DVASPECT : uint32_t { DVASPECT_CONTENT = 1, DVASPECT_ICON = 4 };

enum TYMED : uint32_t {
  TYMED_NULL = 0,
  TYMED_HGLOBAL = 1,
  TYMED_ISTREAM = 4,
  TYMED_ISTORAGE = 8,
  TYMED_GDI = 16,
  TYMED_MFPICT = 32,
};

/// Data always covers the whole object, and is made for no particular device.
struct FORMATETC {
  CLIPFORMAT format = 0;
  DVASPECT aspect = DVASPECT_CONTENT;
  TYMED medium = TYMED_NULL;

  friend constexpr bool operator==(const FORMATETC&, const FORMATETC&) = default;
};

/// The formats of objects. Each registers its name with the clipboard.
FORMATETC EmbedSourceFormat();
FORMATETC EmbeddedObjectFormat();
FORMATETC ObjectDescriptorFormat();
FORMATETC LinkSourceDescriptorFormat();

/// A saved Moniker. It is fetched with GetDataHere.
FORMATETC LinkSourceFormat();

inline constexpr FORMATETC kTextFormat{user::CF_TEXT, DVASPECT_CONTENT, TYMED_HGLOBAL};
inline constexpr FORMATETC kBitmapFormat{user::CF_BITMAP, DVASPECT_CONTENT, TYMED_GDI};

constexpr FORMATETC PictureFormat(DVASPECT aspect = DVASPECT_CONTENT) {
  return {user::CF_METAFILEPICT, aspect, TYMED_MFPICT};
}

using SharedBitmap = std::shared_ptr<const gdi::Owned<HBITMAP>>;

/// Data in one of the media, which it releases itself. Bytes are the block of TYMED_HGLOBAL; a text
/// there ends with a zero.
using STGMEDIUM =
    std::variant<std::monostate, Bytes, Ref<IStream>, Ref<IStorage>, SharedBitmap, METAFILEPICT>;

Bytes TextToBlock(std::string_view text);
std::string TextFromBlock(const Bytes& block);

/// Tells the taker of some data what it would get.
struct OBJECTDESCRIPTOR {
  CLSID classId;
  DVASPECT aspect = DVASPECT_CONTENT;
  SIZEL size;
  std::string fullUserTypeName;
  std::string sourceOfCopy;

  Bytes ToBlock() const;
  static std::optional<OBJECTDESCRIPTOR> FromBlock(const Bytes& block);
};

class IAdviseSink : public Interface<IID::IAdviseSink> {
 public:
  virtual void OnDataChange(const FORMATETC& format, const STGMEDIUM& medium) = 0;
  virtual void OnViewChange(DVASPECT aspect) = 0;
  virtual void OnRename(const Moniker& name) = 0;
  virtual void OnSave() = 0;
  virtual void OnClose() = 0;
};

class IEnumFORMATETC : public Interface<IID::IEnumFORMATETC> {
 public:
  /// Go by `fetched`: the answer may be S_OK although the buffer was not filled.
  virtual HRESULT Next(std::span<FORMATETC> formats, uint32_t* fetched) = 0;
  virtual HRESULT Skip(uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(Ref<IEnumFORMATETC>& copy) = 0;
};

enum DATADIR : uint32_t { DATADIR_GET = 1, DATADIR_SET = 2 };

/// Names an advisory connection; never 0.
using Connection = uint32_t;

class IDataObject : public Interface<IID::IDataObject> {
 public:
  virtual HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) = 0;

  /// Writes into the caller's block, stream or storage.
  virtual HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) = 0;

  virtual HRESULT QueryGetData(const FORMATETC& format) = 0;
  virtual HRESULT GetCanonicalFormatEtc(const FORMATETC& format, FORMATETC& canonical) = 0;
  virtual HRESULT SetData(const FORMATETC& format, const STGMEDIUM& medium) = 0;
  virtual HRESULT EnumFormatEtc(DATADIR direction, Ref<IEnumFORMATETC>& formats) = 0;

  /// The sink gets OnDataChange whenever the data changes.
  virtual HRESULT DAdvise(IAdviseSink& sink, Connection& connection) = 0;
  virtual HRESULT DUnadvise(Connection connection) = 0;
  virtual HRESULT EnumDAdvise(std::vector<Connection>& connections) = 0;
};

/// Everything that the object's enumerator lists.
std::vector<FORMATETC> ListFormats(IDataObject& data);

/// The data in the medium `T`; nothing when the object does not give it so.
template <typename T>
std::optional<T> Fetch(IDataObject& data, const FORMATETC& format) {
  STGMEDIUM medium;
  if (Failed(data.GetData(format, medium)) || !std::holds_alternative<T>(medium)) return {};
  return std::get<T>(std::move(medium));
}

/// The name of the source to which the data offers a link.
std::optional<Moniker> FetchLinkSource(IDataObject& data);

/// Puts the data on the clipboard, which holds one reference to it; null empties the clipboard. Its
/// text and bitmap are offered to other programs too.
HRESULT OleSetClipboard(IDataObject* data);

/// A view of whatever the clipboard holds when it is asked, which may be nothing.
HRESULT OleGetClipboard(Ref<IDataObject>& data);

/// When the current task set the clipboard, renders every format and lets the data object go.
void OleFlushClipboard();

}  // namespace ole
