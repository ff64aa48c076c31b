// The container's side of in-place activation.
#include "kernel/scope.h"
#include "kxchart/roi/ole_control.h"
#include "user/window.h"

namespace kxchart::roi {
namespace {

using namespace ole;

constexpr std::string_view kSubclassProperty = "KXOLEIP";

SubclassBlock* BlockOf(HWND window) {
  return static_cast<SubclassBlock*>(user::GetProp(window, kSubclassProperty));
}

HRESULT AskForSpace(const Host& host, NotifyCode request, const BORDERWIDTHS* widths) {
  const RECT asked = widths != nullptr ? Narrowed(*widths) : RECT{};
  return host.Tell(request, {.rect = asked}) == 0 ? S_OK : INPLACE_E_NOTOOLSPACE;
}

std::optional<OLEINPLACEFRAMEINFO> AskAboutFrame(const Host& host) {
  const std::optional<bool> isMdi = host.IsMdi();
  const std::optional<HWND> frame = isMdi ? host.FrameWindow() : std::nullopt;
  if (!frame) return std::nullopt;
  const auto keys = host.Ask(kQueryAccelerators, &NotifyData::accelerators);
  if (!keys) return std::nullopt;
  const size_t count = keys->table != nullptr ? kernel::Saturate<size_t>(keys->count) : 0;
  return OLEINPLACEFRAMEINFO{*isMdi, *frame, {keys->table, count}};
}

}  // namespace

HRESULT KXOLEDATAOBJECT::CanInPlaceActivate() const {
  return object_ && !link_ && aspect_ == DVASPECT_CONTENT ? S_OK : S_FALSE;
}

HRESULT KXOLEDATAOBJECT::OnInPlaceActivate() {
  if (!object_) return E_FAIL;
  host().Tell(kNotifyInPlaceActivating);
  if (IsTornDown()) return E_FAIL;
  inPlaceObject_ = Query<IOleInPlaceObject>(object_);
  inPlaceActive_ = true;
  openInServer_ = false;
  return S_OK;
}

HRESULT KXOLEDATAOBJECT::OnInPlaceDeactivate() {
  UndoSubclass();
  inPlaceObject_ = nullptr;
  inPlaceActive_ = false;
  openInServer_ = false;
  host().Tell(kNotifyInPlaceDeactivated);
  host().Tell(kNotifyRepaint);
  return S_OK;
}

HRESULT KXOLEDATAOBJECT::GetWindowContext(WindowContext& context) {
  if (!host().AskRect(kQueryPosition)) return E_FAIL;
  const std::optional<gdi::Rect> clip = host().ClipRect();
  const std::optional<OLEINPLACEFRAMEINFO> frame = clip ? AskAboutFrame(host()) : std::nullopt;
  const std::optional<HWND> window = frame ? host().Window() : std::nullopt;
  if (!window) return E_FAIL;
  context = {&inPlaceFrame_, &inPlaceUiWindow_, user::GetRectInParent(*window), *clip, *frame};
  return S_OK;
}

HRESULT KXOLEDATAOBJECT::SetActiveObject(IOleInPlaceActiveObject* object) {
  activeObject_ = object;
  if (object == nullptr) return S_OK;
  inPlaceWindow_ = nullptr;
  object->GetWindow(inPlaceWindow_);
  user::BringWindowToTop(inPlaceWindow_);
  SubClassIPWindow(inPlaceWindow_);
  return S_OK;
}

HRESULT KXOLEDATAOBJECT::FrameGetBorder(gdi::Rect& border) const {
  return Deliver(host().AskRect(kQueryFrameBorder), border);
}

HRESULT KXOLEDATAOBJECT::FrameRequestBorderSpace(const BORDERWIDTHS* widths) const {
  return AskForSpace(host(), kQueryFrameBorderSpace, widths);
}

HRESULT KXOLEDATAOBJECT::FrameSetBorderSpace(const BORDERWIDTHS* widths) const {
  return AskForSpace(host(), kQueryTakeFrameSpace, widths);
}

HRESULT KXOLEDATAOBJECT::UIWindowGetBorder(gdi::Rect& border) const {
  return Deliver(host().AskRect(kQueryDocumentBorder), border);
}

HRESULT KXOLEDATAOBJECT::UIWindowRequestBorderSpace(const BORDERWIDTHS* widths) const {
  return AskForSpace(host(), kQueryDocumentBorderSpace, widths);
}

HRESULT KXOLEDATAOBJECT::UIWindowSetBorderSpace(const BORDERWIDTHS* widths) const {
  return AskForSpace(host(), kQueryTakeDocumentSpace, widths);
}

HRESULT KXOLEDATAOBJECT::FrameInsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths) {
  menu_.InsertHostMenus(host(), shared, widths);
  return S_OK;
}

