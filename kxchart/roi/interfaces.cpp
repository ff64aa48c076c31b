/*
 * Receives the calls that OLE, an object's server and the link dialogs make back into a control,
 * and passes them to the data object, the control or the host. Members built on DataObjectMember
 * reach the data object through Forward, which holds it during the call and refuses once it is
 * torn down; Request sends host notifications along the same path. The drag members keep counts of
 * their own and use their owner directly. Border space is requested before it is set, and
 * deactivation tells the host before the data object acts.
 */
#include "kxchart/roi/interfaces.h"

#include "kxchart/roi/ole_control.h"

namespace kxchart::roi {

using namespace ole;
using kxoledlg::LinkId;
using Owner = KXOLEDATAOBJECT;

template <typename Implemented>
template <typename Call, typename... Arguments>
HRESULT DataObjectMember<Implemented>::Forward(Call call, Arguments&&... arguments) const {
  // The call may lead to the release of the last outside reference; this one keeps the owner alive
  // until the call has returned.
  const Ref<Owner> owner = &owner_;
  // A server can hold on to a member after teardown, so this is tested before the owner is put to
  // use.
  if (owner->IsTornDown()) return E_FAIL;
  return std::invoke(call, *owner, std::forward<Arguments>(arguments)...);
}

template <typename Implemented>
HRESULT DataObjectMember<Implemented>::QueryInterface(IID id, IUnknown** result) {
  *result = nullptr;
  // The result is already null here, because Forward can fail without reaching the owner and a COM
  // caller expects null on failure.
  return Forward(&Owner::QueryInterface, id, result);
}

template <typename Implemented>
uint32_t DataObjectMember<Implemented>::AddRef() {
  return owner_.AddRef();
}

template <typename Implemented>
uint32_t DataObjectMember<Implemented>::Release() {
  return owner_.Release();
}

template <typename Implemented>
HRESULT DataObjectMember<Implemented>::Request(NotifyCode code, NotifyData data) const {
  // The data is a copy, so what the host writes into it goes no further; only the answer counts.
  return Forward([&](Owner& owner) { return owner.host().Tell(code, data) == 0 ? S_OK : E_FAIL; });
}

template <typename Implemented>
HRESULT DataObjectMember<Implemented>::GetDocumentWindow(HWND& window) const {
  return Forward([&](Owner& owner) { return Deliver(owner.host().DocumentWindow(), window); });
}

template <typename Implemented>
HRESULT SeparateMember<Implemented>::QueryInterface(IID id, IUnknown** result) {
  return HandOut(MatchInterface<Implemented>(this, id), result);
}

template <typename Implemented>
uint32_t SeparateMember<Implemented>::AddRef() {
  return ++references_;
}

template <typename Implemented>
uint32_t SeparateMember<Implemented>::Release() {
  // Nothing is deleted at 0, since the member lives as long as the owner that contains it.
  return --references_;
}

// The template bodies stand in this file, so each interface used as a base needs its instantiation
// here; a class over a further interface would not link without one.
template class DataObjectMember<IAdviseSink>;
template class DataObjectMember<IOleClientSite>;
template class DataObjectMember<IOleInPlaceFrame>;
template class DataObjectMember<IOleInPlaceUIWindow>;
template class DataObjectMember<IOleInPlaceSite>;
template class DataObjectMember<kxoledlg::IOleUILinkContainer>;
template class SeparateMember<IDropSource>;
template class SeparateMember<IDropTarget>;

// The advise sink

void KXIADVISESINK::OnDataChange(const FORMATETC&, const STGMEDIUM&) {
  Request(kNotifyDataChanged);
}

void KXIADVISESINK::OnViewChange(DVASPECT) {
  Forward([](Owner& owner) {
    // Only a negative answer stops the work here, whereas Request would take 1 as a failure too.
    // The extent is updated before the repaint, so drawing starts from the new size.
    if (owner.host().Tell(kNotifyViewChanged) < 0) return E_FAIL;
    owner.UpdateExtentFromObject();
    owner.Repaint();
    return S_OK;
  });
}

void KXIADVISESINK::OnRename(const Moniker&) { Request(kNotifyMonikerChanged); }

void KXIADVISESINK::OnSave() { Request(kNotifySaved); }

void KXIADVISESINK::OnClose() { Request(kNotifyClosedByServer); }

// The client site

HRESULT KXIOLECLIENTSITE::SaveObject() {
  return Forward(
      [](Owner& owner) { return Failed(owner.Save(/*sameAsLoad=*/true)) ? E_FAIL : S_OK; });
}

HRESULT KXIOLECLIENTSITE::GetMoniker(std::optional<Moniker>& name) {
  name.reset();
  return E_FAIL;
}

HRESULT KXIOLECLIENTSITE::GetContainer(Ref<IOleItemContainer>& container) {
  container = nullptr;
  return E_FAIL;
}

HRESULT KXIOLECLIENTSITE::ShowObject() {
  return Forward([](Owner& owner) {
    owner.Repaint();
    return S_OK;
  });
}

HRESULT KXIOLECLIENTSITE::OnShowWindow(bool shown) { return Forward(&Owner::OnShowWindow, shown); }

HRESULT KXIOLECLIENTSITE::RequestNewObjectLayout() { return S_OK; }

// The frame

HRESULT KXIOLEINPLACEFRAME::QueryInterface(IID id, IUnknown** result) {
  // For an id that the frame itself covers, the owner is asked for the frame's kId. Passed on
  // unchanged, IUnknown, IOleWindow or IOleInPlaceUIWindow could be answered by another member of
  // the owner.
  const bool isOwn = MatchInterface<IOleInPlaceFrame>(this, id) != nullptr;
  return DataObjectMember::QueryInterface(isOwn ? kId : id, result);
}

HRESULT KXIOLEINPLACEFRAME::GetWindow(HWND& window) {
  return Forward([&](Owner& owner) { return Deliver(owner.host().FrameWindow(), window); });
}

HRESULT KXIOLEINPLACEFRAME::ContextSensitiveHelp(bool enter) {
  return Request(kNotifyContextHelp, {.flag = enter});
}

HRESULT KXIOLEINPLACEFRAME::GetBorder(gdi::Rect& border) {
  return Forward(&Owner::FrameGetBorder, border);
}

HRESULT KXIOLEINPLACEFRAME::RequestBorderSpace(const BORDERWIDTHS* widths) {
  return Forward(&Owner::FrameRequestBorderSpace, widths);
}

HRESULT KXIOLEINPLACEFRAME::SetBorderSpace(const BORDERWIDTHS* widths) {
  // A refused request ends here, so the owner is not told to set space that was not granted.
  const HRESULT granted = RequestBorderSpace(widths);
  return Failed(granted) ? granted : Forward(&Owner::FrameSetBorderSpace, widths);
}

HRESULT KXIOLEINPLACEFRAME::SetActiveObject(IOleInPlaceActiveObject* object, const char*) {
  return Forward(&Owner::SetActiveObject, object);
}

HRESULT KXIOLEINPLACEFRAME::InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths) {
  return Forward(&Owner::FrameInsertMenus, shared, widths);
}

