// The devices that draw into pixels in memory: a bitmap's or a window's.
#include <utility>

#include "platform/os/gdi/context.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/gdi/qt/painter_device.h"

namespace gdi {
namespace qt {
namespace {

/// Paints through an image of its own that borrows the pixels, because Qt allows one painter to an
/// image while any number of contexts may share a window.
class RasterDevice : public PainterDevice {
 protected:
  explicit RasterDevice(std::optional<Rect> outerClip = std::nullopt)
      : PainterDevice(Medium::Raster, outerClip) {}

  QPainter* PainterOn(void* pixels, Size size) {
    if (!pixels) return nullptr;
    // The painter stays open from one call to the next and is reopened only when the address or
    // the size of the pixels differs. A reopened painter has lost its clip, so PainterRestarted
    // must follow.
    if (pixels != canvas_.constBits() || QSize(size.width, size.height) != canvas_.size()) {
      EnsureApplication();
      // Qt needs an image to outlive the painting on it, so the painter ends before canvas_ is
      // replaced.
      if (painter_.isActive()) painter_.end();
      canvas_ = QImage(static_cast<uchar*>(pixels), size.width, size.height, QImage::Format_RGB32);
      painter_.begin(&canvas_);
      PainterRestarted();
    }
    return painter_.isActive() ? &painter_ : nullptr;
  }

 private:
  QImage canvas_;
  // Declared after canvas_ so that it is destroyed first, while the image it paints on still
  // exists.
  QPainter painter_;
};

class WindowDevice final : public RasterDevice {
 public:
  WindowDevice(std::shared_ptr<QImage> image, std::function<void(const Rect&)> changed,
               std::optional<Rect> paintClip)
      : RasterDevice(paintClip), image_(std::move(image)), changed_(std::move(changed)) {}

  DeviceCaps Caps() const override { return {.size = ViewOf(*image_).size}; }

  std::optional<PixelView> Pixels() const override {
    return IsUsable() ? std::optional(ViewOf(*image_)) : std::nullopt;
  }

 private:
  // A null image has no valid format, so it fails here too and gives neither a painter nor pixels.
  bool IsUsable() const { return image_->format() == QImage::Format_RGB32; }

  QPainter* Painter() override {
    // bits() detaches an image whose data is shared with a copy. The address then changes, and
    // PainterOn moves to the new pixels.
    return IsUsable() ? PainterOn(image_->bits(), ViewOf(*image_).size) : nullptr;
  }

  void Drawn(const Rect& bounds) override {
    if (changed_) changed_(bounds);
  }

  std::shared_ptr<QImage> image_;
  std::function<void(const Rect&)> changed_;
};

/// Stands for "no bitmap" in a memory context, so that a first selection has something to return.
HBITMAP PlaceholderBitmap() {
  static const HBITMAP bitmap =
      Bitmaps().AddStock(std::make_shared<Bitmap>(Bitmap{{1, 1}, true, {kBlackPixel}}));
  return bitmap;
}

class MemoryDevice final : public RasterDevice {
 public:
  explicit MemoryDevice(const DeviceCaps& reference) : reference_(reference) {}

  DeviceCaps Caps() const override {
    if (!bitmap_) return reference_;
    DeviceCaps caps{.dpiX = reference_.dpiX, .dpiY = reference_.dpiY, .size = bitmap_->size};
    if (bitmap_->monochrome) {
      caps.bitsPerPixel = 1;
      caps.colorCount = 2;
    }
    return caps;
  }

  std::optional<PixelView> Pixels() const override {
    return bitmap_ ? std::optional(bitmap_->View()) : std::nullopt;
  }

  // Returns the handle that was selected before, or null with the selection unchanged when the
  // bitmap is refused.
  HBITMAP Select(HBITMAP handle) {
    // Must come before the owner count: bitmap_ already owns the current bitmap, which would make
    // three owners and refuse it.
    if (handle == handle_) return handle;
    std::shared_ptr<Bitmap> bitmap;
    // The placeholder leaves bitmap_ empty, so any number of contexts can have it selected at
    // once.
    if (handle != PlaceholderBitmap()) {
      bitmap = Bitmaps().Share(handle);
      constexpr long kTableAndThisCall = 2;  // any further owner is another context
      // An empty pointer counts 0 owners and is refused here as well.
      if (bitmap.use_count() != kTableAndThisCall) return nullptr;
    }
    bitmap_ = std::move(bitmap);
    return std::exchange(handle_, handle);
  }

 private:
  QPainter* Painter() override {
    return bitmap_ ? PainterOn(bitmap_->pixels.data(), bitmap_->size) : nullptr;
  }

  void Drawn(const Rect& bounds) override {
    if (!bitmap_->monochrome) return;
    // A blended gray of 150 turns black here, while a limit of 128 would make it white.
    constexpr int kDarkestWhite = 160;  // above the middle, which would thin text out
    // The bounds index the pixels directly, so they must lie within the bitmap.
    for (int32_t y = bounds.top; y < bounds.bottom; ++y) {
      // Widening y first keeps the product from overflowing 32 bits.
      uint32_t* row = bitmap_->pixels.data() + ptrdiff_t{y} * bitmap_->size.width;
      for (int32_t x = bounds.left; x < bounds.right; ++x) {
        row[x] = qGray(row[x]) >= kDarkestWhite ? kWhitePixel : kBlackPixel;
      }
    }
  }

  DeviceCaps reference_;
  HBITMAP handle_ = PlaceholderBitmap();
  std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace

HDC CreateImageDC(std::shared_ptr<QImage> image, std::function<void(const Rect&)> changed,
                  std::optional<Rect> paintClip) {
  if (!image) return nullptr;
  return CreateDeviceDC(
      std::make_shared<WindowDevice>(std::move(image), std::move(changed), paintClip));
}

}  // namespace qt

HDC CreateCompatibleDC(HDC reference) {
  // The capabilities are taken once, so later changes to the reference context do not show here.
  return CreateDeviceDC(std::make_shared<qt::MemoryDevice>(GetDeviceCaps(reference)));
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  auto* device = DeviceOf<qt::MemoryDevice>(dc);
  return device ? device->Select(bitmap) : nullptr;
}

}  // namespace gdi
