// What a host does with a data object's object: verbs, copies, drags and automation.
#include "kernel/scope.h"
#include "kxchart/roi/lookup.h"
#include "kxchart/roi/ole_control.h"
#include "kxoledlg/helpers.h"
#include "user/icon.h"

namespace kxchart::roi {
namespace {

using namespace ole;
using enum Facility;

// The table is built anew for each call, because the entry for kRoiDoVerb carries the verb number
// from the host's record, passed through as it is. A code outside the table gives nothing, which
// Activate reports as BadActivateCode.
std::optional<int32_t> VerbOf(const ActivateParams& params) {
  return Lookup<int, std::optional<int32_t>>(params.code,
                                             {{kRoiOpen, OLEIVERB_OPEN},
                                              {kRoiShow, OLEIVERB_SHOW},
                                              {kRoiHide, OLEIVERB_HIDE},
                                              {kRoiUiActivate, OLEIVERB_UIACTIVATE},
                                              {kRoiInPlaceActivate, OLEIVERB_INPLACEACTIVATE},
                                              {kRoiDiscardUndoState, OLEIVERB_DISCARDUNDOSTATE},
                                              {kRoiDoVerb, params.verb}},
                                             std::nullopt);
}

// OLEOBJ_S_CANNOT_DOVERB_NOW is a success code, so without its entry the fallback would turn it
// into Ok. Failures outside the table become VerbFailed.
Facility VerbResult(HRESULT result) {
  return Lookup(result,
                {{OLEOBJ_S_CANNOT_DOVERB_NOW, VerbNotNow},
                 {E_NOTIMPL, VerbNotImplemented},
                 {OLEOBJ_E_NOVERBS, NoVerbs},
                 {OLEOBJ_E_INVALIDVERB, InvalidVerb}},
                Failed(result) ? VerbFailed : Ok);
}

bool IsOle1(IOleObject& object) { return CoIsOle1Class(object.GetUserClassID()); }

}  // namespace

Facility KXOLEDATAOBJECT::Activate(ActivateParams& params) {
  std::optional<int32_t> verb = VerbOf(params);
  if (!verb) return BadActivateCode;
  // Objects shown as icons and OLE 1 objects are opened in a window of their own instead. The test
  // is on the verb, not the code, so kRoiDoVerb with verb -5, which is OLEIVERB_INPLACEACTIVATE,
  // is redirected too.
  if (verb == OLEIVERB_INPLACEACTIVATE && (control_->ShowsIcon() || IsOle1(*object_))) {
    verb = OLEIVERB_OPEN;
  }
  // ToDeviceUnits also writes its result back to params.rect, so the record holds device units
  // afterwards, no longer tenths of a millimetre.
  const VerbCall call{*verb, params.message, &clientSite_, params.parent,
                      ToDeviceUnits(nullptr, params.rect)};
  const Facility result = VerbResult(object_->DoVerb(call));
  // The exchange stands last so that lockedRunning_ is touched only after a successful in-place
  // activation. The first one takes the running lock; later ones find the flag set and add no
  // second lock.
  if (result == Ok && verb == OLEIVERB_INPLACEACTIVATE && !std::exchange(lockedRunning_, true)) {
    OleLockRunning(*object_, /*lock=*/true, /*lastUnlockCloses=*/false);
  }
  return result;
}

Facility KXOLEDATAOBJECT::AddVerbsToMenu(const SelectParams& params) const {
  kxoledlg::AddVerbMenu(
      params.selected != 0 ? object_.get() : nullptr,
      {params.menu, params.position, params.firstVerbCommand, params.addConvert != 0});
  return Ok;
}

Facility KXOLEDATAOBJECT::Select(const SelectParams& params) {
  if (params.addVerbMenu != 0) AddVerbsToMenu(params);
  selection_ = params.selected != 0 ? std::optional(params) : std::nullopt;
  return Ok;
}

Facility KXOLEDATAOBJECT::ClipboardCopy() const {
  KXOLECLIPBOARDDATAOBJECT& clipboard = control_->application().clipboard();
  const OBJECTDESCRIPTOR descriptor =
      DescribeObject(*object_, aspect_, control_->applicationName());

  // The clipboard is given a second object, not this one. Its storage goes along because the copy
  // was created in it, which is also why the copy is saved with sameAsLoad.
  const Ref<IStorage> storage = CreateTemporaryStorage();
  const Ref<IDataObject> original = Query<IDataObject>(object_);
  Ref<IOleObject> copy;
  if (!original || Failed(OleCreateFromData(*original, nullptr, *storage, copy))) return CopyFailed;
  if (!IsOle1(*copy)) EnsureRunning(*copy);
  if (const Facility saved = SaveObject(*copy, *storage, /*sameAsLoad=*/true); Failed(saved)) {
    return saved;
  }
  const HRESULT set = clipboard.SetClipboardContents(
      Query<IDataObject>(copy), storage, descriptor.ToBlock(), static_cast<bool>(link_));
  return Failed(set) ? SetClipboardFailed : Ok;
}

Facility KXOLEDATAOBJECT::DoDragDrop() {
  const Ref<IDataObject> data = Query<IDataObject>(object_);
  if (!data) return DragFailed;
  const kernel::ScopedValue dragging(dragging_, true);
  uint32_t effect = DROPEFFECT_NONE;
  const HRESULT result =
      ole::DoDragDrop(*data, dropSource_, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
  // The table is built after the drag has ended, so it sees the final effect. A drop that moved
  // gives DragMoved; one that copied gives Ok.
  return Lookup(result,
                {{S_OK, Ok},
                 {DRAGDROP_S_DROP, effect == DROPEFFECT_MOVE ? DragMoved : Ok},
                 {DRAGDROP_S_CANCEL, DragCancelled}},
                DragFailed);
}

std::string KXOLEDATAOBJECT::ClassName(UserClassType form) const {
  constexpr size_t kMaxLength = 127;
  std::string name;
  return Failed(object_->GetUserType(form, name)) ? "" : name.substr(0, kMaxLength);
}

std::string KXOLEDATAOBJECT::LinkSourceName() const {
  std::string name;
  return link_ && Succeeded(link_->GetSourceDisplayName(name)) ? name : "";
}

// With a null dispatcher this only refuses OLE 1 objects and gets others running. Ok does not
// promise automation: for an object without IDispatch, the dispatcher is handed an empty
// reference.
Facility KXOLEDATAOBJECT::UpdateDispatcher(KXROIDISPATCHER* dispatcher) const {
  if (IsOle1(*object_)) return Ole1HasNoAutomation;
  EnsureRunning(*object_);
  if (dispatcher != nullptr) dispatcher->Assign(Query<IDispatch>(object_));
  return Ok;
}

}  // namespace kxchart::roi