HRESULT KXIOLEINPLACEFRAME::SetMenu(HMENU shared, const MenuDescriptor* descriptor,
                                    HWND activeWindow) {
  return Forward(&Owner::FrameSetMenu, shared, descriptor, activeWindow);
}

HRESULT KXIOLEINPLACEFRAME::RemoveMenus(HMENU shared) {
  return Forward(&Owner::FrameRemoveMenus, shared);
}

HRESULT KXIOLEINPLACEFRAME::SetStatusText(const char* text) {
  return Request(kNotifyStatusText, {.text = text});
}

HRESULT KXIOLEINPLACEFRAME::EnableModeless(bool enable) {
  return Request(kNotifyEnableModeless, {.flag = enable});
}

HRESULT KXIOLEINPLACEFRAME::TranslateAccelerator(const user::MSG& message, uint16_t command) {
  // The host gets the address of the caller's message, to be used only during the call. An answer
  // of 0 becomes S_OK, which tells the server that the key was used.
  return Request(kNotifyTranslateAccelerator, {.key = {&message, command}});
}

// The document window

HRESULT KXIOLEINPLACEUIWINDOW::QueryInterface(IID id, IUnknown** result) {
  const bool isOwn = MatchInterface<IOleInPlaceUIWindow>(this, id) != nullptr;
  return DataObjectMember::QueryInterface(isOwn ? kId : id, result);
}

