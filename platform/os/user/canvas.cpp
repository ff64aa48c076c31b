/*
 * Gives a window that its own procedure paints two nested widgets: an outer one with the border,
 * menu bar and scroll bars, and a client that shows a retained image. Drawing goes through a DC
 * into that image, and the client's paint event only copies from it. Invalidate gathers an area
 * and schedules a paint, PaintIfInvalid sends WM_PAINT, and BeginPaint validates the area and
 * erases it if asked. LayOut gives the client its size; when that changes, it adapts the image,
 * invalidates everything and reports WM_SIZE.
 */
#include "platform/os/user/canvas.h"

#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/input.h"
#include "platform/os/user/message_queue.h"
#include "platform/os/user/pictures.h"
#include "platform/os/user/scroll_bar.h"

namespace user {
namespace {

using gdi::qt::FromRect;
using gdi::qt::ToColor;
using gdi::qt::ToRect;

// Three lines for one notch of the wheel.
constexpr int kWheelUnitsPerLine = QWheelEvent::DefaultDeltasPerStep / 3;

// Shifts the pixels in place. With a width of 100 and dx = 10, the target covers x from 10 to 99
// and is read from x = 0 on. The pixel size relies on the 32-bit format that FitImage chooses.
void MovePixels(QImage& image, int dx, int dy) {
  const QRect target = image.rect() & image.rect().translated(dx, dy);
  const auto pixel = [&image](int x, int y) {
    return image.scanLine(y) + static_cast<size_t>(x) * sizeof(QRgb);
  };
  for (int step = 0; step < target.height(); ++step) {
    // Moving down starts at the bottom row and moving up at the top one, so that each row is read
    // before it is overwritten. Overlap within a row is left to memmove.
    const int y = dy > 0 ? target.bottom() - step : target.top() + step;
    std::memmove(pixel(target.left(), y), pixel(target.left() - dx, y - dy),
                 static_cast<size_t>(target.width()) * sizeof(QRgb));
  }
}

}  // namespace

class Canvas::Outer : public QWidget {
 public:
  Canvas* canvas = nullptr;

 protected:
  void resizeEvent(QResizeEvent* /*event*/) override { canvas->LayOut(); }

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (canvas->border_ == 0) return;
    painter.setPen(ToColor(gdi::GetSysColor(gdi::SysColor::WindowFrame)));
    // drawRect draws its right and bottom lines one pixel beyond the size, so the rectangle is
    // made smaller to keep them inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

class Canvas::Client : public QWidget {
 public:
  explicit Client(Canvas& canvas) : QWidget(canvas.widget()), canvas_(canvas) {
    // ShowPixels covers the whole area, so Qt need not clear it first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Starting from zero, the first layout with a real area counts as a resize and so invalidates
    // the client.
    resize(0, 0);
  }

