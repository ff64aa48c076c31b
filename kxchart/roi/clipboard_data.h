// A task's copy of an object on the clipboard.
#pragma once

#include <array>
#include <span>

#include "kxchart/graph/pool_object.h"
#include "ole/data_transfer.h"

namespace kxchart::roi {

/// Offers a saved copy of an object. It lives as long as its task, and is empty again once nobody
/// holds a reference to it.
class KX_EXPORTED KXOLECLIPBOARDDATAOBJECT final : public ole::IDataObject {
 public:
  explicit KXOLECLIPBOARDDATAOBJECT(const Pool& pool);

  /// Puts the copy `source`, which is saved in `storage`, on the clipboard.
  ole::HRESULT SetClipboardContents(ole::Ref<ole::IDataObject> source,
                                    ole::Ref<ole::IStorage> storage, std::string_view descriptor,
                                    bool isLink);

  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  ole::HRESULT GetData(const ole::FORMATETC& format, ole::STGMEDIUM& medium) override;
  ole::HRESULT GetDataHere(const ole::FORMATETC& format, ole::STGMEDIUM& medium) override;
  ole::HRESULT QueryGetData(const ole::FORMATETC& format) override;
  ole::HRESULT GetCanonicalFormatEtc(const ole::FORMATETC& format,
                                     ole::FORMATETC& canonical) override;
  ole::HRESULT SetData(const ole::FORMATETC& format, const ole::STGMEDIUM& medium) override;
  ole::HRESULT EnumFormatEtc(ole::DATADIR direction,
                             ole::Ref<ole::IEnumFORMATETC>& formats) override;
  ole::HRESULT DAdvise(ole::IAdviseSink& sink, ole::Connection& connection) override;
  ole::HRESULT DUnadvise(ole::Connection connection) override;
  ole::HRESULT EnumDAdvise(std::vector<ole::Connection>& connections) override;

 private:
  /// The last two are offered for a link only.
  static constexpr size_t kFormatCount = 7;
  static constexpr size_t kLinkFormatCount = 2;

  /// The text that stands for the object: the full name of its type.
  ole::HRESULT RenderText(ole::STGMEDIUM& medium) const;

  Pool pool_;
  uint32_t references_ = 0;
  ole::Ref<ole::IDataObject> source_;
  ole::Ref<ole::IStorage> storage_;
  PoolString descriptor_;
  bool isLink_ = false;
  std::array<ole::FORMATETC, kFormatCount> formats_;
};

/// Walks over the formats of a clipboard object, which it keeps referenced.
class KX_EXPORTED KXENUMFORMATETC final : public ole::IEnumFORMATETC {
 public:
  static ole::HRESULT Create(const Pool& pool, ole::IUnknown& owner,
                             std::span<const ole::FORMATETC> formats, size_t position,
                             ole::Ref<ole::IEnumFORMATETC>& made);

  KXENUMFORMATETC(const Pool& pool, ole::IUnknown& owner, std::span<const ole::FORMATETC> formats,
                  size_t position)
      : pool_(pool), owner_(&owner), formats_(formats), position_(position) {}

  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  /// S_OK whenever a format was left.
  ole::HRESULT Next(std::span<ole::FORMATETC> formats, uint32_t* fetched) override;

  /// Refuses to reach the end, and then stays where it is.
  ole::HRESULT Skip(uint32_t count) override;

  ole::HRESULT Reset() override;
  ole::HRESULT Clone(ole::Ref<ole::IEnumFORMATETC>& copy) override;

 private:
  Pool pool_;
  ole::Ref<ole::IUnknown> owner_;
  std::span<const ole::FORMATETC> formats_;
  size_t position_;
  uint32_t references_ = 0;
};

}  // namespace kxchart::roi