HRESULT KXIOLEINPLACEUIWINDOW::GetWindow(HWND& window) { return GetDocumentWindow(window); }

HRESULT KXIOLEINPLACEUIWINDOW::ContextSensitiveHelp(bool) { return E_NOTIMPL; }

HRESULT KXIOLEINPLACEUIWINDOW::GetBorder(gdi::Rect& border) {
  return Forward(&Owner::UIWindowGetBorder, border);
}

HRESULT KXIOLEINPLACEUIWINDOW::RequestBorderSpace(const BORDERWIDTHS* widths) {
  return Forward(&Owner::UIWindowRequestBorderSpace, widths);
}

HRESULT KXIOLEINPLACEUIWINDOW::SetBorderSpace(const BORDERWIDTHS* widths) {
  const HRESULT granted = RequestBorderSpace(widths);
  return Failed(granted) ? granted : Forward(&Owner::UIWindowSetBorderSpace, widths);
}

HRESULT KXIOLEINPLACEUIWINDOW::SetActiveObject(IOleInPlaceActiveObject* object, const char*) {
  return Forward(&Owner::SetActiveObject, object);
}

// The in-place site

HRESULT KXIOLEINPLACESITE::QueryInterface(IID id, IUnknown** result) {
  // Only IOleWindow is redirected, as the frame and the document window have that base too;
  // IUnknown is left for the owner to answer.
  return DataObjectMember::QueryInterface(id == IOleWindow::kId ? kId : id, result);
}

HRESULT KXIOLEINPLACESITE::GetWindow(HWND& window) { return GetDocumentWindow(window); }

HRESULT KXIOLEINPLACESITE::ContextSensitiveHelp(bool) { return E_NOTIMPL; }

HRESULT KXIOLEINPLACESITE::CanInPlaceActivate() { return Forward(&Owner::CanInPlaceActivate); }

HRESULT KXIOLEINPLACESITE::OnInPlaceActivate() { return Forward(&Owner::OnInPlaceActivate); }

HRESULT KXIOLEINPLACESITE::OnUIActivate() { return Request(kNotifyUiActivating); }

HRESULT KXIOLEINPLACESITE::GetWindowContext(WindowContext& context) {
  return Forward(&Owner::GetWindowContext, context);
}

HRESULT KXIOLEINPLACESITE::Scroll(gdi::Size) {
  // The host hears that scrolling is wanted, but not how far. An answer other than 0 reads as not
  // supported.
  return Forward(
      [](Owner& owner) { return owner.host().Tell(kNotifyScroll) == 0 ? S_OK : E_NOTIMPL; });
}

HRESULT KXIOLEINPLACESITE::OnUIDeactivate(bool undoable) {
  // The host's answer is dropped, and the result is that of FrameSetMenu, which gets no shared
  // menu, descriptor or window.
  Request(kNotifyUiDeactivating, {.flag = undoable});
  return Forward(&Owner::FrameSetMenu, nullptr, nullptr, nullptr);
}

HRESULT KXIOLEINPLACESITE::OnInPlaceDeactivate() {
  Request(kNotifyInPlaceDeactivating);
  return Forward(&Owner::OnInPlaceDeactivate);
}

HRESULT KXIOLEINPLACESITE::DiscardUndoState() {
  return Forward([](Owner& owner) {
    owner.host().Tell(kNotifyDiscardUndoState);
    return S_OK;
  });
}

HRESULT KXIOLEINPLACESITE::DeactivateAndUndo() {
  return Forward(
      [](Owner& owner) { return owner.host().Tell(kNotifyDeactivateAndUndo) < 0 ? E_FAIL : S_OK; });
}

HRESULT KXIOLEINPLACESITE::OnPosRectChange(const gdi::Rect& position) {
  return Forward([&](Owner& owner) {
    // The object takes position and clip together, so without a clip area neither is set and the
    // call fails.
    const std::optional<gdi::Rect> clip = owner.host().ClipRect();
    if (clip) owner.SetObjectRects(position, *clip);
    return clip ? S_OK : E_FAIL;
  });
}

