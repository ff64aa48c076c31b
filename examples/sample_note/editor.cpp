/*
 * Runs the window in which a note is edited, whether it stands alone or is a child in a container.
 * Messages reach the static Procedure, which finds its Editor through the window's data pointer
 * and passes them to Handle; what Handle declines goes to the default procedure. Edits go through
 * Note::Change, which asks the note's editors to repaint, so the window keeps no copy of the
 * content. The Copy command and dragging both send out a copy of the same selection.
 */
#include "examples/sample_note/editor.h"

#include <algorithm>
#include <cstdlib>

#include "examples/sample_note/note.h"
#include "ole/drag_drop.h"
#include "user/paint.h"

namespace sample_note {
namespace {

constexpr std::string_view kClassName = "SampleNote";

enum Command : int { kNextColor = 1, kCopy };

constexpr user::Accelerator kAccelerators[] = {{'K', user::kControlKey, kNextColor}};

// Escape wins over the button: with both escape pressed and the button released, the drag is
// cancelled, not dropped.
class DropSource final : public ole::Object<ole::IDropSource> {
  HRESULT QueryContinueDrag(bool escapePressed, uint32_t keys) override {
    if (escapePressed) return ole::DRAGDROP_S_CANCEL;
    return (keys & user::MK_LBUTTON) != 0 ? ole::S_OK : ole::DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(uint32_t) override { return ole::DRAGDROP_S_USEDEFAULTCURSORS; }
};

// The map is sorted by name, so the item taken is the first in that order, not the one added
// first.
Ref<ole::IDataObject> CopyOfSelection(Note& note) {
  const auto& items = note.content().items;
  return note.CopyOfPart(items.empty() ? "" : items.begin()->first);
}

void NextColor(Content& content) {
  const auto* now = std::ranges::find(kColors, content.color);
  // The last colour, index 2, wraps to (2 + 1) % 3 = 0. A colour outside the table is found at
  // index 3, the end, and goes on to index 1.
  content.color = kColors[(now - kColors + 1) % std::ssize(kColors)];
}

void Type(Content& content, char character) {
  if (character == '\b' && !content.text.empty()) content.text.pop_back();
  // Control characters, backspace among them, are not added. The cast keeps bytes from 0x80 up,
  // which are negative where char is signed, from being taken for control characters.
  if (static_cast<unsigned char>(character) >= ' ') content.text += character;
}

}  // namespace

void DestroyBar(HMENU bar) {
  // Taking out entry 0 until none is left detaches the popups, which DestroyMenu would otherwise
  // destroy along with the bar.
  while (user::RemoveMenu(bar, 0)) {
  }
  user::DestroyMenu(bar);
}

Editor::Editor(Note& note, user::WindowSpec spec) : note_(note) {
  user::RegisterClass({.name = kClassName, .procedure = Procedure});
  user::AppendMenu(menu_, {"Next C&olour\tCtrl+K", kNextColor});
  user::AppendMenu(menu_, {"&Copy", kCopy});
  spec.className = kClassName;
  spec.style |= user::WS_VISIBLE;
  window_ = user::CreateWindow(spec);
  // Procedure leaves a window without this pointer to the default handling, which covers the
  // messages sent while CreateWindow runs.
  user::SetWindowData(window_, this);
}

Editor::Editor(Note& note, std::string_view title)
    : Editor(note,
             {.text = title, .style = user::WS_OVERLAPPEDWINDOW, .rect = {500, 80, 800, 280}}) {
  bar_ = user::CreateMenu();
  user::AppendMenu(bar_, Menu());
  user::SetMenu(window_, bar_);
}

Editor::Editor(Note& note, HWND parent, const gdi::Rect& position)
    : Editor(note, {.style = user::WS_CHILD, .rect = position, .parent = parent}) {}

Editor::~Editor() {
  // Cleared first, so that messages sent during the destruction no longer reach this editor.
  user::SetWindowData(window_, nullptr);
  user::DestroyWindow(window_);
  DestroyBar(bar_);
  user::DestroyMenu(menu_);
}

bool Editor::TranslateAccelerator(const user::MSG& message) const {
  return user::TranslateAccelerator(window_, kAccelerators, message);
}

void Editor::Refresh() const { user::InvalidateWindow(window_); }

LRESULT Editor::Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  auto* editor = static_cast<Editor*>(user::GetWindowData(window));
  // Handle may destroy the editor, so nothing here touches it after the call.
  if (editor != nullptr && editor->Handle(message, wParam, lParam)) return 0;
  return user::DefWindowProc(window, message, wParam, lParam);
}

bool Editor::Handle(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The note owns this editor, and a message such as WM_CLOSE may drop the last other reference to
  // it. This one lasts until Handle is done.
  const Ref note(&note_);
  switch (message) {
    case user::WM_PAINT:
      note->content().Paint(user::PaintScope(window_).dc(), user::GetClientRect(window_));
      return true;
    case user::WM_SIZE: Refresh(); return true;
    case user::WM_CHAR:
      note->Change([&](Content& content) { Type(content, static_cast<char>(wParam)); });
      return true;
    case user::WM_KEYDOWN: return TranslateAccelerator({window_, message, wParam, lParam});
    case user::WM_COMMAND:
      if (wParam == kNextColor) note->Change(NextColor);
      if (wParam == kCopy) ole::OleSetClipboard(CopyOfSelection(*note).get());
      return true;
    case user::WM_LBUTTONDOWN:
      pressedAt_ = user::PointOf(lParam);
      user::SetFocus(window_);
      return true;
    case user::WM_MOUSEMOVE:
      FollowMouse(static_cast<uint32_t>(wParam), user::PointOf(lParam));
      return true;
    case user::WM_CLOSE: note->Close(ole::OLECLOSE_SAVEIFDIRTY); return true;
    default: return false;
  }
}

void Editor::FollowMouse(uint32_t keys, gdi::Point point) {
  constexpr int kDragDistance = 4;
  // The button may have been released where this window did not see it; the keys reported with the
  // move then clear the old press.
  if ((keys & user::MK_LBUTTON) == 0) pressedAt_.reset();
  if (!pressedAt_) return;
  // The distance is the sum of both directions: from (10, 10), a move to (12, 11) makes 3 and does
  // nothing, one to (12, 12) makes 4 and starts the drag.
  if (std::abs(point.x - pressedAt_->x) + std::abs(point.y - pressedAt_->y) < kDragDistance) return;
  // Forgotten before the drag, so that one press cannot start a second one.
  pressedAt_.reset();
  uint32_t effect = ole::DROPEFFECT_NONE;
  ole::DoDragDrop(*CopyOfSelection(note_), *ole::New<DropSource>(),
                  ole::DROPEFFECT_COPY | ole::DROPEFFECT_LINK, effect);
}

}  // namespace sample_note