HRESULT KXOLEDATAOBJECT::FrameSetMenu(HMENU shared, const MenuDescriptor* descriptor,
                                      HWND activeWindow) {
  if (shared == nullptr && descriptor == nullptr) {
    if (menu_.IsInstalled()) inPlaceWindow_ = nullptr;
    return menu_.Restore();
  }
  const HRESULT result = menu_.Install(host(), shared, descriptor, activeWindow);
  if (menu_.IsInstalled()) inPlaceWindow_ = activeWindow;
  return result;
}

HRESULT KXOLEDATAOBJECT::FrameRemoveMenus(HMENU shared) { return menu_.RemoveHostMenus(shared); }

Facility KXOLEDATAOBJECT::InPlaceDeactivate() {
  const Ref<IOleInPlaceObject> object = inPlaceObject_;
  if (!object || deactivating_) return Facility::Ok;
  const kernel::ScopedValue deactivating(deactivating_, true);
  UndoSubclass();
  if (Failed(object->InPlaceDeactivate())) return Facility::DeactivationRefused;
  inPlaceObject_ = nullptr;
  if (std::exchange(lockedRunning_, false)) {
    OleLockRunning(*object_, /*lock=*/false, /*lastUnlockCloses=*/true);
  }
  return Facility::Ok;
}

bool KXOLEDATAOBJECT::PointInIPWindow(gdi::Point point) const {
  if (!inPlaceObject_ || inPlaceWindow_ == nullptr) return true;
  return user::GetRectInParent(inPlaceWindow_).Contains(point);
}

Facility KXOLEDATAOBJECT::WindowActivated(bool isFrame, bool activated) const {
  const Ref<IOleInPlaceActiveObject> active = activeObject_;
  if (active && isFrame) active->OnFrameWindowActivate(activated);
  if (active && !isFrame) active->OnDocWindowActivate(activated);
  return Facility::Ok;
}

Facility KXOLEDATAOBJECT::ResizeBorder(bool isFrame, RECT& border) {
  const gdi::Rect pixels = ToDeviceUnits(nullptr, border);
  if (const Ref<IOleInPlaceActiveObject> active = activeObject_) {
    active->ResizeBorder(pixels, inPlaceUiWindow_, isFrame);
  }
  return Facility::Ok;
}

Facility KXOLEDATAOBJECT::SetObjectRects(const gdi::Rect& position, const gdi::Rect& clip) const {
  if (const Ref<IOleInPlaceObject> object = inPlaceObject_) object->SetObjectRects(position, clip);
  return Facility::Ok;
}

bool KXOLEDATAOBJECT::TranslateAccelerator(const user::MSG& message) const {
  const Ref<IOleInPlaceActiveObject> active = activeObject_;
  return active && active->TranslateAccelerator(message) == S_OK;
}

void KXOLEDATAOBJECT::SubClassIPWindow(HWND window) {
  if (window == subclassed_) return;
  UndoSubclass();
  if (BlockOf(window) != nullptr || !user::SetProp(window, kSubclassProperty, &subclass_)) return;
  subclass_ = {this, user::SetWindowProc(window, KXROI_OLEIPSUBCLASS)};
  subclassed_ = window;
}

void KXOLEDATAOBJECT::UndoSubclass() {
  const HWND window = std::exchange(subclassed_, nullptr);
  user::SetWindowProc(window, subclass_.replaced);
  user::RemoveProp(window, kSubclassProperty);
}

}  // namespace kxchart::roi

LRESULT KXROI_OLEIPSUBCLASS(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  const kxchart::roi::SubclassBlock* block = kxchart::roi::BlockOf(window);
  if (block == nullptr) return 0;
  const user::WindowProc replaced = block->replaced;  // the host may end the data object
  if (message == user::WM_SETFOCUS || message == user::WM_KILLFOCUS) {
    const NotifyCode event = message == user::WM_SETFOCUS ? kNotifyFocusSet : kNotifyFocusKilled;
    block->owner->host().Tell(event, {.window = user::FromParam<HWND>(wParam)});
  }
  return user::CallWindowProc(replaced, window, message, wParam, lParam);
}