 protected:
  void paintEvent(QPaintEvent* event) override { canvas_.ShowPixels(event->rect()); }
  // An event that is not accepted goes on to the parent widget, so a canvas without scroll bars
  // lets its surroundings scroll.
  void wheelEvent(QWheelEvent* event) override { event->setAccepted(canvas_.TurnWheel(*event)); }
  void mouseMoveEvent(QMouseEvent* event) override { Deliver(*event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Deliver(*event); }

  // Double clicks arrive here too. A press that a control has ignored is still not ours.
  void mousePressEvent(QMouseEvent* event) override {
    if (childAt(event->position().toPoint()) == nullptr) Deliver(*event);
  }

 private:
  void Deliver(const QMouseEvent& event) {
    DeliverMouse(canvas_.window(), event, canvas_.doubleClicks_);
  }

  Canvas& canvas_;
};

Canvas::Canvas(HWND window, uint32_t style, const WindowClass& windowClass)
    : Peer(window, new Outer),
      client_(new Client(*this)),
      border_((style & WS_CHILD) != 0 && (style & WS_BORDER) != 0 ? 1 : 0),
      doubleClicks_(windowClass.doubleClicks),
      background_(windowClass.background) {
  // The handlers of Outer use this pointer unchecked, so it must be set before any resize or paint
  // event arrives.
  static_cast<Outer*>(widget())->canvas = this;
  if ((style & WS_TABSTOP) != 0) widget()->setFocusPolicy(Qt::StrongFocus);
  if (windowClass.icon != nullptr) widget()->setWindowIcon(PixmapOf(windowClass.icon));
  const auto makeBar = [&](Qt::Orientation orientation) {
    auto* bar = new ScrollBarWidget(widget());
    bar->Connect(orientation, window, ScrollBarWidget::Role::PartOfWindow);
    return bar;
  };
  if ((style & WS_HSCROLL) != 0) horizontalBar_ = makeBar(Qt::Horizontal);
  if ((style & WS_VSCROLL) != 0) verticalBar_ = makeBar(Qt::Vertical);
}

PeerFactory Canvas::Factory(const WindowClass& windowClass) {
  // Captures the class by value, because the factory can be called after the caller's reference
  // has ended.
  return [windowClass](HWND window, const WindowSpec& spec) {
    return std::make_unique<Canvas>(window, spec.style, windowClass);
  };
}

// Qt holds back the resize event of a hidden widget, and callers need the client size at once.
void Canvas::Place(const QRect& rect) {
  // Equal limits mean a fixed size, which setGeometry could not change, so the limits move first.
  if (widget()->minimumSize() == widget()->maximumSize()) widget()->setFixedSize(rect.size());
  widget()->setGeometry(rect);
  LayOut();
}

void Canvas::StartReportingSize() {
  reportsSize_ = true;
  SendMessage(window(), WM_SIZE);
}

ScrollBarWidget* Canvas::scrollBar(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? horizontalBar_ : verticalBar_;
}

QMenuBar& Canvas::MenuBar() {
  if (menuBar_ == nullptr) {
    menuBar_ = new QMenuBar(widget());
    // Keeps the bar inside the window on platforms that would show it elsewhere, since LayOut
    // reserves room for it.
    menuBar_->setNativeMenuBar(false);
  }
  return *menuBar_;
}

void Canvas::LayOut() {
  QRect area = widget()->rect().adjusted(border_, border_, -border_, -border_);
  if (menuBar_ != nullptr && !menuBar_->isHidden()) {
    menuBar_->setGeometry(area.left(), area.top(), area.width(), menuBar_->sizeHint().height());
    area.setTop(area.top() + menuBar_->height());
  }
  const int barWidth = verticalBar_ != nullptr ? verticalBar_->sizeHint().width() : 0;
  const int barHeight = horizontalBar_ != nullptr ? horizontalBar_->sizeHint().height() : 0;
  // Clamped at zero, so a window smaller than its bars gets an empty client and not a negative
  // size.
  area.setSize((area.size() - QSize(barWidth, barHeight)).expandedTo({0, 0}));
  if (verticalBar_ != nullptr) {
    // QRect::right() is the last column inside, hence the 1. An area 200 wide with a bar of 16
    // leaves columns 0 to 183 for the client, and the bar starts at 184.
    verticalBar_->setGeometry(area.right() + 1, area.top(), barWidth, area.height());
  }
  if (horizontalBar_ != nullptr) {
    horizontalBar_->setGeometry(area.left(), area.bottom() + 1, area.width(), barHeight);
  }

  // Compared before the geometry is set. A client that only moves needs no repaint and no WM_SIZE.
  const bool resized = area.size() != client_->size();
  client_->setGeometry(area);
  if (!resized) return;
  // The image is adapted before the procedure hears of the size, because it may draw while
  // handling WM_SIZE.
  if (image_) FitImage();
  Invalidate(FromRect(client_->rect()), Erase::Yes);
  if (reportsSize_) SendMessage(window(), WM_SIZE);
}

// The old pixels stay until the next paint, so that resizing does not flicker.
void Canvas::FitImage() {
  // At least one pixel each way, so that the image can be painted on even while the client is
  // empty.
  QImage fitted(client_->size().expandedTo({1, 1}), QImage::Format_RGB32);
  fitted.fill(ToColor(background_));
  if (!image_->isNull()) QPainter(&fitted).drawImage(0, 0, *image_);
  *image_ = std::move(fitted);
}

void Canvas::ShowPixels(const QRect& area) const {
  QPainter painter(client_);
  if (image_) {
    painter.drawImage(area, *image_, area);
  } else {
    painter.fillRect(area, ToColor(background_));
  }
}

void Canvas::SetBackground(COLORREF color) {
  background_ = color;
  Invalidate(FromRect(client_->rect()), Erase::Yes);
}

void Canvas::Invalidate(const gdi::Rect& area, Erase erase) {
  const gdi::Rect inside = area.Intersected(FromRect(client_->rect()));
  if (inside.IsEmpty()) return;
  // One rectangle stands for the whole invalid area, so two small areas in opposite corners
  // invalidate all that lies between them.
  invalid_ = invalid_.United(inside);
  // One request to erase holds for the joined area until the next BeginPaint.
  eraseInvalid_ = eraseInvalid_ || erase == Erase::Yes;
  SchedulePaint(window());
}

void Canvas::PaintIfInvalid() {
  if (invalid_.IsEmpty()) return;
  const DispatchScope scope;
  paintPending_ = true;
  SendMessage(window(), WM_PAINT);
  // A procedure that ignores the message would otherwise be asked for ever.
  if (paintPending_) BeginPaint();
}

gdi::Rect Canvas::BeginPaint() {
  paintPending_ = false;
  // Emptied first, so that anything invalidated later counts for a new paint. It is clipped again
  // because the client may have shrunk since.
  const gdi::Rect area = std::exchange(invalid_, {}).Intersected(FromRect(client_->rect()));
  if (std::exchange(eraseInvalid_, false)) {
    if (image_) QPainter(image_.get()).fillRect(ToRect(area), ToColor(background_));
    client_->update(ToRect(area));
  }
  return area;
}

HDC Canvas::CreateDC(std::optional<gdi::Rect> clip) {
  if (!image_) {
    // A null image tells FitImage that there are no old pixels to keep.
    image_ = std::make_shared<QImage>();
    FitImage();
  }
  if (clip) {
    // Qt paints later, so the update can be asked for before anything is drawn. Without a clip,
    // the callback below asks for one with the area it is given.
    client_->update(ToRect(*clip));
    return gdi::qt::CreateImageDC(image_, {}, clip);
  }
  // QPointer becomes null with the widget, so a DC that outlives the window leaves it alone.
  return gdi::qt::CreateImageDC(image_, [client = QPointer(client_)](const gdi::Rect& area) {
    if (client) client->update(ToRect(area));
  });
}

void Canvas::Scroll(int dx, int dy) {
  const gdi::Rect all = FromRect(client_->rect());
  // A shift by the full width or height leaves no pixels worth keeping, and without an image there
  // are none to move.
  if (!image_ || std::abs(dx) >= all.Width() || std::abs(dy) >= all.Height()) {
    Invalidate(all, Erase::Yes);
    return;
  }
  MovePixels(*image_, dx, dy);
  client_->update();
  // An area still waiting to be painted moves along with its pixels.
  invalid_ = invalid_.Moved(dx, dy).Intersected(all);
  // A client of 100 by 80 moved by dy = -10 keeps {0, 0, 100, 70}. Only the strip from 70 to 80 is
  // then invalidated; the other three are empty, and Invalidate drops them.
  const gdi::Rect kept = all.Intersected(all.Moved(dx, dy));
  Invalidate({0, 0, kept.left, all.bottom}, Erase::Yes);
  Invalidate({kept.right, 0, all.right, all.bottom}, Erase::Yes);
  Invalidate({0, 0, all.right, kept.top}, Erase::Yes);
  Invalidate({0, kept.bottom, all.right, all.bottom}, Erase::Yes);
}

bool Canvas::TurnWheel(const QWheelEvent& event) {
  if (horizontalBar_ == nullptr && verticalBar_ == nullptr) return false;
  const DispatchScope scope;
  wheelRemainder_ += event.angleDelta();
  const auto sendLines = [](const ScrollBarWidget* bar, int& units) {
    // A notch of 120 units makes three lines of 40. Smaller steps add up: 30 gives no line,
    // another 30 makes 60, which is one line with 20 left over. The remainder is also taken
    // without a bar, so that units do not pile up.
    const int lines = units / kWheelUnitsPerLine;
    units %= kWheelUnitsPerLine;
    for (int line = 0; bar != nullptr && line < std::abs(lines); ++line) {
      bar->Request(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    }
  };
  sendLines(horizontalBar_, wheelRemainder_.rx());
  sendLines(verticalBar_, wheelRemainder_.ry());
  return true;
}

}  // namespace user
