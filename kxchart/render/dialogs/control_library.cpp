/*
 * Loads KXCONTROL.DLL and KXBASE.DLL at run time and finds their functions by name. The control
 * library is returned with its module, because the entry points can be called only while the DLL
 * stays loaded. KXBASE is loaded anew for each help request.
 */
#include "kxchart/render/dialogs/control_library.h"

#include "user/common_dialogs.h"

namespace kxchart {

std::optional<ControlLibrary> LoadControlDll() {
  ControlLibrary library{kernel::Library("KXCONTROL.DLL")};
  // Function is deduced from the field's pointer type, so the declaration in ControlLibrary
  // decides the signature. The && chain below ends at the first name not found, and the partly
  // filled library is then dropped.
  const auto bind = [&]<typename Function>(Function*& entry, std::string_view name) {
    entry = library.module.Find<Function>(name);
    return entry != nullptr;
  };
  const bool complete = bind(library.dialogBoxParam, "KXC_DialogBoxParam") &&
                        bind(library.initLineStyleCombo, "KXC_InitLineStyleCombo") &&
                        bind(library.drawLineStyleCombo, "KXC_DrawLineStyleCombo") &&
                        bind(library.initColorCombo, "KXC_InitColorCombo") &&
                        bind(library.drawColorCombo, "KXC_DrawColorCombo") &&
                        bind(library.measureColorCombo, "KXC_MeasureColorCombo") &&
                        bind(library.chooseFont, "KXC_ChooseFont") &&
                        bind(library.getSaveFileName, "KXC_GetSaveFileName");
  if (!complete) return std::nullopt;
  return library;
}

void ShowDialogHelp(const GraphDialogParams& params, kxbase::HelpTopic topic) {
  const kernel::Library base("KXBASE.DLL");
  if (!base) ReportMissingLibrary("Error loading KXBASE.DLL");
  if (auto* show = base.Find<decltype(KX_HelpForDialogEx)>("KX_HelpForDialogEx")) {
    show(params.hostContext, topic);
  }
}

void ReportMissingLibrary(std::string_view message) {
  user::MessageBox(nullptr, message, "Library Load");
}

}  // namespace kxchart
