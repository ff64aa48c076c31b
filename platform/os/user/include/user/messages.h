// The messages that window and dialog procedures receive, and how their parameters are packed.
#pragma once

#include <cstdint>

#include "gdi/geometry.h"
#include "kernel/types.h"

namespace user {

/// A dialog procedure has the same shape, and answers nonzero for a message that it handled.
using WindowProc = LRESULT (*)(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

enum MessageCode : unsigned {
  WM_CREATE = 0x0001,         ///< lParam: const WindowSpec*. Answer -1 to fail the creation.
  WM_DESTROY = 0x0002,        ///< The children still exist.
  WM_SIZE = 0x0005,           ///< The client area has changed; also sent after WM_CREATE.
  WM_ACTIVATE = 0x0006,       ///< To a top-level window. wParam: whether it is active now.
  WM_SETFOCUS = 0x0007,       ///< wParam: the window that loses the focus.
  WM_KILLFOCUS = 0x0008,      ///< wParam: the window that gains it.
  WM_ENABLE = 0x000A,         ///< wParam: whether the window is enabled now.
  WM_SETTEXT = 0x000C,        ///< The text has been set; read it with GetWindowText.
  WM_PAINT = 0x000F,          ///< Answer with a PaintScope.
  WM_CLOSE = 0x0010,          ///< The default destroys the window; a dialog gets IDCANCEL.
  WM_CTLCOLOR = 0x0019,       ///< To a new dialog. wParam: HDC. May answer its background HBRUSH.
  WM_SETCURSOR = 0x0020,      ///< wParam: the window under the mouse. The default asks the parent.
  WM_DRAWITEM = 0x002B,       ///< wParam: control id. lParam: const DRAWITEMSTRUCT*.
  WM_MEASUREITEM = 0x002C,    ///< wParam: control id. lParam: MEASUREITEMSTRUCT*.
  WM_NCDESTROY = 0x0082,      ///< The last message: the children are gone.
  WM_KEYDOWN = 0x0100,        ///< wParam: VirtualKey. lParam: repeat count.
  WM_KEYUP = 0x0101,          ///< As WM_KEYDOWN.
  WM_CHAR = 0x0102,           ///< wParam: the character typed, in Windows-1252.
  WM_INITDIALOG = 0x0110,     ///< lParam: the creation value. Answer 0 to keep a focus just set.
  WM_COMMAND = 0x0111,        ///< See Command.
  WM_HSCROLL = 0x0114,        ///< See Scroll.
  WM_VSCROLL = 0x0115,        ///< See Scroll.
  WM_INITMENUPOPUP = 0x0117,  ///< wParam: the HMENU about to open.
  WM_MENUSELECT = 0x011F,     ///< wParam: highlighted command, 0 at the end. lParam: its HMENU.
  WM_MOUSEMOVE = 0x0200,      ///< Mouse messages: wParam has MouseKey bits; see PointOf.
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,  ///< Only for a class that asks; others get WM_LBUTTONDOWN again.
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MDISETMENU = 0x0230,  ///< To an MDI client. wParam 0: its frame takes the HMENU in lParam and
                           ///< the answer is the old one. wParam 1: only redraws the menu bar.
  WM_USER = 0x0400,        ///< From here on the meaning belongs to the window's class.
};

/// The commands of a dialog's Enter and Escape keys, and the answers of a message box.
enum StandardId : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

/// What a control tells its parent through WM_COMMAND. Only the user's actions are reported, except
/// where noted.
enum Notification : uint16_t {
  BN_CLICKED = 0,
  BN_PUSHED = 2,  ///< Tool buttons only.
  BN_UNPUSHED = 3,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  CBN_SELCHANGE = 1,
  CBN_EDITCHANGE = 5,
  EN_KILLFOCUS = 0x0200,
  EN_UPDATE = 0x0400,  ///< Also after SetWindowText.
};

enum ScrollCode : uint16_t {
  SB_LINEUP,
  SB_LINEDOWN,
  SB_PAGEUP,
  SB_PAGEDOWN,
  SB_THUMBPOSITION,
  SB_THUMBTRACK,
  SB_TOP,
  SB_BOTTOM,
  SB_ENDSCROLL,
};

/// A letter or digit key is its upper-case character.
enum VirtualKey : uint16_t {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  ///< Alt
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  ///< Page Up
  VK_NEXT = 0x22,   ///< Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F2,
  VK_F3,
  VK_F4,
  VK_F5,
  VK_F6,
  VK_F7,
  VK_F8,
  VK_F9,
  VK_F10,
  VK_F11,
  VK_F12,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
};

enum MouseKey : uint16_t { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8 };

/// Carries a pointer or a handle in a parameter or an answer, and takes it out again.
inline LPARAM ToParam(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }
inline WPARAM ToWParam(const void* pointer) { return reinterpret_cast<WPARAM>(pointer); }

template <typename Pointer, typename Param>
Pointer FromParam(Param param) {
  return reinterpret_cast<Pointer>(param);  // NOLINT(performance-no-int-to-ptr)
}

namespace detail {

// Window handles fit 32 bits, so one rides above the two words of a long parameter.
inline LPARAM Pack(HWND window, uint16_t high, uint16_t low) {
  return static_cast<LPARAM>(ToWParam(window) << 32 | WPARAM{high} << 16 | low);
}
inline HWND PackedWindow(LPARAM packed) {
  return FromParam<HWND>(static_cast<WPARAM>(packed) >> 32);
}

}  // namespace detail

/// WM_COMMAND: wParam is the id; lParam has `value` in its low word, `code` in the next, and the
/// source above them.
struct Command {
  int id = 0;
  uint16_t code = 0;      ///< A Notification, or a code of the control's own class.
  HWND source = nullptr;  ///< Null for a menu, an accelerator or the program itself.
  uint16_t value = 0;     ///< Free for commands that a window posts to itself.

  static Command From(WPARAM wParam, LPARAM lParam) {
    return {static_cast<int>(wParam), static_cast<uint16_t>(lParam >> 16),
            detail::PackedWindow(lParam), static_cast<uint16_t>(lParam)};
  }
  WPARAM wParam() const { return static_cast<WPARAM>(id); }
  LPARAM lParam() const { return detail::Pack(source, code, value); }
};

/// WM_HSCROLL and WM_VSCROLL: a request, which moves nothing until the receiver calls SetScrollPos.
struct Scroll {
  uint16_t code = SB_LINEUP;
  int16_t position = 0;  ///< Of the thumb, for the two thumb codes.
  HWND bar = nullptr;    ///< The scroll-bar control; null for the window's own bar.

  static Scroll From(WPARAM wParam, LPARAM lParam) {
    return {static_cast<uint16_t>(wParam), static_cast<int16_t>(lParam),
            detail::PackedWindow(lParam)};
  }
  WPARAM wParam() const { return code; }
  LPARAM lParam() const { return detail::Pack(bar, 0, static_cast<uint16_t>(position)); }
};

/// The client coordinates in a mouse message's lParam.
constexpr gdi::Point PointOf(LPARAM lParam) {
  return {static_cast<int16_t>(lParam), static_cast<int16_t>(lParam >> 16)};
}

constexpr LPARAM PointParam(gdi::Point point) {
  return LPARAM{static_cast<uint16_t>(point.y)} << 16 | static_cast<uint16_t>(point.x);
}

}  // namespace user
