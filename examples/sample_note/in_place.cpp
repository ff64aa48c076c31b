/*
 * Lets a note be edited inside its container's window and gives back what it borrowed there when
 * the stay ends. Note::ActivateInPlace negotiates with the site and creates an InPlaceSession,
 * which owns the child editor, the shared menu bar and the tool bar. The note's other in-place
 * methods act on that session and do little or nothing without one. UiActivate takes the
 * container's tools and UiDeactivate returns them, while InPlaceDeactivate ends the whole stay.
 */
#include "examples/sample_note/in_place.h"

#include "examples/sample_note/note.h"
#include "user/controls.h"

namespace sample_note {

using namespace ole;

constexpr int kToolBarHeight = 20;

// The editor reads its position from context_, the member, as the parameter has been moved from by
// then. This relies on context_ being declared before editor_.
InPlaceSession::InPlaceSession(Note& note, Ref<IOleInPlaceSite> site, HWND parent,
                               WindowContext context)
    : site_(std::move(site)),
      context_(std::move(context)),
      editor_(note, parent, context_.position) {}

void InPlaceSession::UiActivate(IOleInPlaceActiveObject& note) {
  // A site that refuses leaves the note in place, only without tools.
  if (uiActive_ || Failed(site_->OnUIActivate())) return;
  uiActive_ = true;
  context_.frame->SetActiveObject(&note, "Note");
  context_.document->SetActiveObject(&note, "Note");
  ShareMenus();
  AddToolBar();
  context_.frame->SetStatusText("Editing the note");
  user::SetFocus(editor_.window());
}

void InPlaceSession::ShareMenus() {
  menus_ = {user::CreateMenu()};
  context_.frame->InsertMenus(menus_.shared, menus_.widths);
  // The note's popup follows the container's first two groups: with widths of 1 and 2 it goes in
  // at position 3. Its own width must be entered before SetMenu passes the descriptor on.
  const int position = menus_.widths[kFileGroup] + menus_.widths[kContainerGroup];
  user::InsertMenu(menus_.shared, position, editor_.Menu());
  menus_.widths[kObjectGroup] = 1;
  context_.frame->SetMenu(menus_.shared, &menus_, editor_.window());
}

void InPlaceSession::AddToolBar() {
  const BORDERWIDTHS widths{.top = kToolBarHeight};
  gdi::Rect border;
  // A frame that grants no space costs only the tool bar; the activation goes on without it.
  if (Failed(context_.frame->GetBorder(border)) ||
      Failed(context_.frame->SetBorderSpace(&widths))) {
    return;
  }
  toolBar_ = user::CreateWindow({.className = user::kStaticClass,
                                 .text = " Type to write. Ctrl+K changes the colour.",
                                 .style = user::WS_CHILD | user::WS_VISIBLE,
                                 .parent = context_.frameInfo.frame});
  PlaceToolBar(border);
}

void InPlaceSession::PlaceToolBar(const gdi::Rect& border) const {
  user::MoveWindow(toolBar_, gdi::Rect::At(border.TopLeft(), {border.Width(), kToolBarHeight}));
}

void InPlaceSession::ShowToolBar(bool shown) const {
  user::ShowWindow(toolBar_, shown ? user::SW_SHOW : user::SW_HIDE);
}

void InPlaceSession::UiDeactivate() {
  if (!std::exchange(uiActive_, false)) return;
  context_.document->SetActiveObject(nullptr, nullptr);
  context_.frame->SetActiveObject(nullptr, nullptr);
  site_->OnUIDeactivate(/*undoable=*/false);
  // The container takes its popups out while the shared bar still exists; RemoveTools then
  // destroys the bar.
  context_.frame->RemoveMenus(menus_.shared);
  RemoveTools();
}

// Runs from UiDeactivate and again from the destructor, so each handle is exchanged for null to be
// destroyed once. The editor's popup is only detached, as the editor destroys it later.
void InPlaceSession::RemoveTools() {
  DestroyBar(std::exchange(menus_.shared, nullptr));
  user::DestroyWindow(std::exchange(toolBar_, nullptr));
}

bool Note::ActivateInPlace(const VerbCall& call, bool withTools) {
  if (!inPlace_) {
    const Ref<IOleInPlaceSite> site = Query<IOleInPlaceSite>(call.site);
    // With false, DoVerb falls back to the note's own window, which is also how a window already
    // open comes to the top.
    if (ownWindow_ || !site || site->CanInPlaceActivate() != S_OK) return false;
    if (Failed(site->OnInPlaceActivate())) return !site_;  // closed meanwhile: nothing to open
    HWND parent = nullptr;
    WindowContext context;
    if (Failed(site->GetWindow(parent)) || Failed(site->GetWindowContext(context))) {
      // The site has already agreed to the activation, so it must hear that the stay is over.
      site->OnInPlaceDeactivate();
      return !site_;
    }
    inPlace_ = std::make_shared<InPlaceSession>(*this, site, parent, std::move(context));
  }
  // The container may end the session from any of its calls, hence the copies here and below.
  if (const auto session = inPlace_; withTools) session->UiActivate(*this);
  return true;
}

HRESULT Note::InPlaceDeactivate() {
  // Taken out of the note first, so that a nested call from the container finds no session and
  // returns at once.
  std::shared_ptr<InPlaceSession> session = std::exchange(inPlace_, nullptr);
  if (!session) return S_OK;
  const Ref keptAlive(this);
  const Ref site(&session->site());
  session->UiDeactivate();
  // Unless a caller further up still holds the session, this destroys the child window before the
  // site hears of the end. The site needs its own reference, as the session's goes here.
  session.reset();
  site->OnInPlaceDeactivate();
  return S_OK;
}

HRESULT Note::GetWindow(HWND& window) {
  window = inPlace_ ? inPlace_->editor().window() : nullptr;
  return inPlace_ ? S_OK : E_FAIL;
}

HRESULT Note::SetObjectRects(const gdi::Rect& position, const gdi::Rect& clip) {
  if (inPlace_) user::MoveWindow(inPlace_->editor().window(), position.Intersected(clip));
  return S_OK;
}

HRESULT Note::TranslateAccelerator(const user::MSG& message) {
  // The copy keeps the editor alive should the keystroke's command end the session.
  const auto session = inPlace_;
  return session && session->editor().TranslateAccelerator(message) ? S_OK : S_FALSE;
}

HRESULT Note::OnFrameWindowActivate(bool active) {
  if (inPlace_ && active) user::SetFocus(inPlace_->editor().window());
  return S_OK;
}

HRESULT Note::OnDocWindowActivate(bool active) {
  if (inPlace_) inPlace_->ShowToolBar(active);
  return S_OK;
}

HRESULT Note::ResizeBorder(const gdi::Rect& border, IOleInPlaceUIWindow&, bool isFrame) {
  // The tool bar lies in the frame, so changes to a document window's border do not concern it.
  if (inPlace_ && isFrame) inPlace_->PlaceToolBar(border);
  return S_OK;
}

}  // namespace sample_note
