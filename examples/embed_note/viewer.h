#pragma once

#include "kxchart/roi.h"

/// Shows a control in a window until the user closes that, and answers the exit status, a failure
/// where no display is named and nobody could see the window. A double click activates the object
/// in place, and a click beside it ends that.
int ShowInWindow(HROICONTROL control, const char* title);

/// Reaches the screen, so that a display that is named but cannot be opened ends the program here,
/// before it has written anything. False, said on standard error, where no display is named.
bool ReachScreen();
