#pragma once

#include "framework/dialog.h"
#include "zorvan/app/hot_list.h"

namespace zorvan {

class CDorvelApp;

class HotListDialog : public framework::Dialog {
 public:
  explicit HotListDialog(CDorvelApp& app);

 protected:
  void OnInitDialog() override;
  bool OnCommand(const user::Command& command) override;

 private:
  void OnGoto();
  void OnAdd();
  void OnDelete();
  /// Says that the list's file could not be written, for the reason in errno.
  void ReportUnsaved() const;

  CDorvelApp& app_;
  HotList entries_;
};

}  // namespace zorvan
