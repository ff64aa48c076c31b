// The outside components that the dialogs load by name.
#pragma once

#include <optional>

#include "kernel/module.h"
#include "kxbase/kxbase.h"
#include "kxchart/dialogs.h"
#include "kxcontrol/kxcontrol.h"

namespace kxchart {

/// One use of KXCONTROL, with its entry points.
struct ControlLibrary {
  kernel::Library module;
  decltype(&KXC_DialogBoxParam) dialogBoxParam;
  decltype(&KXC_InitLineStyleCombo) initLineStyleCombo;
  decltype(&KXC_DrawLineStyleCombo) drawLineStyleCombo;
  decltype(&KXC_InitColorCombo) initColorCombo;
  decltype(&KXC_DrawColorCombo) drawColorCombo;
  decltype(&KXC_MeasureColorCombo) measureColorCombo;
  decltype(&KXC_ChooseFont) chooseFont;
  decltype(&KXC_GetSaveFileName) getSaveFileName;
};

/// Nothing when the library, or one of its entry points, is missing.
std::optional<ControlLibrary> LoadControlDll();

/// Has KXBASE show the help for a topic.
void ShowDialogHelp(const GraphDialogParams& params, kxbase::HelpTopic topic);

/// Tells the user that a library is missing.
void ReportMissingLibrary(std::string_view message);

}  // namespace kxchart
