// Menus and accelerator keys. Choosing an item sends the window WM_MENUSELECT for it, then posts
// WM_COMMAND. Menus are plain data until a window shows them, and need no Qt before that.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "user/message_loop.h"

namespace user {

/// Hosts pass these bits in records, so their values are fixed.
enum MenuFlag : uint16_t { MF_GRAYED = 0x0001, MF_CHECKED = 0x0008, MF_SEPARATOR = 0x0800 };

struct MenuItem {
  std::string text{};  ///< '&' marks the mnemonic; what follows a tab shows at the right.
  int command = 0;
  HMENU popup = nullptr;  ///< The menu that the item opens, in place of a command.
  uint16_t flags = 0;
};

/// An empty menu, for a menu bar or as a popup.
HMENU CreateMenu();

/// Also destroys the popups that are still in it.
bool DestroyMenu(HMENU menu);

/// A position outside the menu appends.
bool InsertMenu(HMENU menu, int position, MenuItem item);
bool AppendMenu(HMENU menu, MenuItem item);

/// Takes the item out and leaves its popup alive.
bool RemoveMenu(HMENU menu, int position);

std::vector<MenuItem> GetMenuItems(HMENU menu);

/// Each acts on the items with that command, in the menu and its popups.
void EnableMenuItem(HMENU menu, int command, bool enable);
void CheckMenuItem(HMENU menu, int command, bool check);

/// Gives a top-level window a menu bar, or with null takes it away. The caller keeps the menu.
bool SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);

/// Shows changes made to the bar's own items; popups are read whenever they open.
void DrawMenuBar(HWND window);

enum KeyModifier : uint8_t { kShiftKey = 1, kControlKey = 2, kAltKey = 4 };

struct Accelerator {
  uint16_t key = 0;       ///< A VirtualKey, or an upper-case letter or digit.
  uint8_t modifiers = 0;  ///< KeyModifier bits.
  int command = 0;
};

/// When the message is a key of the table, sends `window` its command and answers true.
bool TranslateAccelerator(HWND window, std::span<const Accelerator> table, const MSG& message);

}  // namespace user
