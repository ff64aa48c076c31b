// Where the drawing layer meets Qt. For the platform layer's own use only.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gdi/device_context.h"

class QPrinter;

namespace gdi::qt {

/// Makes the QApplication unless one exists: offscreen when there is no display, at 96 dpi, and
/// with the C locale for numbers left as it was. It lasts until the process ends. A display that is
/// named but cannot be opened ends the process with exit status 1 and one line on standard error,
/// "PROGRAM: cannot open the display ":77"".
void EnsureApplication();

/// Whether Qt runs offscreen because no display is named, so that no person can ever see or answer
/// a window. False before Qt starts, and where offscreen was asked for by QT_QPA_PLATFORM.
bool IsOffscreenForWantOfDisplay();

/// A context on a window's retained image, which must have Format_RGB32. Any number may exist at
/// once, and the image may be replaced or resized under them. `changed` (may be empty) hears the
/// bounds of every drawing. Nothing is drawn outside `paintClip`. End it with DeleteDC.
HDC CreateImageDC(std::shared_ptr<QImage> image, std::function<void(const Rect&)> changed,
                  std::optional<Rect> paintClip = std::nullopt);

/// A printer context on a printer that a dialog has set up.
HDC CreatePrinterDC(std::shared_ptr<QPrinter> printer);

/// Both copy the pixels. A bad handle gives a null image, and the reverse. Transparent parts of an
/// image show `backdrop`.
QImage ToImage(HBITMAP bitmap);
HBITMAP CreateBitmap(const QImage& image, COLORREF backdrop = kWhite);

/// The image in Format_RGB32, with `backdrop` behind its transparent parts.
QImage Flatten(const QImage& image, COLORREF backdrop);

/// The image as a whole BMP file, with its colour table if it has one.
std::string ToBmpFile(const QImage& image);

/// Stretches the image onto `area`, blending by its alpha: for icons.
void DrawImage(HDC dc, const Rect& area, const QImage& image);

/// The installed font that stands for the description on the screen, and the reverse (with a
/// negative height in pixels).
QFont ToFont(const LOGFONT& description);
LOGFONT ToLogFont(const QFont& font);

/// Windows-1252 bytes to Unicode and back; a character outside the code page becomes '?'.
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

inline QColor ToColor(COLORREF color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

inline COLORREF FromColor(const QColor& color) {
  return Rgb(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
             static_cast<uint8_t>(color.blue()));
}

inline QRect ToRect(const Rect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

inline Rect FromRect(const QRect& rect) {
  return Rect::At({rect.x(), rect.y()}, {rect.width(), rect.height()});
}

}  // namespace gdi::qt
