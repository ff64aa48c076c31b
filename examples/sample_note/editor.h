#pragma once

#include <optional>
#include <string_view>

#include "user/menu.h"
#include "user/window.h"

namespace sample_note {

class Note;

/// The window in which a note is edited. Typing changes the text; Copy and dragging take the first
/// item, or the whole note if it has none.
class Editor {
 public:
  /// A window of its own, with a menu bar.
  Editor(Note& note, std::string_view title);

  /// A child in a container's window.
  Editor(Note& note, HWND parent, const gdi::Rect& position);

  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  ~Editor();

  HWND window() const { return window_; }

  /// The entry for a menu bar. Its popup stays the editor's.
  user::MenuItem Menu() const { return {.text = "&Note", .popup = menu_}; }

  bool TranslateAccelerator(const user::MSG& message) const;
  void Refresh() const;

 private:
  Editor(Note& note, user::WindowSpec spec);

  static LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

  /// False for a message that it leaves to the default. The editor may be gone afterwards.
  bool Handle(unsigned message, WPARAM wParam, LPARAM lParam);
  void FollowMouse(uint32_t keys, gdi::Point point);

  Note& note_;
  HWND window_ = nullptr;
  HMENU menu_ = user::CreateMenu();
  HMENU bar_ = nullptr;
  std::optional<gdi::Point> pressedAt_;
};

/// Destroys a menu bar, and none of the popups that it shows.
void DestroyBar(HMENU bar);

}  // namespace sample_note
