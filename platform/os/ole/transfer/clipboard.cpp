#include "gdi/bitmap.h"
#include "kernel/guarded.h"
#include "kernel/task.h"
#include "ole/data_source.h"

namespace ole {
namespace {

struct Contents {
  Ref<IDataObject> data;
  HTASK owner = 0;        ///< 0 once the data is rendered, and so belongs to no task.
  uint32_t sequence = 0;  ///< Of the desktop's clipboard when the data was put there.
};

Contents& Held() {
  static auto& contents = *new Contents;
  return contents;
}

/// The held data, unless somebody else has used the desktop's clipboard since.
Ref<IDataObject> CurrentData() {
  if (Held().data && Held().sequence != user::GetClipboardSequenceNumber()) Held() = {};
  return Held().data;
}

/// What the desktop's clipboard holds.
Ref<IDataObject> DesktopData() {
  const Ref<RenderedData> data = New<RenderedData>();
  const user::Clipboard clipboard;
  if (const std::optional<std::string> text = clipboard.GetText()) {
    data->Add(kTextFormat, TextToBlock(*text));
  }
  if (gdi::Owned bitmap(clipboard.GetBitmap()); bitmap) {
    data->Add(kBitmapFormat, std::make_shared<const gdi::Owned<HBITMAP>>(std::move(bitmap)));
  }
  return data;
}

bool OfferToDesktop(IDataObject* data) {
  user::Clipboard clipboard;
  if (!clipboard.Empty()) return false;
  if (data == nullptr) return true;
  if (const auto text = Fetch<Bytes>(*data, kTextFormat)) clipboard.SetText(TextFromBlock(*text));
  if (const auto bitmap = Fetch<SharedBitmap>(*data, kBitmapFormat)) {
    clipboard.SetBitmap((*bitmap)->get());
  }
  return true;
}

/// Looks the data up for every call, so that its holder never keeps a task's object alive.
class ClipboardView final : public Object<IDataObject> {
 public:
  HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override {
    return Data()->GetData(format, medium);
  }
  HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override {
    return Data()->GetDataHere(format, medium);
  }
  HRESULT QueryGetData(const FORMATETC& format) override { return Data()->QueryGetData(format); }
  HRESULT GetCanonicalFormatEtc(const FORMATETC& format, FORMATETC& canonical) override {
    return Data()->GetCanonicalFormatEtc(format, canonical);
  }
  HRESULT SetData(const FORMATETC& format, const STGMEDIUM& medium) override {
    return Data()->SetData(format, medium);
  }
  HRESULT EnumFormatEtc(DATADIR direction, Ref<IEnumFORMATETC>& formats) override {
    return Data()->EnumFormatEtc(direction, formats);
  }
  HRESULT DAdvise(IAdviseSink& sink, Connection& connection) override {
    return Data()->DAdvise(sink, connection);
  }
  HRESULT DUnadvise(Connection connection) override { return Data()->DUnadvise(connection); }
  HRESULT EnumDAdvise(std::vector<Connection>& connections) override {
    return Data()->EnumDAdvise(connections);
  }

 private:
  static Ref<IDataObject> Data() {
    const Ref<IDataObject> data = CurrentData();
    return data ? data : DesktopData();
  }
};

}  // namespace

HRESULT OleSetClipboard(IDataObject* data) {
  if (!OfferToDesktop(data)) return E_FAIL;
  Held() = {data, kernel::GetCurrentTask(), user::GetClipboardSequenceNumber()};
  return S_OK;
}

HRESULT OleGetClipboard(Ref<IDataObject>& data) {
  data = New<ClipboardView>();
  return S_OK;
}

void OleFlushClipboard() {
  if (Held().owner != kernel::GetCurrentTask()) return;
  const Ref<IDataObject> data = CurrentData();
  // The task's object has to go even if there is no memory for the copy.
  const uint32_t sequence = std::exchange(Held(), {}).sequence;
  if (data) kernel::Guarded([&] { Held() = {RenderedData::CopyOf(*data), 0, sequence}; });
}

}  // namespace ole
