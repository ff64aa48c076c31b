#include "kxchart/roi/roi_control.h"

#include "kernel/ascii.h"
#include "kxchart/roi/export_frame.h"

namespace kxchart::roi {

KXROICONTROL::KXROICONTROL(KXAPPLICATION& application, const ControlCreateParams& params)
    : TaskObject(application),
      host_(params.notify, params.userData),
      applicationName_(kernel::FieldText(params.applicationName), memory()),
      containerObjectName_(kernel::FieldText(params.objectName), memory()) {
  const bool hasContext = params.call != nullptr && params.call->context != nullptr;
  const bool hasVariable = params.variable != nullptr && *params.variable != nullptr;
  if (params.noAutomation == 0 && hasContext && hasVariable) {
    MakeScriptObject(*params.call->context, *params.variable);
  }
}

KXROICONTROL::~KXROICONTROL() {
  // A script may hold the dispatcher for longer.
  if (dispatcher_) dispatcher_->SetOwner(nullptr);
}

void KXROICONTROL::MakeScriptObject(kxrun::ScriptContext& context, RunVariableRef variable) {
  const RunObjectRef object = context.CreateObject(kRunTypeControlObject, context.ClassGroup());
  context.AssignObject(variable, kxrun::ObjectValue(kRunTypeControlObject, object));
  dispatcher_ = HandleIn<KXROIDISPATCHER>(context, object);
  if (dispatcher_) dispatcher_->SetOwner(this);
}

}  // namespace kxchart::roi
