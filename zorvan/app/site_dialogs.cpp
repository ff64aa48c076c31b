/*
 * Lets the user name addresses in two ways: typed into a dialog that opens the address at once, or
 * picked in the page and gathered in a list for a batch. Both dialogs keep their data in the
 * shared program state, so it outlasts their windows. The list box mirrors the site list index by
 * index, and each change must reach both.
 */
#include "zorvan/app/site_dialogs.h"

#include <algorithm>

#include "kernel/format.h"
#include "zorvan/app/address.h"
#include "zorvan/app/application.h"
#include "zorvan/app/open_address.h"
#include "zorvan/res/dialogs.h"

namespace zorvan {
namespace {

/// Whether the address has been fetched, which none is: the browser does not use the network.
bool DownloadSite(std::string_view /*address*/) { return false; }

}  // namespace

OpenSiteDialog::OpenSiteDialog(CDorvelApp& app) : Dialog(kOpenSiteTemplate), app_(app) {}

void OpenSiteDialog::OnInitDialog() {
  address_.SubclassDlgItem(kSiteEdit, handle(), kEveryCharacter);
  user::SetWindowText(address_.handle(), app_.state.OpenSiteDefault);
}

void OpenSiteDialog::OnOK() {
  // Read before the base handler runs, which may end the dialog and its edit field. The text is
  // stored as typed and normalized only for opening, so the next dialog offers what the user
  // wrote.
  app_.state.OpenSiteDefault = user::GetWindowText(address_.handle());
  Dialog::OnOK();
  OpenUrl(app_, NormalizeUrl(app_.state.OpenSiteDefault), OpenMode::Named);
}

BatchDownloadDialog::BatchDownloadDialog(CDorvelApp& app)
    : Dialog(kBatchDownloadTemplate), app_(app) {
  AddCommands({{kAddSiteButton, [this] { OnAddSite(); }},
               {kRemoveSiteButton, [this] { OnRemoveSite(); }},
               {kStartButton, [this] { OnStartDownload(); }}});
}

void BatchDownloadDialog::OnInitDialog() {
  for (const std::string& site : app_.state.SiteList) user::AddItem(Item(kSiteListBox), site);
}

void BatchDownloadDialog::OnAddSite() {
  std::string& picked = app_.state.RememberedSite;
  std::vector<std::string>& sites = app_.state.SiteList;
  HWND list = Item(kSiteListBox);
  if (picked.empty()) {
    app_.ShowMessage(
        "No valid internet address added.\nMake sure to click on the hyper link you want to "
        "download using the right mouse button before clicking on the 'Add' button.");
  } else if (picked == kNotASite) {
    app_.ShowMessage("Not a valid internet address.");
  } else if (const auto listed = std::ranges::find(sites, picked); listed != sites.end()) {
    // A site that is listed already is only selected; its place in the vector is also its place in
    // the list box.
    user::SelectItem(list, static_cast<int>(listed - sites.begin()));
  } else if (sites.size() < kMaxSites) {
    user::SelectItem(list, user::AddItem(list, sites.emplace_back(picked)));
  } else {
    app_.ShowMessage(
        kernel::Format("Can't download more than %d sites at the same time!", kMaxSites));
    // Leaves the pick in place, so that it can be added once another site has been removed. The
    // other branches all use it up.
    return;
  }
  picked.clear();
}

void BatchDownloadDialog::OnRemoveSite() {
  const int selected = user::GetSelectedItem(Item(kSiteListBox));
  if (selected == user::kNoItem) return;
  user::DeleteItem(Item(kSiteListBox), selected);
  // Erases at the index that the list box has just lost, which keeps later selections pointing at
  // the right site.
  app_.state.SiteList.erase(app_.state.SiteList.begin() + selected);
}

void BatchDownloadDialog::OnStartDownload() {
  const auto downloaded = std::ranges::count_if(app_.state.SiteList, [](const std::string& site) {
    return DownloadSite(NormalizeUrl(site));
  });
  app_.ShowMessage(kernel::Format(
      "Batch download finished!\n%d files have been downloaded from Internet.", downloaded));
}

}  // namespace zorvan
