/*
 * Paints artwork into images and keeps them behind icon handles. The shapes are rendered once,
 * when the icon is created; later calls look up the finished image. For an unknown handle they
 * give a null pixmap or an empty size, or draw nothing.
 */
#include "user/icon.h"

#include <QPainter>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/handle_table.h"
#include "platform/os/user/pictures.h"
#include "platform/os/user/window_table.h"

namespace user {
namespace {

HandleTable<HICON, QImage>& Icons() { return Lasting<HandleTable<HICON, QImage>>(); }

void Paint(QPainter& painter, const Shape& shape) {
  QPolygonF points;
  // Written as `at + 1` so that an empty list ends the loop at once and an odd last number is
  // ignored.
  for (size_t at = 0; at + 1 < shape.coordinates.size(); at += 2) {
    points.append(QPointF(shape.coordinates[at], shape.coordinates[at + 1]));
  }
  painter.setBrush(shape.fill ? QBrush(gdi::qt::ToColor(*shape.fill)) : QBrush());
  painter.setPen(shape.outline ? QPen(gdi::qt::ToColor(*shape.outline), shape.outlineWidth,
                                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                               : QPen(Qt::NoPen));
  switch (shape.kind) {
    case Shape::kPolygon: return painter.drawPolygon(points);
    case Shape::kPolyline: return painter.drawPolyline(points);
    // Two opposite corners are enough: 2, 3, 10, 8 gives a box at (2, 3), 8 wide and 5 high.
    case Shape::kBox: return painter.drawRect(points.boundingRect());
    case Shape::kEllipse: return painter.drawEllipse(points.boundingRect());
  }
}

}  // namespace

QImage Render(const Artwork& artwork) {
  QImage image(artwork.size.width, artwork.size.height, QImage::Format_ARGB32_Premultiplied);
  // An empty size gives a null image, which cannot be painted on; CreateIcon still stores it under
  // a handle.
  if (image.isNull()) return image;
  // A new QImage has undefined pixels.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Moves coordinate 3 to 3.5, the middle of its pixel, so that a straight outline of width 1
  // fills one row instead of blurring over two.
  painter.translate(0.5, 0.5);
  for (const Shape& shape : artwork.shapes) Paint(painter, shape);
  return image;
}

QPixmap PixmapOf(HICON icon) {
  const QImage* image = Icons().Find(icon);
  return image != nullptr ? QPixmap::fromImage(*image) : QPixmap();
}

HICON CreateIcon(const Artwork& artwork) { return Icons().Add(Render(artwork)); }

bool DestroyIcon(HICON icon) { return Icons().Remove(icon); }

gdi::Size GetIconSize(HICON icon) {
  const QImage* image = Icons().Find(icon);
  return image != nullptr ? gdi::Size{image->width(), image->height()} : gdi::Size{};
}

void DrawIcon(HDC dc, gdi::Point corner, HICON icon) {
  if (const QImage* image = Icons().Find(icon)) {
    gdi::qt::DrawImage(dc, gdi::Rect::At(corner, GetIconSize(icon)), *image);
  }
}

}  // namespace user
