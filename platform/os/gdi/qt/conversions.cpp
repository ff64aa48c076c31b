/*
 * Carries pictures and text between the drawing layer and Qt. Bitmaps are found by handle and
 * borrowed as images without copying, then copied or encoded before the call returns. Images
 * coming in are flattened to opaque pixels first, except in DrawImage, which keeps their alpha for
 * blending.
 */
#include <cerrno>

#include <QBuffer>
#include <QPainter>

#include "gdi/dib.h"
#include "kernel/code_page.h"
#include "kernel/file.h"
#include "platform/os/gdi/context.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/gdi/qt/painter_device.h"

namespace gdi {
namespace qt {
namespace {

// Encodes in memory. An empty string stands for failure, which SavePng tests before it touches the
// file.
std::string Encode(const QImage& image, const char* format) {
  QBuffer buffer;
  const bool written = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format);
  return written ? buffer.data().toStdString() : std::string();
}

}  // namespace

QImage ToImage(HBITMAP bitmap) {
  const Bitmap* object = Bitmaps().Find(bitmap);
  // The copy gives the image its own pixels, since the borrowed one is valid only while the bitmap
  // exists.
  return object ? Borrow(object->View()).copy() : QImage();
}

HBITMAP CreateBitmap(const QImage& image, COLORREF backdrop) {
  // The size is checked in 64 bits, and before Flatten allocates a second image.
  if (image.isNull() || int64_t{image.width()} * image.height() > kMaxBitmapPixels) return nullptr;
  return Bitmaps().Add(std::make_shared<Bitmap>(Bitmap::CopyOf(ViewOf(Flatten(image, backdrop)))));
}

QImage Flatten(const QImage& image, COLORREF backdrop) {
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(ToColor(backdrop));
  // The painter is a temporary that ends with this statement, so painting is finished before the
  // image is returned.
  QPainter(&opaque).drawImage(opaque.rect(), image);
  return opaque;
}

std::string ToBmpFile(const QImage& image) { return Encode(image, "BMP"); }

void DrawImage(HDC dc, const Rect& area, const QImage& image) {
  const Context* context = Contexts().Find(dc);
  if (!context || image.isNull()) return;
  // Kept in a local because the view below refers to its pixels. Its alpha is not premultiplied,
  // as the renderer expects for SrcOver.
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  context->device->Perform(
      DrawPixels{context->ToDevice().Map(area), ViewOf(source), RasterOp::SrcOver});
}

QString ToQString(std::string_view text) {
  const std::u16string units = kernel::AnsiToUtf16(text);
  return QStringView(units).toString();
}

std::string FromQString(const QString& text) { return kernel::Utf16ToAnsi(text.toStdU16String()); }

}  // namespace qt

bool SavePng(HBITMAP bitmap, const std::filesystem::path& path) {
  const Bitmap* object = Bitmaps().Find(bitmap);
  const std::string png = object ? qt::Encode(qt::Borrow(object->View()), "PNG") : std::string();
  if (png.empty()) {
    // A bad handle or a failed encoding need not set errno, so it is set here for the caller.
    errno = EINVAL;
    return false;
  }
  return kernel::ReplaceFile(path, png);
}

std::string GetDib(HBITMAP bitmap) {
  const Bitmap* object = Bitmaps().Find(bitmap);
  if (!object) return {};
  const QImage image = qt::Borrow(object->View());
  // Monochrome bitmaps go out with one bit per pixel; the threshold picks one of two colours for
  // each pixel instead of a dither pattern.
  return qt::ToBmpFile(
      object->monochrome ? image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : image);
}

}  // namespace gdi
