#pragma once

#include "kxchart/roi/dispatcher.h"
#include "kxchart/roi/shared_object.h"
#include "kxrun/script_call.h"
#include "ole/automation.h"

namespace kxchart::roi {

class KXROICONTROL;

/// The host's handle on an automation object. One that belongs to a control serves that control's
/// object, to which it connects on first use.
class KXROIDISPATCHER final : public SharedObject {
 public:
  static constexpr Facility kNullHandle = Facility::NullDispatcher;
  static constexpr auto kInstanceSelector = kxrun::InstanceSelector::Object;

  explicit KXROIDISPATCHER(KXAPPLICATION& application) : SharedObject(application) {}

  void SetOwner(KXROICONTROL* control) { owner_ = control; }
  void Assign(ole::Ref<ole::IDispatch> object) { object_ = std::move(object); }
  void ReleaseObject() { object_ = nullptr; }
  void Abandon() override { ReleaseObject(); }

  // A control's dispatcher refuses these three.
  Facility Clear();
  Facility OpenNew(const char* progId);
  Facility Open(const DispatchOpenParams& params);

  bool HasObject() const { return static_cast<bool>(object_); }

  /// Whether there is an object, once the owner has been asked for its own.
  bool Connect();

  // These four need an object.
  Facility EnumMethods(const MemberListParams& params) const;
  Facility GetProperty(const DispatchPropertyParams& params);
  Facility SetProperty(const DispatchPropertyParams& params);
  Facility CallMethod(const DispatchCallParams& params);

 private:
  /// A member of the object, with a reference that lasts through the call.
  struct Member {
    ole::Ref<ole::IDispatch> object;
    ole::DISPID id = 0;
  };

  Facility FindMember(const char* name, Facility noName, Facility unknown, Member& member) const;

  KXROICONTROL* owner_ = nullptr;
  ole::Ref<ole::IDispatch> object_;
};

}  // namespace kxchart::roi
