/*
 * Carries out drawing operations with a QPainter, on a screen image or on paper. Perform stores a
 * clip when it arrives and applies it only before the next drawing; other operations go to a
 * Renderer, which draws and returns a rectangle around what it may have touched. That rectangle is
 * cut to the window and the outer clip and reported through Drawn. The painter's state carries
 * over between operations, so each drawing sets the pen and brush it needs and restores any
 * composition mode or transform it changed.
 */
#include "platform/os/gdi/qt/painter_device.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/gdi/qt/face.h"
#include "platform/os/gdi/tables.h"

namespace gdi::qt {
namespace {

constexpr int kHatchSide = 8;

/// Qt's time to fill a jagged polygon grows with the square of its corners.
constexpr int kMostCornersForQt = 500;

// Enlarges dashes and hatches on paper, so that they look about as large there as on the screen.
constexpr int kPaperDotsPerPixel = kPrinterDpi / kScreenDpi;

/// The rows of each hatch, in the order of Hatch, with the leftmost pixel in the high bit.
constexpr uint8_t kHatchRows[][kHatchSide] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

/// Lengths in pixels of dashes and the gaps after them.
QList<qreal> Dashes(PenStyle style) {
  // Qt measures dashes in pen widths; these are pixels because ToPen uses them only for pens one
  // unit wide. Solid falls to the empty list, which means no pattern.
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

QPolygon ToPolygon(std::span<const Point> points) {
  QPolygon polygon;
  polygon.reserve(std::ssize(points));
  for (const Point point : points) polygon.append({point.x, point.y});
  return polygon;
}

QPainterPath ToPath(const Region& region) {
  QPainterPath path;
  // With the winding rule, a part that the outline circles twice in one direction stays inside;
  // the even-odd rule would make it a hole.
  path.setFillRule(Qt::WindingFill);
  path.addPolygon(ToPolygon(region.corners()));
  path.closeSubpath();
  return path;
}

/// Takes the last pixel off a thin line, which leaves nothing of a line that never moves.
void DropLastPixel(QPolygon& line) {
  while (line.size() > 1 && line.last() == line[line.size() - 2]) line.removeLast();
  // Repeated end points are gone by now, so either nothing is left to draw or the last step has a
  // length to divide by.
  if (line.size() < 2) return line.clear();
  const QPoint step = line.last() - line[line.size() - 2];
  // The longer axis counts as the length: a step of (10, 4) becomes (1, 0.4), rounded to (1, 0),
  // so a line ending at (10, 4) now ends at (9, 4).
  const double length = std::max(std::abs(step.x()), std::abs(step.y()));
  line.last() -= (QPointF(step) / length).toPoint();
}

/// The runs of pixels in `window` whose centres the even-odd rule puts inside the polygon.
QList<QRect> RunsInside(const QPolygon& polygon, const QRect& window) {
  const QRect box = polygon.boundingRect() & window;
  // One spare column takes the crossings at or beyond the right edge, so that a run reaching that
  // edge still finds its end in its own row.
  const size_t stride = box.width() + 1;
  std::vector<uint8_t> flips(stride * box.height());
  // Starts at the last corner, so the first edge is the one that closes the outline. The polygon
  // must not be empty.
  QPointF from = QPointF(polygon.last()) - box.topLeft();
  for (const QPoint corner : polygon) {
    const QPointF to = QPointF(corner) - box.topLeft();
    // Rows run from the upper end up to but not including the lower one. A corner shared by two
    // edges is thus not counted twice in a row, and a horizontal edge has no rows, which avoids
    // dividing by zero below.
    const double bottom = std::min<double>(std::max(from.y(), to.y()), box.height());
    for (double y = std::max(std::min(from.y(), to.y()), 0.0); y < bottom; ++y) {
      // The crossing is taken at the centre of the row: an edge from (0, 0) to (10, 5) crosses row
      // 2 at height 2.5, where x is 5, so the flip falls on column 5.
      const double x = from.x() + (y + 0.5 - from.y()) * (to.x() - from.x()) / (to.y() - from.y());
      // A crossing left of the box moves to column 0 instead of being dropped, or the row would
      // lose its pairing.
      const double column = std::clamp<double>(std::floor(x + 0.5), 0, box.width());
      // Two crossings in one column cancel out, as no pixel centre lies between them.
      flips[static_cast<size_t>(y) * stride + static_cast<size_t>(column)] ^= 1;
    }
    from = to;
  }

  // A closed outline crosses each row an even number of times.
  QList<QRect> runs;
  const auto end = flips.end();
  for (auto start = std::find(flips.begin(), end, 1); start != end;) {
    const auto stop = std::find(start + 1, end, 1);
    // Splits the offset into row and column: with a stride of 11, offset 25 is row 2, column 3.
    const auto [y, x] = std::div(start - flips.begin(), static_cast<std::ptrdiff_t>(stride));
    runs.append(QRect(box.left() + x, box.top() + y, stop - start, 1));
    start = std::find(stop + 1, end, 1);
  }
  return runs;
}

QRect Around(const QRect& shape, const Stroke& stroke) {
  // Half the pen and two pixels to spare: a width of 5 gives a margin of 4.
  const int margin = stroke.width / 2 + 2;
  return shape.adjusted(-margin, -margin, margin, margin);
}

/// Paper takes no raster operation. But AND with white and OR with black change nothing, and the
/// other pixels of a mask or a symbol replace what they cover.
QImage WithoutNeutralPixels(const DrawPixels& transfer) {
  const uint32_t neutral = transfer.op == RasterOp::SrcAnd ? kWhitePixel : kBlackPixel;
  Bitmap copy = Bitmap::CopyOf(transfer.source);
  // Zero is fully transparent in the format below, so these pixels leave the paper as it is.
  std::ranges::replace(copy.pixels, neutral, 0U);
  // The image must own its pixels, because the local bitmap ends with this function.
  return Borrow(copy.View(), QImage::Format_ARGB32_Premultiplied).copy();
}

/// The left end of the base line, seen from the point that the text is aligned to.
QPoint BaseLineStart(TextAlign align, int width, const TextMetrics& metrics) {
  const std::array xs{0, -width / 2, -width};
  const std::array ys{metrics.ascent, 0, -metrics.descent};
  return {xs.at(static_cast<size_t>(align.horizontal)), ys.at(static_cast<size_t>(align.vertical))};
}

/// The glyphs of the text that begin between two distances along its base line.
QGlyphRun ToGlyphRun(const Face& face, std::string_view text, double from, double to) {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  double x = 0;
  for (const char character : text) {
    if (x > to) break;
    if (x >= from) {
      // Without the cast, bytes from 0x80 up could become negative indexes where char is signed.
      glyphs.append(face.glyphs[static_cast<unsigned char>(character)]);
      positions.append({x, 0});
    }
    // Skipped characters still advance, so the visible ones keep their place in the whole text.
    x += face.metrics.Width(character);
  }
  QGlyphRun run;
  run.setRawFont(face.font);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

/// Draws each kind of operation, and returns a rectangle around what it may have touched.
class Renderer {
 public:
  Renderer(QPainter& painter, bool onPaper) : painter_(painter), onPaper_(onPaper) {}

  QRect operator()(const DrawLines& lines) {
    QPolygon line = ToPolygon(lines.points);
    if (lines.stroke.width <= 1) DropLastPixel(line);
    if (line.isEmpty()) return {};
    const QRect bounds = line.boundingRect();
    painter_.setPen(ToPen(lines.stroke));
    // A thin line from (0, 0) to (1, 0) has shrunk to a single place by now, and a line without
    // length is drawn as a point.
    if (bounds.size() == QSize(1, 1)) {
      painter_.drawPoint(line.first());
    } else if (LosesCorners(lines.stroke)) {
      DrawEachSegment(line);
    } else {
      painter_.drawPolyline(line);
    }
    return Around(bounds, lines.stroke);
  }

  QRect operator()(const DrawPolygon& shape) {
    QPolygon polygon = ToPolygon(shape.corners);
    if (polygon.isEmpty()) return {};
    const bool outlineApart = LosesCorners(shape.stroke);
    // When the outline is drawn apart, the fill gets no pen, and the segments go over it
    // afterwards.
    painter_.setPen(outlineApart ? Qt::NoPen : ToPen(shape.stroke));
    painter_.setBrush(ToBrush(shape.fill));
    if (outlineApart && polygon.size() > kMostCornersForQt) {
      painter_.drawRects(RunsInside(polygon, painter_.window()));
    } else {
      painter_.drawPolygon(polygon, Qt::OddEvenFill);
    }
    if (outlineApart) {
      // Repeats the first corner so that the segments close the outline.
      polygon.append(polygon.first());
      painter_.setPen(ToPen(shape.stroke));
      DrawEachSegment(polygon);
    }
    return Around(polygon.boundingRect(), shape.stroke);
  }

  QRect operator()(const DrawEllipse& ellipse) {
    if (ellipse.box.IsEmpty()) return {};
    painter_.setPen(ToPen(ellipse.stroke));
    painter_.setBrush(ToBrush(ellipse.fill));
    // A thin outline reaches one pixel past the size Qt is given, so the size is reduced by one to
    // stay within the box.
    painter_.drawEllipse(ToRect(ellipse.box).adjusted(0, 0, -1, -1));
    return Around(ToRect(ellipse.box), ellipse.stroke);
  }

  QRect operator()(const FillArea& fill) {
    const QRect area = ToRect(fill.area) & painter_.window();
    if (!area.isEmpty()) painter_.fillRect(area, ToBrush(fill.fill));
    return area;
  }

  QRect operator()(const InvertArea& invert) {
    if (onPaper_) return {};
    // XOR with white turns each colour into its opposite, so inverting the same area again
    // restores it.
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_.fillPath(ToPath(invert.region), Qt::white);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return ToRect(invert.region.Bounds());
  }

  QRect operator()(const DrawString& text) {
    const std::shared_ptr<const Face> face = FindFace(text.font);
    const TextMetrics& metrics = face->metrics.text;
    const int width = face->metrics.Width(text.text);
    const QPoint start = BaseLineStart(text.align, width, metrics);
    QTransform toDevice = QTransform::fromTranslate(text.position.x, text.position.y);
    // Qt applies the step added last first: the text is shifted to its alignment, then rotated,
    // scaled and moved to its position. lfEscapement counts tenths of a degree counterclockwise,
    // while Qt turns clockwise, hence the minus: 900 becomes -90.
    toDevice.scale(text.scaleX, text.scaleY).rotate(-text.font.lfEscapement / 10.0);
    toDevice.translate(start.x(), start.y());

    // Italic and accented glyphs reach a little beyond their cells.
    const QRectF cell(0, -metrics.ascent, width, metrics.height);
    const double reach = metrics.maxCharWidth + 1;
    // The window seen in the text's own coordinates, so that parts of a long text out of view are
    // left out. For rotated text this is the rectangle around the turned window.
    const QRectF inView = toDevice.inverted().mapRect(QRectF(painter_.window()));
    const QRectF ink = cell.adjusted(-reach, -reach, reach, reach) & inView;
    if (ink.isEmpty()) return {};

    const QColor color = ToColor(text.color);
    const auto fillBand = [&](int top, int height, const QColor& shade) {
      const QRectF band = QRectF(0, top, width, height) & inView;
      if (!band.isEmpty()) painter_.fillRect(band, shade);
    };
    painter_.setWorldTransform(toDevice);
    // The background goes first, since the glyphs and lines must lie over it.
    if (text.background) fillBand(-metrics.ascent, metrics.height, ToColor(*text.background));
    painter_.setPen(color);
    painter_.drawGlyphRun(
        {}, ToGlyphRun(*face, text.text, ink.left() - 2 * reach, ink.right() + reach));
    if (text.font.lfUnderline) fillBand(face->underlineOffset, face->lineThickness, color);
    // The offset is measured upwards from the base line, but y grows downwards.
    if (text.font.lfStrikeOut) fillBand(-face->strikeOutOffset, face->lineThickness, color);
    // Later operations and clips are given in device coordinates, so the transform must not stay.
    painter_.setWorldTransform({});
    return (toDevice.mapRect(ink) & QRectF(painter_.window())).toAlignedRect();
  }

  QRect operator()(const DrawPixels& transfer) {
    const QRect area = ToRect(transfer.area);
    if (transfer.area.IsEmpty() || !area.intersects(painter_.window())) return {};
    if (transfer.op == RasterOp::SrcCopy) {
      // A printer remembers images by identity, and may keep them beyond this call.
      const QImage image = Borrow(transfer.source);
      painter_.drawImage(area, onPaper_ ? image.copy() : image);
    } else if (transfer.op == RasterOp::SrcOver) {
      painter_.drawImage(area, Borrow(transfer.source, QImage::Format_ARGB32).copy());
    } else if (onPaper_) {
      painter_.drawImage(area, WithoutNeutralPixels(transfer));
    } else {
      painter_.setCompositionMode(transfer.op == RasterOp::SrcAnd
                                      ? QPainter::RasterOp_SourceAndDestination
                                      : QPainter::RasterOp_SourceOrDestination);
      painter_.drawImage(area, Borrow(transfer.source));
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    return area;
  }

  // Perform handles clips before it comes to a Renderer; this overload lets std::visit cover every
  // alternative.
  QRect operator()(const SetClip&) { return {}; }

 private:
  /// Where Qt joins thin lines it may leave out the corner, which makes a small symbol lopsided.
  bool LosesCorners(const Stroke& stroke) const {
    return !onPaper_ && stroke.style == PenStyle::Solid && stroke.width <= 1;
  }

  void DrawEachSegment(const QPolygon& line) {
    for (qsizetype i = 1; i < line.size(); ++i) painter_.drawLine(line[i - 1], line[i]);
  }

  QPen ToPen(const Stroke& stroke) const {
    if (stroke.style == PenStyle::Null) return Qt::NoPen;
    const QColor color = ToColor(stroke.color);
    if (stroke.width > 1) {
      // Wide pens are solid whatever their style; dashes apply only to thin ones.
      return {color, 1.0 * stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    }
    // On the screen a width of 0 makes a cosmetic pen, one pixel wide under any transform.
    QPen pen(color, onPaper_ ? 1 : 0, Qt::SolidLine, Qt::SquareCap);
    if (QList<qreal> dashes = Dashes(stroke.style); !dashes.isEmpty()) {
      for (qreal& length : dashes) length *= onPaper_ ? kPaperDotsPerPixel : 1;
      pen.setDashPattern(dashes);
    }
    return pen;
  }

  QBrush ToBrush(const std::optional<Fill>& fill) const {
    if (!fill) return Qt::NoBrush;
    if (!fill->hatch) return ToColor(fill->color);
    QImage tile(kHatchSide, kHatchSide, QImage::Format_ARGB32_Premultiplied);
    const auto& rows = kHatchRows[static_cast<size_t>(*fill->hatch)];
    // Without a gap colour the gaps are transparent and show what lies beneath.
    const uint32_t gap = fill->gaps ? ToPixel(*fill->gaps) : 0;
    for (int y = 0; y < kHatchSide; ++y) {
      for (int x = 0; x < kHatchSide; ++x) {
        // The high bit is the leftmost pixel: a row of 0x08 colours only x = 4.
        tile.setPixel(x, y, rows[y] & (0x80 >> x) ? ToPixel(fill->color) : gap);
      }
    }
    return onPaper_ ? tile.scaled(tile.size() * kPaperDotsPerPixel) : tile;
  }

  QPainter& painter_;
  bool onPaper_;
};

}  // namespace

void PainterDevice::Perform(const Operation& operation) {
  if (const auto* clip = std::get_if<SetClip>(&operation)) {
    clip_ = clip->regions;
    // The painter is left alone until something is drawn, so of several clips in a row only the
    // last one is applied.
    clipIsApplied_ = false;
    return;
  }
  QPainter* painter = Painter();
  if (!painter) return;
  if (!clipIsApplied_) ApplyClip(*painter);
  QRect bounds = std::visit(Renderer(*painter, medium_ == Medium::Paper), operation);
  // Cut to the window and outer clip but not to clip_, so the reported area may be larger than
  // what changed.
  bounds &= painter->window();
  if (outerClip_) bounds &= ToRect(*outerClip_);
  if (!bounds.isEmpty()) Drawn(FromRect(bounds));
}

void PainterDevice::ApplyClip(QPainter& painter) {
  clipIsApplied_ = true;
  Rect box = FromRect(painter.window());
  if (outerClip_) box = box.Intersected(*outerClip_);
  for (const Region& region : clip_) box = box.Intersected(region.Bounds());
  // Replaces the previous clip. The paths below can then only narrow it.
  painter.setClipRect(ToRect(box));
  if (box.IsEmpty()) return;
  for (const Region& region : clip_) {
    // A region equal to its own bounds is already covered by the box; only other shapes need a
    // path.
    if (region != Region(region.Bounds())) painter.setClipPath(ToPath(region), Qt::IntersectClip);
  }
}

// Copies nothing: the pixels must outlive the image and any shallow copy of it. The stride changes
// from pixels to bytes, so 100 becomes 400.
QImage Borrow(const PixelView& view, QImage::Format format) {
  return {reinterpret_cast<const uchar*>(view.pixels), view.size.width, view.size.height,
          static_cast<qsizetype>(view.stride * sizeof(uint32_t)), format};
}

// The reverse of Borrow, for images with 32 bits per pixel. The view is valid only while the image
// keeps its pixels.
PixelView ViewOf(const QImage& image) {
  return {reinterpret_cast<const uint32_t*>(image.constBits()),
          {image.width(), image.height()},
          static_cast<size_t>(image.bytesPerLine()) / sizeof(uint32_t)};
}

}  // namespace gdi::qt