// The link container

LinkId KXIOLEUILINKCONTAINER::GetNextLink(LinkId link) {
  // Walks a list of one: kNoLink gives kOnlyLink, and kOnlyLink gives kNoLink, which ends the
  // walk.
  return link == kxoledlg::kNoLink ? Owner::kOnlyLink : kxoledlg::kNoLink;
}

HRESULT KXIOLEUILINKCONTAINER::SetLinkUpdateOptions(LinkId link, uint32_t option) {
  return Forward(&Owner::SetLinkUpdateOptions, link, option);
}

HRESULT KXIOLEUILINKCONTAINER::GetLinkUpdateOptions(LinkId link, uint32_t& option) {
  return Forward(&Owner::GetLinkUpdateOptions, link, option);
}

HRESULT KXIOLEUILINKCONTAINER::SetLinkSource(LinkId link, std::string_view displayName,
                                             size_t fileLength, bool validate) {
  return Forward(&Owner::SetLinkSource, link, displayName, fileLength, validate);
}

HRESULT KXIOLEUILINKCONTAINER::GetLinkSource(LinkId link, kxoledlg::LinkSource& source) {
  return Forward(&Owner::GetLinkSource, link, source);
}

HRESULT KXIOLEUILINKCONTAINER::OpenLinkSource(LinkId) {
  return Forward([](Owner& owner) {
    // The record needs a name, since Activate takes it by reference and writes the converted
    // rectangle into it.
    ActivateParams open{.code = kRoiOpen};
    owner.Activate(open);
    return S_OK;
  });
}

HRESULT KXIOLEUILINKCONTAINER::UpdateLink(LinkId link) { return Forward(&Owner::UpdateLink, link); }

HRESULT KXIOLEUILINKCONTAINER::CancelLink(LinkId link) { return Forward(&Owner::CancelLink, link); }

// Drag and drop

HRESULT KXIOLEDROPSOURCE::QueryContinueDrag(bool escapePressed, uint32_t keys) {
  // Escape is tested first, so it cancels even if the button has come up as well. With keys
  // 0x0005, left button and Shift, the drag goes on; with 0x0004 it drops.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  return (keys & user::MK_LBUTTON) == 0 ? DRAGDROP_S_DROP : S_OK;
}

HRESULT KXIOLEDROPSOURCE::GiveFeedback(uint32_t effect) {
  // This member does not go through Forward, so it tests for teardown itself.
  if (owner_.IsTornDown()) return DRAGDROP_S_USEDEFAULTCURSORS;
  NotifyCode request = kNotifyFeedbackNone;
  // Several bits can be set: move wins over copy, and copy over link. An effect of 3, copy and
  // move, sends the move request; a scroll bit alone sends kNotifyFeedbackNone.
  if ((effect & DROPEFFECT_MOVE) != 0) {
    request = kNotifyFeedbackMove;
  } else if ((effect & DROPEFFECT_COPY) != 0) {
    request = kNotifyFeedbackCopy;
  } else if ((effect & DROPEFFECT_LINK) != 0) {
    request = kNotifyFeedbackLink;
  }
  // An answer of 0 asks OLE for its standard cursors; any other leaves the cursor as it is.
  return owner_.host().Tell(request) == 0 ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
}

HRESULT KXIOLEDROPTARGET::DragEnter(IDataObject& data, uint32_t keys, gdi::Point point,
                                    uint32_t& effect) {
  // The owner here is the control, not a data object, and its result goes back unchanged.
  return owner_.DragEnter(data, keys, point, effect);
}

HRESULT KXIOLEDROPTARGET::DragOver(uint32_t keys, gdi::Point point, uint32_t& effect) {
  return owner_.DragOver(keys, point, effect);
}

HRESULT KXIOLEDROPTARGET::DragLeave() { return owner_.DragLeave(); }

HRESULT KXIOLEDROPTARGET::Drop(IDataObject& data, uint32_t keys, gdi::Point point,
                               uint32_t& effect) {
  return owner_.Drop(data, keys, point, effect);
}

}  // namespace kxchart::roi
