// The built-in controls. Each is a window of one of the classes below that reports to its parent by
// WM_COMMAND. An operation on the wrong kind of control does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user/window.h"

namespace user {

inline constexpr std::string_view kStaticClass = "STATIC";
inline constexpr std::string_view kButtonClass = "BUTTON";
inline constexpr std::string_view kEditClass = "EDIT";
inline constexpr std::string_view kListBoxClass = "LISTBOX";
inline constexpr std::string_view kComboBoxClass = "COMBOBOX";
inline constexpr std::string_view kScrollBarClass = "SCROLLBAR";

/// The bits of a static's or a button's style that hold its kind.
inline constexpr uint32_t kControlKindMask = 0x000F;

inline constexpr uint32_t SS_LEFT = 0;
inline constexpr uint32_t SS_CENTER = 1;
inline constexpr uint32_t SS_RIGHT = 2;
inline constexpr uint32_t SS_ICON = 3;
inline constexpr uint32_t SS_WHITEFRAME = 9;   ///< The kind to subclass and paint in.
inline constexpr uint32_t SS_NOPREFIX = 0x80;  ///< '&' is an ordinary character.

inline constexpr uint32_t BS_PUSHBUTTON = 0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 1;
inline constexpr uint32_t BS_AUTOCHECKBOX = 3;
inline constexpr uint32_t BS_GROUPBOX = 7;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 9;
inline constexpr uint32_t BS_TOOLBUTTON = 11;  ///< Shows its icon; the text is its tool tip.
inline constexpr uint32_t BS_LEFTTEXT = 0x20;
inline constexpr uint32_t BS_NOPREFIX = 0x80;

inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_READONLY = 0x0800;

inline constexpr uint32_t LBS_MULTIPLESEL = 0x0008;  ///< A click toggles an item.

inline constexpr uint32_t CBS_SIMPLE = 1;  ///< An edit field above a list that always shows.
inline constexpr uint32_t CBS_DROPDOWN = 2;
inline constexpr uint32_t CBS_DROPDOWNLIST = 3;
inline constexpr uint32_t CBS_OWNERDRAWFIXED = 0x0010;  ///< For the two drop-down kinds.
inline constexpr uint32_t CBS_SORT = 0x0100;

inline constexpr uint32_t SBS_HORZ = 0;
inline constexpr uint32_t SBS_VERT = 1;

/// The control goes on looking so after the font is deleted.
void SetWindowFont(HWND control, HFONT font);

/// The picture of an SS_ICON static or a tool button.
void SetControlIcon(HWND control, HICON icon);

/// A check box or radio button. Setting one leaves the others of its group alone.
bool IsChecked(HWND button);
void SetChecked(HWND button, bool checked);

/// Limits what the user may type or paste into an edit; 0 lifts the limit.
void LimitText(HWND edit, int maxLength);

/// Whether the user has changed the edit since its text was set or the flag cleared.
bool IsModified(HWND edit);
void ClearModified(HWND edit);

void SelectAllText(HWND edit);
std::string GetSelectedText(HWND edit);

// List boxes and combo boxes share the operations on items. None of them notifies the parent.

inline constexpr int kNoItem = -1;

/// Returns the new item's index.
int AddItem(HWND list, std::string_view text, LPARAM data = 0);
void DeleteItem(HWND list, int index);

/// Also empties a combo box's edit field.
void ClearItems(HWND list);

int GetItemCount(HWND list);
std::string GetItemText(HWND list, int index);
std::optional<LPARAM> GetItemData(HWND list, int index);

/// The first item that begins with `prefix`, ignoring case. The search starts behind the item
/// `after` and wraps around.
int FindItemByPrefix(HWND list, std::string_view prefix, int after = kNoItem);

/// The first item that equals `text`, byte for byte.
int FindItem(HWND list, std::string_view text);

int GetSelectedItem(HWND list);

/// In ascending order.
std::vector<int> GetSelectedItems(HWND list);

/// Returns `index`; an index without an item clears the selection and gives kNoItem. A combo box's
/// edit field takes the item's text. In a multiple-selection list the item joins the selection.
int SelectItem(HWND list, int index);

/// Selects what FindItemByPrefix finds; when that is kNoItem, nothing changes.
int SelectItemByPrefix(HWND list, std::string_view prefix, int after = kNoItem);

/// Sent to the parent while an owner-drawn combo box is created; `itemHeight` holds a default.
struct MEASUREITEMSTRUCT {
  int controlId = 0;
  int itemHeight = 0;
};

/// Sent to the parent for each item to be drawn, and for the face of the closed box. The area has
/// been filled with its background, and the context has the control's font and text colour.
struct DRAWITEMSTRUCT {
  int controlId = 0;
  HWND control = nullptr;
  int item = kNoItem;
  LPARAM itemData = 0;
  bool selected = false;
  bool disabled = false;
  HDC dc = nullptr;
  gdi::Rect area{};
};

/// A scroll-bar control, or one of the bars that WS_HSCROLL and WS_VSCROLL give a window. Over a
/// window with such bars the mouse wheel sends line requests.
enum class Bar : uint8_t { Control, Horizontal, Vertical };

/// The range is 0 to 100 at first, and may be negative.
void SetScrollRange(HWND window, Bar bar, int minimum, int maximum);
void SetScrollPos(HWND window, Bar bar, int position);
int GetScrollPos(HWND window, Bar bar);

}  // namespace user
