#pragma once

#include <QImage>
#include <QPainter>
#include <vector>

#include "gdi/device.h"

namespace gdi::qt {

/// A device that draws through a QPainter.
class PainterDevice : public Device {
 public:
  void Perform(const Operation& operation) final;

 protected:
  /// Paper cannot be read back, and has finer dots than the screen that patterns are made for.
  enum class Medium { Raster, Paper };

  explicit PainterDevice(Medium medium, std::optional<Rect> outerClip = std::nullopt)
      : medium_(medium), outerClip_(outerClip) {}

  /// The active painter, or null while there is nothing to draw on.
  virtual QPainter* Painter() = 0;

  /// Hears a rectangle around each drawing.
  virtual void Drawn(const Rect&) {}

  /// To be called whenever the painter begins anew.
  void PainterRestarted() { clipIsApplied_ = false; }

 private:
  void ApplyClip(QPainter& painter);

  Medium medium_;
  std::optional<Rect> outerClip_;
  std::vector<Region> clip_;
  bool clipIsApplied_ = false;
};

/// An image that borrows the pixels.
QImage Borrow(const PixelView& view, QImage::Format format = QImage::Format_RGB32);

/// The pixels of an image of 32 bits a pixel.
PixelView ViewOf(const QImage& image);

}  // namespace gdi::qt
