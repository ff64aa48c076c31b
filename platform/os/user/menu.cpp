/*
 * Keeps menus as plain item lists behind handles and builds Qt actions from them when they are to
 * be shown. A menu bar is filled by DrawMenuBar, but a popup is filled each time it opens, after
 * its window has had the chance to change it. Changing a menu therefore touches just the list, and
 * a bar that is already showing needs DrawMenuBar to catch up. Hovering and choosing travel back
 * to the window as messages.
 */
#include "user/menu.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/canvas.h"
#include "platform/os/user/control_classes.h"
#include "platform/os/user/handle_table.h"

namespace user {
namespace {

using Items = std::vector<MenuItem>;

HandleTable<HMENU, Items>& Menus() { return Lasting<HandleTable<HMENU, Items>>(); }

// Searches depth first through the popups. It comes to an end because InsertMenu refuses an item
// that would close a circle.
bool Reaches(HMENU from, HMENU to) {
  return from == to || std::ranges::any_of(GetMenuItems(from), [to](const MenuItem& item) {
           return item.popup != nullptr && Reaches(item.popup, to);
         });
}

// Goes down into popups and changes every item with this command, so a command that appears twice
// changes in both places. An item that opens a popup is not flagged itself.
void SetFlag(HMENU menu, int command, MenuFlag flag, bool on) {
  Items* items = Menus().Find(menu);
  if (items == nullptr) return;
  for (MenuItem& item : *items) {
    if (item.popup != nullptr) {
      SetFlag(item.popup, command, flag, on);
    } else if (item.command == command) {
      item.flags = static_cast<uint16_t>(on ? item.flags | flag : item.flags & ~flag);
    }
  }
}

void Highlight(HWND window, HMENU menu, int command) {
  SendMessage(window, WM_MENUSELECT, static_cast<WPARAM>(command), ToParam(menu));
}

void Fill(QWidget& target, HWND window, HMENU menu);

// The popup stays empty until Qt is about to show it. Deeper popups are made by the Fill of the
// level above them.
QAction* MakePopupAction(QWidget& parent, HWND window, HMENU menu) {
  auto* popup = new QMenu(&parent);
  QObject::connect(popup, &QMenu::aboutToShow, [popup, window, menu] {
    // Sent before Fill, so that what the handler enables, checks or inserts is already in the list
    // that Fill reads.
    SendMessage(window, WM_INITMENUPOPUP, ToWParam(menu));
    Fill(*popup, window, menu);
  });
  QObject::connect(popup, &QMenu::aboutToHide, [window] { Highlight(window, nullptr, 0); });
  return popup->menuAction();
}

QAction* MakeCommandAction(QWidget& parent, HWND window, HMENU menu, const MenuItem& item) {
  auto* action = new QAction(&parent);
  action->setSeparator((item.flags & MF_SEPARATOR) != 0);
  action->setCheckable((item.flags & MF_CHECKED) != 0);
  // A checkable action here is a checked one. An unchecked item is not checkable, so choosing it
  // does not make Qt put a mark on it.
  action->setChecked(action->isCheckable());
  const int command = item.command;
  QObject::connect(action, &QAction::hovered, [=] { Highlight(window, menu, command); });
  QObject::connect(action, &QAction::triggered, [=] {
    Highlight(window, menu, command);
    // The null menu tells the window that the menu is closed, before the command is posted.
    Highlight(window, nullptr, 0);
    PostCommand(window, {command});
  });
  return action;
}

/// Makes a menu bar or a popup show the menu's present items.
void Fill(QWidget& target, HWND window, HMENU menu) {
  // actions() returns a list of its own, so removing actions from the target does not disturb the
  // loop.
  for (QAction* old : target.actions()) {
    target.removeAction(old);
    // A popup's action belongs to its QMenu, so the menu is what must be deleted. Deletion waits
    // for the event loop because Qt may still be using the objects.
    QObject* owner = old->menu() != nullptr ? static_cast<QObject*>(old->menu()) : old;
    owner->deleteLater();
  }
  for (const MenuItem& item : GetMenuItems(menu)) {
    QAction* action = item.popup != nullptr ? MakePopupAction(target, window, item.popup)
                                            : MakeCommandAction(target, window, menu, item);
    action->setText(gdi::qt::ToQString(item.text));
    action->setEnabled((item.flags & MF_GRAYED) == 0);
    target.addAction(action);
  }
}

// The menu goes to the frame, the parent of this window. A nonzero wParam sets the frame's present
// menu again, which redraws it. The answer is the menu from before in both cases.
LRESULT MdiClientProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_MDISETMENU) return DefWindowProc(window, message, wParam, lParam);
  HWND frame = GetParent(window);
  HMENU previous = GetMenu(frame);
  const bool onlyRedraws = wParam != 0;
  SetMenu(frame, onlyRedraws ? previous : FromParam<HMENU>(lParam));
  return ToParam(previous);
}

}  // namespace

