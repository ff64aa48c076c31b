#pragma once

#include "user/message_loop.h"

namespace user {

bool IsToolkitRunning();

/// Has posted messages and paints delivered soon, also while one of Qt's own loops is running.
void ScheduleDelivery();

/// Notes that the window has an invalid area.
void SchedulePaint(HWND window);

/// Whether a MessageFilter swallows the message.
bool IsFilteredOut(const MSG& message);

}  // namespace user
