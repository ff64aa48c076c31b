// Icons and cursors, drawn from shapes that are readable in the source.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/geometry.h"
#include "kernel/types.h"

namespace user {

struct Shape {
  enum Kind : uint8_t {
    kPolygon,   ///< x and y of each corner
    kPolyline,  ///< x and y of each point
    kBox,       ///< left, top, right and bottom
    kEllipse,   ///< as kBox
  };

  Kind kind = kPolygon;
  std::vector<int> coordinates;  ///< Each names the middle of a pixel.
  std::optional<COLORREF> fill{};
  std::optional<COLORREF> outline = COLORREF{0};
  int outlineWidth = 1;
};

/// Shapes painted in order, smoothly, on a transparent ground.
struct Artwork {
  gdi::Size size;
  std::vector<Shape> shapes;
};

HICON CreateIcon(const Artwork& artwork);
bool DestroyIcon(HICON icon);

gdi::Size GetIconSize(HICON icon);
void DrawIcon(HDC dc, gdi::Point corner, HICON icon);

/// A cursor is an icon with a hot spot. It lasts as long as the process.
HCURSOR CreateCursor(const Artwork& artwork, gdi::Point hotSpot);

enum class StockCursor : uint8_t { Arrow, Wait, Forbidden, DragMove, DragCopy, DragLink };

HCURSOR LoadCursor(StockCursor cursor);

/// Shows the cursor until the next WM_SETCURSOR and returns the previous one. Does not start Qt.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

/// Shows the hourglass for a scope, except while a dialog waits for the user. Does not start Qt.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursor(StockCursor::Wait))) {}
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace user
