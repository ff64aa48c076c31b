/*
 * Keeps the table of cursors and shows the current one through Qt. SetCursor records the cursor
 * and, once Qt runs, sets it on the client widget of the hovered window, or across the application
 * for the hourglass. Moving to another window therefore shows on the next SetCursor, not when
 * SetHoveredWindow is called.
 */
#include "platform/os/user/cursor.h"

#include <QGuiApplication>
#include <array>
#include <utility>

#include "platform/os/user/handle_table.h"
#include "platform/os/user/message_queue.h"
#include "platform/os/user/pictures.h"
#include "platform/os/user/qt/widgets.h"
#include "platform/os/user/window_table.h"

namespace user {
namespace {

// In the order of StockCursor.
constexpr std::array kStockShapes = {Qt::ArrowCursor,    Qt::WaitCursor,     Qt::ForbiddenCursor,
                                     Qt::DragMoveCursor, Qt::DragCopyCursor, Qt::DragLinkCursor};

/// Plain data, since a QCursor cannot be made before Qt runs.
struct CursorImage {
  Qt::CursorShape shape = Qt::BitmapCursor;
  QImage picture{};
  gdi::Point hotSpot{};

  QCursor ToCursor() const {
    // An image without a picture is a stock shape.
    return picture.isNull() ? QCursor(shape)
                            : QCursor(QPixmap::fromImage(picture), hotSpot.x, hotSpot.y);
  }
};

struct Cursors {
  Cursors() {
    for (size_t index = 0; index < stock.size(); ++index) {
      stock[index] = table.Add({kStockShapes[index]});
    }
    current = stock.front();
  }

  HandleTable<HCURSOR, CursorImage> table;
  std::array<HCURSOR, kStockShapes.size()> stock{};
  HCURSOR current = nullptr;
  HWND hovered = nullptr;
  // The window and cursor last set on a widget, kept so that repeated calls do not set them again.
  std::pair<HWND, HCURSOR> shown;
  bool hourglassShown = false;
};

// The hourglass covers every window, so that it shows although no mouse event is handled.
void Show(Cursors& cursors, const CursorImage& image) {
  const bool hourglass = image.shape == Qt::WaitCursor;
  // Qt keeps override cursors on a stack, so one is pushed or popped only when the hourglass
  // starts or ends. Pushing at each call would leave some behind.
  if (std::exchange(cursors.hourglassShown, hourglass) != hourglass) {
    if (hourglass) {
      QGuiApplication::setOverrideCursor(image.ToCursor());
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  }
  const std::pair wanted(cursors.hovered, cursors.current);
  // The hourglass leaves the shown pair alone: the widget still has its old cursor beneath it,
  // which reappears when the override is removed.
  if (hourglass || std::exchange(cursors.shown, wanted) == wanted) return;
  if (QWidget* client = qt::ClientWidgetOf(cursors.hovered)) client->setCursor(image.ToCursor());
}

}  // namespace

void SetHoveredWindow(HWND window) { Lasting<Cursors>().hovered = window; }

HCURSOR CreateCursor(const Artwork& artwork, gdi::Point hotSpot) {
  return Lasting<Cursors>().table.Add({.picture = Render(artwork), .hotSpot = hotSpot});
}

HCURSOR LoadCursor(StockCursor cursor) {
  return Lasting<Cursors>().stock.at(static_cast<size_t>(cursor));
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& cursors = Lasting<Cursors>();
  // An unknown handle becomes the arrow, so the lookup below finds an entry.
  if (cursors.table.Find(cursor) == nullptr) cursor = LoadCursor(StockCursor::Arrow);
  HCURSOR previous = std::exchange(cursors.current, cursor);
  if (IsToolkitRunning()) Show(cursors, *cursors.table.Find(cursor));
  return previous;
}

HCURSOR GetCursor() { return Lasting<Cursors>().current; }

}  // namespace user
