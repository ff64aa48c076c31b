/*
 * Gives a host plain functions over KXROIDISPATCHER objects and packs their outcome into one
 * RoiResult: 0 for success, otherwise the Facility in the high word and a negative code in the low
 * one. A handle comes from the create call, is passed to the others, and its reference is given up
 * by the destroy call. Creation and the class list set the current task up first; the rest rely on
 * a handle that exists.
 */
#include "kxchart/roi/export_frame.h"
#include "kxchart/roi/roi_dispatcher.h"
#include "ole/class_id.h"
#include "ole/registry.h"
#include "user/controls.h"

using namespace kxchart::roi;
using enum Facility;

namespace {

Facility ListClasses(HWND box) {
  user::ClearItems(box);
  for (size_t i = 0; const auto key = ole::RegEnumKey(ole::HKEY_CLASSES_ROOT, i); ++i) {
    const ole::CLSID id = ole::CLSIDFromString(*key).value_or(ole::CLSID_NULL);
    // Keys that name no class, such as those of file extensions, do not resolve and are left out.
    if (id == ole::CLSID_NULL) continue;
    // Going from the key to its class and back gives one ProgID for keys that share a class, and
    // the box is searched so that it is added once.
    const std::string progId = ole::ProgIDFromCLSID(id).value_or("");
    if (!progId.empty() && user::FindItemByPrefix(box, progId) == user::kNoItem) {
      user::AddItem(box, progId);
    }
  }
  user::SelectItem(box, 0);
  return Ok;
}

/// The body of an export that uses a member of the object by name.
template <typename Operation, typename Record>
RoiResult UseMember(HROIDISPATCHER dispatcher, Operation operation, const Record* params) {
  // The nested calls check in turn: the handle, then the connection, then the record. A null
  // record on a dispatcher that cannot connect therefore gives NothingToDispatch, not NullRecord.
  // The outer call also covers an allocation failure inside Connect.
  return Pack(Perform(dispatcher, [&](KXROIDISPATCHER& self) {
    return self.Connect() ? Perform(&self, operation, params) : NothingToDispatch;
  }));
}

}  // namespace

RoiResult KXROI_DISPATCHERCREATE(HROIDISPATCHER* dispatcher) {
  return CreateHandle(dispatcher, DispatcherNotAllocated, kSetUpFailure);
}

RoiResult KXROI_DISPATCHERDESTROY(HROIDISPATCHER dispatcher) {
  if (dispatcher != nullptr) dispatcher->Release();
  return Pack(Ok);
}

RoiResult KXROI_DISPATCHERCLEAR(HROIDISPATCHER dispatcher) {
  return Pack(Perform(dispatcher, &KXROIDISPATCHER::Clear), {{AttachedToControl, -1}});
}

RoiResult KXROI_DISPATCHEROPENNEW(HROIDISPATCHER dispatcher, const char* const* progId) {
  const UserCodes codes = {{AttachedToControl, -1},
                           {NewClassNotFound, -2},
                           {NewCreateFailed, -3},
                           {NewNotDispatchable, -4}};
  return Pack(Perform(dispatcher, &KXROIDISPATCHER::OpenNew, progId), codes);
}

RoiResult KXROI_DISPATCHEROPEN(HROIDISPATCHER dispatcher, const DispatchOpenParams* params) {
  // BindFailed, for example, returns its Facility in the high word and -7 in the low one; a null
  // record is not listed here and gets -9.
  const UserCodes codes = {{AttachedToControl, -1}, {OpenClassNotFound, -2},
                           {OpenCreateFailed, -3},  {OpenNotDispatchable, -4},
                           {NoActiveObject, -5},    {BadFileName, -6},
                           {BindFailed, -7},        {NoPersistFile, -8}};
  return Pack(Perform(dispatcher, &KXROIDISPATCHER::Open, params), codes);
}

RoiResult KXROI_DISPATCHERLISTBOX(HROIDISPATCHER dispatcher, const MemberListParams* params) {
  // A null handle skips this test, so that Perform reports it.
  if (dispatcher != nullptr && !dispatcher->HasObject()) return Pack(NothingToList);
  return Pack(Perform(dispatcher, &KXROIDISPATCHER::EnumMethods, params));
}

RoiResult KXROI_DISPATCHERGETPROPERTY(HROIDISPATCHER dispatcher,
                                      const DispatchPropertyParams* params) {
  return UseMember(dispatcher, &KXROIDISPATCHER::GetProperty, params);
}

RoiResult KXROI_DISPATCHERSETPROPERTY(HROIDISPATCHER dispatcher,
                                      const DispatchPropertyParams* params) {
  return UseMember(dispatcher, &KXROIDISPATCHER::SetProperty, params);
}

RoiResult KXROI_DISPATCHERCALLMETHOD(HROIDISPATCHER dispatcher, const DispatchCallParams* params) {
  return UseMember(dispatcher, &KXROIDISPATCHER::CallMethod, params);
}

RoiResult KXROI_DISPATCHERCLASSNAMELISTBOX(int16_t /*unused*/, HWND box, int16_t /*isCombo*/) {
  if (const RoiResult failure = EnsureSetUp()) return failure;
  return Pack(kernel::Guarded(NoWorkBuffer, [&] { return ListClasses(box); }));
}
