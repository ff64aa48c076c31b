#pragma once

#include <QImage>
#include <QPoint>
#include <memory>
#include <optional>

#include "platform/os/user/window_table.h"
#include "user/paint.h"

class QMenuBar;
class QWheelEvent;

namespace user {

class ScrollBarWidget;

/// The peer of a window that its procedure paints: a client area with retained pixels, and around
/// it the border, menu bar and scroll bars.
class Canvas : public Peer {
 public:
  Canvas(HWND window, uint32_t style, const WindowClass& windowClass);

  static PeerFactory Factory(const WindowClass& windowClass);

  QWidget* client() const override { return client_; }
  void Place(const QRect& rect) override;

  /// Sends the first WM_SIZE. Before it the window is still being created.
  void StartReportingSize();

  /// Null for a bar that the window does not have.
  ScrollBarWidget* scrollBar(Qt::Orientation orientation) const;

  /// Made on first use; call LayOut after showing, hiding or filling it.
  QMenuBar& MenuBar();
  void LayOut();

  void SetBackground(COLORREF color);
  void Invalidate(const gdi::Rect& area, Erase erase);
  void PaintIfInvalid();

  /// Erases the invalid area if that was asked for, validates it and returns it.
  gdi::Rect BeginPaint();

  HDC CreateDC(std::optional<gdi::Rect> clip);
  void Scroll(int dx, int dy);

 private:
  class Outer;
  class Client;

  void FitImage();
  void ShowPixels(const QRect& area) const;
  bool TurnWheel(const QWheelEvent& event);

  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  ScrollBarWidget* horizontalBar_ = nullptr;
  ScrollBarWidget* verticalBar_ = nullptr;
  int border_;
  bool doubleClicks_;
  COLORREF background_;
  std::shared_ptr<QImage> image_;  ///< Null until something draws, which most windows never do.
  gdi::Rect invalid_;
  bool eraseInvalid_ = false;
  bool paintPending_ = false;
  bool reportsSize_ = false;
  QPoint wheelRemainder_;
};

}  // namespace user
