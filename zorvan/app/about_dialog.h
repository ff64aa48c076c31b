/*
 * Shows the dialog laid out by kAboutTemplate and sets the program's icon in it during dialog
 * initialisation.
 */
#pragma once

#include "framework/dialog.h"
#include "zorvan/res/dialogs.h"
#include "zorvan/res/pictures.h"

namespace zorvan {

class AboutDialog : public framework::Dialog {
 public:
  AboutDialog() : Dialog(kAboutTemplate) {}

 protected:
  void OnInitDialog() override { user::SetControlIcon(Item(kAboutIcon), ProgramIcon()); }
};

}  // namespace zorvan
