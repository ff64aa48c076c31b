#pragma once

#include "user/icon.h"

namespace user {

/// Names the window whose cursor SetCursor changes.
void SetHoveredWindow(HWND window);

/// Puts an hourglass aside while a dialog waits for the user.
class ArrowCursor {
 public:
  ArrowCursor() : previous_(SetCursor(LoadCursor(StockCursor::Arrow))) {}
  ArrowCursor(const ArrowCursor&) = delete;
  ArrowCursor& operator=(const ArrowCursor&) = delete;
  ~ArrowCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace user