ClassRecord MdiClientClass() {
  return {std::string(kMdiClientClass), MdiClientProc,
          Canvas::Factory({.background = gdi::GetSysColor(gdi::SysColor::AppWorkspace)})};
}

HMENU CreateMenu() { return Menus().Add({}); }

// Takes the popups along, at any depth. The result tells whether the menu itself was there,
// whatever came of its popups.
bool DestroyMenu(HMENU menu) {
  for (const MenuItem& item : GetMenuItems(menu)) DestroyMenu(item.popup);
  return Menus().Remove(menu);
}

bool InsertMenu(HMENU menu, int position, MenuItem item) {
  Items* items = Menus().Find(menu);
  // Refuses a popup that is the menu itself or leads back to it; Reaches, SetFlag and DestroyMenu
  // would otherwise never return.
  if (items == nullptr || (item.popup != nullptr && Reaches(item.popup, menu))) return false;
  // A position outside the list appends: among 3 items, 1 inserts before the second, while -1 and
  // 3 both add at the end.
  const bool inside = position >= 0 && position < std::ssize(*items);
  items->insert(inside ? items->begin() + position : items->end(), std::move(item));
  return true;
}

bool AppendMenu(HMENU menu, MenuItem item) { return InsertMenu(menu, -1, std::move(item)); }

bool RemoveMenu(HMENU menu, int position) {
  Items* items = Menus().Find(menu);
  if (items == nullptr || position < 0 || position >= std::ssize(*items)) return false;
  items->erase(items->begin() + position);
  return true;
}

// Returns a copy, so callers can loop over it while menus are changed or destroyed. An unknown
// handle gives an empty list.
std::vector<MenuItem> GetMenuItems(HMENU menu) {
  const Items* items = Menus().Find(menu);
  return items != nullptr ? *items : Items();
}

void EnableMenuItem(HMENU menu, int command, bool enable) {
  SetFlag(menu, command, MF_GRAYED, !enable);
}

void CheckMenuItem(HMENU menu, int command, bool check) {
  SetFlag(menu, command, MF_CHECKED, check);
}

// A child window is refused. The menu that was set before is not destroyed and stays with whoever
// holds its handle.
bool SetMenu(HWND handle, HMENU menu) {
  const auto window = FindWindow(handle);
  if (!window || window->IsChild()) return false;
  window->menu = menu;
  DrawMenuBar(handle);
  return true;
}

HMENU GetMenu(HWND handle) {
  const auto window = FindWindow(handle);
  return window ? window->menu : nullptr;
}

void DrawMenuBar(HWND window) {
  auto* canvas = FindPeer<Canvas>(window);
  if (canvas == nullptr) return;
  const DispatchScope scope;
  Fill(canvas->MenuBar(), window, GetMenu(window));
  canvas->MenuBar().setVisible(GetMenu(window) != nullptr);
  // Comes last, when the bar has its items and its visibility.
  canvas->LayOut();
}

bool TranslateAccelerator(HWND window, std::span<const Accelerator> table, const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  // The held modifiers must match exactly: with Ctrl and Shift down, an entry that asks for
  // kControlKey alone is passed over.
  const int held = (IsKeyDown(VK_SHIFT) ? kShiftKey : 0) |
                   (IsKeyDown(VK_CONTROL) ? kControlKey : 0) | (IsKeyDown(VK_MENU) ? kAltKey : 0);
  const auto match = std::ranges::find_if(table, [&](const Accelerator& entry) {
    return entry.key == message.wParam && entry.modifiers == held;
  });
  if (match == table.end()) return false;
  // Sent, not posted: the command has been handled by the time this returns.
  SendCommand(window, {match->command});
  return true;
}

}  // namespace user
