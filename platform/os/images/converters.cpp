#include "images/converters.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <utility>

#include "gdi/bitmap.h"
#include "kernel/bytes.h"
#include "kernel/file.h"
#include "platform/os/gdi/qt/bridge.h"

namespace images {
namespace {

// Qt fills in whatever a file that is cut short lacks, so its completeness is checked here.

void SkipColorTable(kernel::ByteReader& in, uint8_t flags) {
  constexpr uint8_t kHasTable = 0x80;
  constexpr uint8_t kSizeBits = 0x07;
  if (flags & kHasTable) in.Skip(size_t{3} << ((flags & kSizeBits) + 1));
}

void SkipSubBlocks(kernel::ByteReader& in) {
  while (const uint8_t length = in.Get<uint8_t>()) in.Skip(length);
}

bool HoldsWholeGifFrame(std::string_view file) {
  constexpr size_t kSignatureAndScreenSize = 10;
  constexpr size_t kBackgroundAndAspect = 2;
  constexpr size_t kFrameRectangle = 8;
  kernel::ByteReader in(file);
  in.Skip(kSignatureAndScreenSize);
  const auto screenFlags = in.Get<uint8_t>();
  in.Skip(kBackgroundAndAspect);
  SkipColorTable(in, screenFlags);
  char introducer = in.Get<char>();
  for (; introducer == '!'; introducer = in.Get<char>()) {
    in.Skip(1);  // the kind of extension
    SkipSubBlocks(in);
  }
  in.Skip(kFrameRectangle);
  SkipColorTable(in, in.Get<uint8_t>());
  in.Skip(1);  // the code size
  SkipSubBlocks(in);
  return introducer == ',' && in.Ok();
}

/// Steps from segment to segment, since a thumbnail before the picture or whatever a camera has
/// appended after it may hold the same markers.
bool HoldsWholeJpeg(std::string_view file) {
  constexpr char kMarkerPrefix = '\xFF';
  constexpr char kStartOfImage = '\xD8';
  constexpr char kStartOfScan = '\xDA';
  constexpr std::string_view kEndOfImage = "\xFF\xD9";
  kernel::ByteReader in(file);
  for (char previous = 0; in.Ok();) {
    const char code = in.Get<char>();
    const bool isMarker = std::exchange(previous, code) == kMarkerPrefix && code != kMarkerPrefix;
    if (!isMarker || code == kStartOfImage) continue;
    if (code == kStartOfScan) return file.find(kEndOfImage, in.Position()) != file.npos;
    const size_t highByte = in.Get<uint8_t>();
    const size_t length = highByte << 8 | in.Get<uint8_t>();  // counts its own two bytes
    in.Skip(std::max(length, sizeof(uint16_t)) - sizeof(uint16_t));
  }
  return false;
}

QImage Decode(const std::filesystem::path& file, const char* format,
              bool (*isWhole)(std::string_view)) {
  const std::optional<std::string> bytes = kernel::ReadFile(file);
  if (!bytes || !isWhole(*bytes)) return {};
  gdi::qt::EnsureApplication();  // it knows where the decoders are
  QByteArray data = QByteArray::fromRawData(bytes->data(), std::ssize(*bytes));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QSize size = reader.size();
  if (size.isEmpty() || int64_t{size.width()} * size.height() > gdi::kMaxBitmapPixels) return {};
  return reader.read();
}

}  // namespace

std::string GIF2BMP(const std::filesystem::path& file) {
  const QImage picture = gdi::qt::Flatten(Decode(file, "gif", HoldsWholeGifFrame), gdi::kLightGray);
  return gdi::qt::ToBmpFile(picture.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither));
}

std::string JPG2BMP(const std::filesystem::path& file) {
  return gdi::qt::ToBmpFile(Decode(file, "jpeg", HoldsWholeJpeg));
}

}  // namespace images
