// A data object's life, and what it keeps track of for showing its object.
#include "kxchart/roi/data_object.h"

#include "kernel/scope.h"
#include "kxchart/roi/lookup.h"
#include "kxchart/roi/ole_control.h"
#include "kxoledlg/helpers.h"
#include "user/icon.h"
#include "user/paint.h"

namespace kxchart::roi {

using namespace ole;

KXOLEDATAOBJECT::KXOLEDATAOBJECT(const Pool& pool, KXOLECONTROL& control)
    : PoolObject(pool), control_(&control), menu_(memory()) {}

HRESULT KXOLEDATAOBJECT::QueryInterface(IID id, IUnknown** result) {
  IUnknown* found = Lookup<IID, IUnknown*>(id,
                                           {{IID::IUnknown, &clientSite_},
                                            {IID::IOleClientSite, &clientSite_},
                                            {IID::IAdviseSink, &adviseSink_},
                                            {IID::IOleInPlaceFrame, &inPlaceFrame_},
                                            {IID::IOleInPlaceUIWindow, &inPlaceUiWindow_},
                                            {IID::IOleInPlaceSite, &inPlaceSite_}},
                                           nullptr);
  return HandOut(found, result);
}

uint32_t KXOLEDATAOBJECT::AddRef() { return ++references_; }

uint32_t KXOLEDATAOBJECT::Release() {
  if (--references_ > 0) return references_;
  kxcore::Delete(this);
  return 0;
}

void KXOLEDATAOBJECT::TearDown() {
  if (IsTornDown()) return;
  InPlaceDeactivate();
  if (std::optional<SelectParams> selection = selection_) {
    selection->selected = 0;
    Select(*selection);
  }
  if (object_) {
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    object_->Unadvise(connection_);
  }
  if (view_) view_->SetAdvise(aspect_, nullptr);

  // Whatever the object has not undone by now.
  UndoSubclass();
  menu_.Restore();
  inPlaceObject_ = nullptr;
  activeObject_ = nullptr;
  storage_ = nullptr;
  control_ = nullptr;
}

const Host& KXOLEDATAOBJECT::host() const {
  static constexpr Host kNobody;
  return IsTornDown() ? kNobody : control_->host();
}

void KXOLEDATAOBJECT::SetHostNames(std::string_view application, std::string_view object) {
  object_->SetHostNames(application, object);
}

void KXOLEDATAOBJECT::UpdateIconAspect() {
  if (IsTornDown()) return;
  aspect_ = control_->ShowsIcon() ? DVASPECT_ICON : DVASPECT_CONTENT;
  if (aspect_ != DVASPECT_ICON) return;
  const Ref<IDataObject> data = Query<IDataObject>(object_);
  if (data && Fetch<METAFILEPICT>(*data, PictureFormat(DVASPECT_ICON))) return;
  ShowAsIcon(OleGetIconOfClass(object_->GetUserClassID()));
}

void KXOLEDATAOBJECT::ShowAsIcon(const std::optional<METAFILEPICT>& icon) {
  if (icon) kxoledlg::SwitchToIcon(*object_, *icon, aspect_);
}

void KXOLEDATAOBJECT::UpdateExtentFromObject() {
  SIZEL size;
  if (!host().FollowsSize() || Failed(object_->GetExtent(aspect_, size))) return;
  const std::optional<gdi::Rect> position = host().AskRect(kQueryPosition);
  if (!position) return;
  const user::WindowDC document(host().DocumentWindow().value_or(nullptr));
  const RECT fitting =
      Narrowed(gdi::Rect::At(position->TopLeft(), HimetricToPixels(document.get(), size)));
  extent_ = Widened(fitting);
  host().Tell(kNotifyObjectRect, {.rect = fitting});
}

void KXOLEDATAOBJECT::ResizeIfRecompose() {
  if ((miscStatus_ & OLEMISC_RECOMPOSEONRESIZE) == 0) return;
  const std::optional<gdi::Rect> position = host().AskRect(kQueryPosition);
  if (!position || position->Extent() == extent_.Extent()) return;
  extent_ = *position;

  const user::WindowDC document(host().DocumentWindow().value_or(nullptr));
  if (IsTornDown()) return;
  EnsureRunning(*object_);
  object_->SetExtent(aspect_, PixelsToHimetric(document.get(), position->Extent()));
  if (!IsTornDown()) object_->Update();
}

void KXOLEDATAOBJECT::EnsureRunning(IOleObject& object) {
  if (OleIsRunning(object)) return;
  const user::WaitCursor hourglass;
  OleRun(object);
}

Facility KXOLEDATAOBJECT::Draw(DrawParams& params) {
  if (inPlaceActive_ || drawing_) return Facility::Ok;
  const kernel::ScopedValue drawing(drawing_, true);
  const gdi::Rect bounds = ToDeviceUnits(params.dc, params.rect);
  if (host().FollowsSize()) ResizeIfRecompose();
  UpdateIconAspect();
  if (params.dc == nullptr) return Facility::Ok;
  if (view_) view_->Draw(aspect_, params.dc, bounds);
  if (openInServer_ || link_) kxoledlg::DrawShading(params.dc, bounds);
  return Facility::Ok;
}

void KXOLEDATAOBJECT::Repaint() const {
  if (!inPlaceActive_ && !drawing_) host().Tell(kNotifyRepaint);
}

HRESULT KXOLEDATAOBJECT::OnShowWindow(bool shown) {
  if (inPlaceActive_) return S_OK;
  openInServer_ = shown;
  Repaint();
  return S_OK;
}

}  // namespace kxchart::roi
