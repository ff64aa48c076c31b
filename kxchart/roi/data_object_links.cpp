// Keeping a linked object in step with its source.
#include "kxchart/roi/ole_control.h"

namespace kxchart::roi {
namespace {

using namespace ole;
using kxoledlg::LinkId;

/// The null class when the source cannot be reached.
CLSID ClassOfSource(const Moniker& source) {
  Ref<IUnknown> bound;
  source.BindToObject(bound);
  const Ref<IOleObject> object = Query<IOleObject>(bound);
  return object ? object->GetUserClassID() : CLSID_NULL;
}

/// What follows the file and one delimiter is the item.
Moniker SplitDisplayName(std::string_view displayName, size_t fileLength) {
  const Moniker file = Moniker::OfFile(displayName.substr(0, fileLength));
  if (displayName.size() <= fileLength) return file;
  return file.WithItem("\\", displayName.substr(fileLength + 1));
}

}  // namespace

Facility KXOLEDATAOBJECT::SetupLink() {
  uint32_t option = 0;
  if (!link_ || Failed(link_->GetUpdateOptions(option)) || option != OLEUPDATE_ALWAYS) {
    return Facility::Ok;
  }
  const std::optional<HWND> window = host().Window();
  if (!window) return Facility::NoControlWindow;
  const std::string_view title = control_->applicationName();
  if (kxoledlg::UpdateLinksDialog(linkContainer_, *window, title, /*linkCount=*/1)) {
    return Facility::Ok;
  }
  if (kxoledlg::PromptLinkSourceUnavailable(*window, title) == kxoledlg::Answer::Links) {
    kxoledlg::EditLinksDialog(linkContainer_, *window);
  }
  return Facility::Ok;
}

HRESULT KXOLEDATAOBJECT::SetLinkSource(LinkId link, std::string_view displayName, size_t fileLength,
                                       bool validate) {
  if (!Has(link)) return E_FAIL;
  const std::optional<Moniker> source =
      validate ? Moniker::ParseDisplayName(displayName) : SplitDisplayName(displayName, fileLength);
  const CLSID id = validate && source ? ClassOfSource(*source) : CLSID_NULL;
  if (id != CLSID_NULL) sourceAvailable_ = true;

  const HRESULT result =
      source ? link_->SetSourceMoniker(&*source, id) : link_->SetSourceDisplayName(displayName);
  if (Failed(result)) return result;
  return sourceAvailable_ ? S_OK : S_FALSE;
}

HRESULT KXOLEDATAOBJECT::GetLinkSource(LinkId link, kxoledlg::LinkSource& source) const {
  if (!Has(link)) return E_FAIL;
  source = {.available = sourceAvailable_, .selected = selection_.has_value()};
  if (std::optional<Moniker> moniker; Succeeded(link_->GetSourceMoniker(moniker))) {
    object_->GetUserType(UserClassType::Full, source.fullType);
    object_->GetUserType(UserClassType::Short, source.shortType);
    source.fileLength = moniker->File().size();
  }
  return link_->GetSourceDisplayName(source.displayName);
}

HRESULT KXOLEDATAOBJECT::UpdateLink(LinkId link) const {
  if (!Has(link)) return E_FAIL;
  const HRESULT result = object_->IsUpToDate() == S_OK ? S_OK : object_->Update();
  return Failed(result) ? result : S_OK;
}

HRESULT KXOLEDATAOBJECT::CancelLink(LinkId link) const {
  return Has(link) ? link_->SetSourceMoniker(nullptr, CLSID_NULL) : E_FAIL;
}

HRESULT KXOLEDATAOBJECT::SetLinkUpdateOptions(LinkId link, uint32_t option) const {
  return Has(link) ? link_->SetUpdateOptions(option) : E_FAIL;
}

HRESULT KXOLEDATAOBJECT::GetLinkUpdateOptions(LinkId link, uint32_t& option) const {
  return Has(link) ? link_->GetUpdateOptions(option) : E_FAIL;
}

}  // namespace kxchart::roi
