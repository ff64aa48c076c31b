#pragma once

#include "kxchart/roi/control.h"
#include "kxchart/roi/host.h"
#include "kxchart/roi/roi_dispatcher.h"

namespace kxchart::roi {

/// The side of a control that faces its host: the callback, the names and the settings.
class KXROICONTROL : public TaskObject {
 public:
  ~KXROICONTROL() override;

  const Host& host() const { return host_; }
  void SetHost(const Host& host) { host_ = host; }
  void Silence() override { host_.Silence(); }
  void Repaint() const { host_.Tell(kNotifyRepaint); }

  std::string_view applicationName() const { return applicationName_; }
  std::string_view containerObjectName() const { return containerObjectName_; }
  void SetContainerObjectName(std::string_view name) { containerObjectName_ = name; }

  /// Null for a control without a script object.
  KXROIDISPATCHER* dispatcher() const { return dispatcher_.get(); }

  /// Connects the dispatcher to the control's object.
  virtual Facility UpdateDispatcher() = 0;

  struct Settings {
    int16_t contentsAllowed = kRoiEmbeddedOnly;
    int16_t linkUpdateOption = 0;
    int16_t displayType = kRoiShowIcon;
  };

  Settings& settings() { return settings_; }
  bool ShowsIcon() const { return settings_.displayType == kRoiShowIcon; }
  bool AllowsEmbedding() const { return settings_.contentsAllowed != kRoiLinkedOnly; }
  bool AllowsLinks() const { return settings_.contentsAllowed != kRoiEmbeddedOnly; }

 protected:
  KXROICONTROL(KXAPPLICATION& application, const ControlCreateParams& params);

 private:
  void MakeScriptObject(kxrun::ScriptContext& context, RunVariableRef variable);

  Host host_;
  PoolString applicationName_;
  PoolString containerObjectName_;
  Settings settings_;
  ole::Ref<KXROIDISPATCHER> dispatcher_;
};

}  // namespace kxchart::roi
