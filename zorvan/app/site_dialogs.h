// The dialogs for addresses that the user names instead of clicking them.
#pragma once

#include "framework/dialog.h"
#include "zorvan/app/filtered_edit.h"

namespace zorvan {

class CDorvelApp;

class OpenSiteDialog : public framework::Dialog {
 public:
  explicit OpenSiteDialog(CDorvelApp& app);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CDorvelApp& app_;
  FilteredEdit address_;
};

/// Modeless: collects the addresses that the user picks with the right mouse button.
class BatchDownloadDialog : public framework::Dialog {
 public:
  static constexpr size_t kMaxSites = 256;

  explicit BatchDownloadDialog(CDorvelApp& app);

 protected:
  void OnInitDialog() override;
  void OnCancel() override { user::ShowWindow(handle(), user::SW_HIDE); }

 private:
  void OnAddSite();
  void OnRemoveSite();
  void OnStartDownload();

  CDorvelApp& app_;
};

}  // namespace zorvan
