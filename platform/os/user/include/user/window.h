// Windows: their classes, life, relations, geometry and focus.
//
// A null or destroyed handle is harmless everywhere in this layer: the call does nothing and
// returns zero, null, false or an empty value. Texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/color.h"
#include "gdi/geometry.h"
#include "user/messages.h"

namespace user {

/// The high word of a style. The low word belongs to the window's class (see controls.h). Hosts
/// pass these bits in records, so their values are fixed.
enum WindowStyle : uint32_t {
  WS_OVERLAPPEDWINDOW = 0x00CC0000,  ///< An ordinary, resizable top-level window.
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_DISABLED = 0x08000000,
  WS_BORDER = 0x00800000,
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
  WS_GROUP = 0x00020000,  ///< A radio button that starts a new group.
  WS_TABSTOP = 0x00010000,
};

/// The standard handling of every message.
LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

struct WindowClass {
  std::string_view name{};
  WindowProc procedure = DefWindowProc;
  COLORREF background = gdi::kWhite;  ///< What erasing fills with.
  HICON icon = nullptr;
  bool doubleClicks = false;
  /// Such windows only take messages: they have no widget, and need neither Qt nor a display.
  bool messageOnly = false;
};

/// Class names are shared by the whole process and ignore case. False when the name is taken.
bool RegisterClass(const WindowClass& windowClass);

/// For a library that is unloaded: forgets the class and destroys the windows that it still has.
void UnregisterClass(std::string_view name);

/// A plain child window that answers WM_MDISETMENU for its parent.
inline constexpr std::string_view kMdiClientClass = "MDICLIENT";

struct WindowSpec {
  std::string_view className{};
  std::string_view text{};
  uint32_t style = 0;
  gdi::Rect rect{};       ///< In the parent's client area, or on the screen.
  HWND parent = nullptr;  ///< The owner, unless the style has WS_CHILD.
  int id = 0;
  void* parameter = nullptr;  ///< For the window's WM_CREATE.
};

/// Null for an unknown class, a parent that is no window, or when WM_CREATE fails. A child without
/// a parent is shown as a top-level window. Handles are never used twice.
HWND CreateWindow(const WindowSpec& spec);

/// Destroys the window with its children and the windows that it owns. It may be called from the
/// window's own procedure.
bool DestroyWindow(HWND window);

bool IsWindow(HWND window);
std::string GetClassName(HWND window);

/// The parent of a child, or the owner of a top-level window.
HWND GetParent(HWND window);

/// The window itself, or the nearest parent that is no child.
HWND GetTopLevelWindow(HWND window);

/// Returns the previous parent.
HWND SetParent(HWND window, HWND parent);

/// In the order of their creation.
std::vector<HWND> GetChildWindows(HWND window);

/// The first child with that id.
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);

/// The caption, or a control's text. Line ends are CR LF. For a combo box that cannot be edited the
/// text is that of the selected item, and setting it does nothing.
std::string GetWindowText(HWND window);
void SetWindowText(HWND window, std::string_view text);

/// Hosts pass these numbers; any other shows the window as it is.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

/// Returns whether the window was shown before.
bool ShowWindow(HWND window, int command);

/// Whether the window itself is shown, whatever its parents are.
bool IsWindowShown(HWND window);

/// Whether the window and all its parents are shown.
bool IsWindowVisible(HWND window);

void EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);

/// `rect` is in the parent's client area, or on the screen. The height given to a drop-down combo
/// box includes its list; closed, it takes only what it needs.
bool MoveWindow(HWND window, const gdi::Rect& rect);
void BringWindowToTop(HWND window);

/// On the screen.
gdi::Rect GetWindowRect(HWND window);

/// In the parent's client area: what MoveWindow takes.
gdi::Rect GetRectInParent(HWND window);

/// What the border, menu bar and scroll bars leave, with its corner at the origin.
gdi::Rect GetClientRect(HWND window);

gdi::Point ClientToScreen(HWND window, gdi::Point point);

/// The innermost visible window at a point of the screen.
HWND WindowFromPoint(gdi::Point screenPoint);

gdi::Size GetScreenSize();

/// Moves a top-level window to the middle of a visible window `over`, or else of the screen.
bool CenterWindow(HWND window, HWND over = nullptr);

/// Has the Tab key go through these windows in this order, in place of that of their creation.
void SetTabOrder(const std::vector<HWND>& windows);

/// Returns the window that had the keyboard focus.
HWND SetFocus(HWND window);
HWND GetFocus();

/// Replaces the window's procedure and returns the old one, to which the new one should pass on
/// what it does not handle.
WindowProc SetWindowProc(HWND window, WindowProc procedure);
LRESULT CallWindowProc(WindowProc procedure, HWND window, unsigned message, WPARAM wParam,
                       LPARAM lParam);

/// One pointer for whoever made the window or dialog; null at first.
void SetWindowData(HWND window, void* data);
void* GetWindowData(HWND window);

/// Named values that anyone may attach to a window. RemoveProp returns the value.
bool SetProp(HWND window, std::string_view name, void* value);
void* GetProp(HWND window, std::string_view name);
void* RemoveProp(HWND window, std::string_view name);

}  // namespace user
