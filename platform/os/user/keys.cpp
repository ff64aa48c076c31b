/*
 * Maps key codes between Qt and virtual keys in both directions by searching one table from the
 * top, with member pointers choosing which column is matched and which is the result.
 */
#include "platform/os/user/qt/keys.h"

#include <Qt>

#include "user/messages.h"

namespace user::qt {
namespace {

/// `count` keys that follow each other in both numberings.
struct KeyRun {
  int qtKey;
  int virtualKey;
  int count = 1;
};

// Order matters where a code appears twice: the first row wins, so VK_TAB gives Qt::Key_Tab rather
// than Key_Backtab, and VK_RETURN gives Key_Return rather than Key_Enter.
constexpr KeyRun kKeyRuns[] = {
    {Qt::Key_A, 'A', 26},          {Qt::Key_0, '0', 10},
    {Qt::Key_F1, VK_F1, 12},       {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},        {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
};

int Translate(int key, int KeyRun::*from, int KeyRun::*to) {
  for (const KeyRun& run : kKeyRuns) {
    // The offset into the run carries over: Qt::Key_C is 2 past Key_A, so it becomes 'A' + 2,
    // which is 'C'.
    if (key >= run.*from && key - run.*from < run.count) return run.*to + (key - run.*from);
  }
  return 0;
}

}  // namespace

uint16_t VirtualKeyOf(int qtKey) {
  return static_cast<uint16_t>(Translate(qtKey, &KeyRun::qtKey, &KeyRun::virtualKey));
}

int QtKeyOf(uint16_t virtualKey) {
  return Translate(virtualKey, &KeyRun::virtualKey, &KeyRun::qtKey);
}

}  // namespace user::qt
