// Turns Qt's key, mouse, focus and close events into messages.
#pragma once

#include "user/messages.h"

class QMouseEvent;

namespace user {

/// For a mouse event over the client area of a window that paints itself.
void DeliverMouse(HWND window, const QMouseEvent& event, bool wantsDoubleClicks);

gdi::Point LastScreenPoint();

/// Drops the focus without a message when it is on or inside a window that is going away.
void ForgetFocusWithin(HWND window);

}  // namespace user
