// Plays the user: sends real Qt key and mouse events to windows, and acts inside modal dialogs.
// Every action delivers the messages and paints that it causes before it returns.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "user/common_dialogs.h"
#include "user/dialog.h"
#include "user/menu.h"

namespace support {

/// Delivers what is waiting; a quit message stays in the queue.
void Settle();

/// Clicks a control where a user would; the test fails if it is missing or hidden.
void Click(HWND control);
void Click(HWND dialog, int id);

// Points are in the window's client area; `modifiers` are user::KeyModifier bits.

void ClickAt(HWND window, gdi::Point point);
void DoubleClickAt(HWND window, gdi::Point point);
void RightClickAt(HWND window, gdi::Point point);
void PressMouse(HWND window, gdi::Point point, uint8_t modifiers = 0);
void ReleaseMouse(HWND window, gdi::Point point, uint8_t modifiers = 0);

/// With the left button held if PressMouse was the last to touch it.
void MoveMouse(HWND window, gdi::Point point, uint8_t modifiers = 0);

/// Positive notches scroll down.
void TurnWheel(HWND window, int notches);

/// Gives a control the focus, or leaves it where it is inside a top-level window, and presses a
/// user::VirtualKey, an upper-case letter or a digit.
void PressKey(HWND window, uint16_t key, uint8_t modifiers = 0);

/// Types ASCII text at the caret; '\n' is the Enter key.
void TypeText(HWND window, std::string_view text);

/// Selects all of an edit or an editable combo box, and types over it.
void ReplaceText(HWND control, std::string_view text);
void ReplaceText(HWND dialog, int id, std::string_view text);

/// Picks an item of a combo box or clicks one of a list box.
void ChooseItem(HWND list, int index);
void ChooseItem(HWND dialog, int id, std::string_view text);
void DoubleClickItem(HWND listBox, int index);

/// Drags the thumb of a scroll bar and lets it go.
void DragThumb(HWND window, user::Bar bar, int position);

/// Opens menus by their texts, without '&' and accelerators, and chooses the last item. False when
/// one is missing or disabled.
bool ChooseMenuItem(HWND window, const std::vector<std::string>& path);

/// Presses the close box.
void CloseWindow(HWND window);

/// Checks, while it lives, that the item model behind a window's list or table keeps Qt's rules:
/// each change told at its place, with the rows around it kept and the row count that follows from
/// it. Each breach fails the test.
class ItemModelWatch {
 public:
  explicit ItemModelWatch(HWND window);
  ~ItemModelWatch();

  ItemModelWatch(const ItemModelWatch&) = delete;
  ItemModelWatch& operator=(const ItemModelWatch&) = delete;

 private:
  struct Checker;
  std::unique_ptr<Checker> checker_;
};

/// Answers modal dialogs, each by the next step in line. A step may add steps for the dialogs that
/// it opens itself. The test fails when a dialog finds no step, a step leaves its dialog open, or a
/// step is never used.
class DialogScript {
 public:
  using Step = std::function<void(HWND dialog)>;

  DialogScript();
  ~DialogScript();

  void Next(Step step) { steps_.push_back(std::move(step)); }

 private:
  void Run(HWND dialog);

  std::deque<Step> steps_;
  decltype(user::modalDialogSeam)::Scope seam_;
};

/// Records message boxes in place of showing them.
class MessageBoxLog {
 public:
  MessageBoxLog();

  /// The texts since the last call.
  std::vector<std::string> Take();

  std::vector<user::MessageBoxRequest> requests;
  user::StandardId answer = user::IDOK;

 private:
  decltype(user::messageBoxSeam)::Scope seam_;
};

}  // namespace support
