// A control's use of the clipboard, and of drag and drop.
#include "kxchart/roi/ole_control.h"
#include "kxoledlg/dialogs.h"
#include "user/paint.h"
#include "user/window.h"

namespace kxchart::roi {
namespace {

using enum Facility;

// Without Ctrl the effect is a move, whatever Shift says. Ctrl alone copies, and Ctrl with Shift
// links.
ole::DropEffect EffectOf(uint32_t keys) {
  if ((keys & user::MK_CONTROL) == 0) return ole::DROPEFFECT_MOVE;
  return (keys & user::MK_SHIFT) != 0 ? ole::DROPEFFECT_LINK : ole::DROPEFFECT_COPY;
}

bool Offers(ole::IDataObject& data, ObjectKind kind) {
  // OLE says no with S_FALSE, which is a success code, so the result has to be compared with S_OK
  // itself.
  return (kind == ObjectKind::Linked ? ole::OleQueryLinkFromData(data)
                                     : ole::OleQueryCreateFromData(data)) == ole::S_OK;
}

}  // namespace

bool KXOLECONTROL::ClipboardOffers(ObjectKind kind) {
  ole::Ref<ole::IDataObject> data;
  return Succeeded(ole::OleGetClipboard(data)) && Offers(*data, kind);
}

Facility KXOLECONTROL::ClipboardCut() {
  if (!object_) return NoObject;
  const Facility copied = object()->ClipboardCopy();
  // Clearing waits for the copy, so a cut that fails leaves the object in the control.
  if (!Failed(copied)) Clear();
  return copied;
}

Facility KXOLECONTROL::ClipboardPaste(ObjectKind kind) {
  const HostNames names = kind == ObjectKind::Linked ? HostNames::Leave : HostNames::Set;
  return Replace(names, [&](KXOLEDATAOBJECT& made) {
    ole::Ref<ole::IDataObject> data;
    if (Failed(ole::OleGetClipboard(data))) return GetClipboardFailed;
    return Offers(*data, kind) ? made.CreateFromData(*data, kind) : ClipboardEmpty;
  });
}

Facility KXOLECONTROL::PasteSpecial(HWND owner) {
  kxoledlg::PasteSpecialBlock block{.owner = owner};
  if (Failed(ole::OleGetClipboard(block.source))) return ClipboardEmpty;
  const kxoledlg::Answer answer = kxoledlg::PasteSpecialDialog(block);
  // Repaints what the dialog covered before the object is created, which can take a while.
  user::UpdateWindow(owner);
  if (answer == kxoledlg::Answer::Cancel) return DialogCancelled;
  if (answer != kxoledlg::Answer::Ok) return PasteDialogFailed;
  return Replace(HostNames::Leave,
                 [&](KXOLEDATAOBJECT& made) { return made.CreateFromPasteSpecial(block); });
}

Facility KXOLECONTROL::DoDragDrop() {
  // This reference outlasts a control that is refilled or destroyed, so IsTornDown can be asked
  // before any member is touched again.
  const ole::Ref<KXOLEDATAOBJECT> dragged = object_;
  if (!dragged) return NoObject;
  const Facility result = dragged->DoDragDrop();
  // The host runs during the drag, and may have refilled or destroyed this control.
  if (result == DragMoved && !dragged->IsTornDown()) Clear();
  return result;
}

Facility KXOLECONTROL::SetIsDropTarget(bool isTarget) {
  if (!isTarget) RevokeDropTarget();
  // Switching off ends here, and so does a repeated request to switch on. dropWindow_ is set only
  // after a successful registration, so a non-null value means that there is one to revoke.
  if (!isTarget || dropWindow_ != nullptr) return Ok;
  const std::optional<HWND> window = host().Window();
  if (!window || Failed(ole::RegisterDragDrop(*window, dropTarget_))) return NoDropWindow;
  dropWindow_ = *window;
  return Ok;
}

void KXOLECONTROL::RevokeDropTarget() {
  draggedOver_ = nullptr;
  // The exchange clears dropWindow_ before OLE is called, so revoking twice calls OLE once.
  if (dropWindow_ != nullptr) ole::RevokeDragDrop(std::exchange(dropWindow_, nullptr));
}

bool KXOLECONTROL::Accepts(NotifyCode request, gdi::Point point) const {
  const POINT cursor{static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)};
  // A negative answer from the host refuses; zero and above accept.
  return host().Tell(request, {.point = cursor}) >= 0;
}

ole::HRESULT KXOLECONTROL::DragEnter(ole::IDataObject& data, uint32_t keys, gdi::Point point,
                                     uint32_t& effect) {
  draggedOver_ = nullptr;
  effect = ole::DROPEFFECT_NONE;
  // An object is not to be dropped on the control that it is dragged from. In that case, as when
  // the host refuses, draggedOver_ stays null, and the DragOver calls that follow give no effect
  // without asking the host.
  const bool isSource = object_ && object_->IsBeingDragged();
  if (isSource || !Accepts(kNotifyDragEnter, point)) return ole::S_OK;
  effect = EffectOf(keys);
  const std::optional<HWND> window = host().Window();
  if (!window) return ole::E_FAIL;
  draggedOver_ = &data;
  user::BringWindowToTop(*window);
  user::UpdateWindow(*window);
  return ole::S_OK;
}

ole::HRESULT KXOLECONTROL::DragOver(uint32_t keys, gdi::Point point, uint32_t& effect) {
  effect = draggedOver_ && Accepts(kNotifyDragOver, point) ? EffectOf(keys) : ole::DROPEFFECT_NONE;
  return ole::S_OK;
}

ole::HRESULT KXOLECONTROL::DragLeave() {
  // A host that refused the entry is not told of the leaving either.
  if (draggedOver_) host().Tell(kNotifyDragLeave);
  draggedOver_ = nullptr;
  return ole::S_OK;
}

ole::HRESULT KXOLECONTROL::Drop(ole::IDataObject& data, uint32_t keys, gdi::Point point,
                                uint32_t& effect) {
  effect = ole::DROPEFFECT_NONE;
  // A drop needs an accepted DragEnter before it. The exchange also ends the drag for every way
  // out below.
  if (!std::exchange(draggedOver_, nullptr)) return ole::E_FAIL;
  if (!Accepts(kNotifyDrop, point)) return ole::S_OK;
  const ObjectKind kind =
      EffectOf(keys) == ole::DROPEFFECT_LINK ? ObjectKind::Linked : ObjectKind::Embedded;
  const auto fill = [&](KXOLEDATAOBJECT& made) { return made.CreateFromData(data, kind); };
  if (Failed(Replace(HostNames::Set, fill))) return ole::E_FAIL;
  // Reported only once the object is in place. A source removes its original when it sees a move,
  // so an earlier answer could lose the data if Replace fails.
  effect = EffectOf(keys);
  return ole::S_OK;
}

}  // namespace kxchart::roi
