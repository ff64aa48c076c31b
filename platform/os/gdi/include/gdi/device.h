// What lies behind a context. The context applies its state and its mapping, and hands the device
// complete operations in device pixels. Only implementers of devices need this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/text.h"

namespace gdi {

struct Stroke {
  PenStyle style = PenStyle::Solid;
  int32_t width = 0;
  COLORREF color = kBlack;
};

struct Fill {
  COLORREF color = kWhite;
  std::optional<Hatch> hatch{};
  std::optional<COLORREF> gaps{};  ///< Between the lines of the hatch; none leaves them alone.
};

/// Rows of 0xAARRGGBB pixels, from the top. Borrowed for the length of a call.
struct PixelView {
  const uint32_t* pixels = nullptr;
  Size size;
  size_t stride = 0;  ///< In pixels.
  bool monochrome = false;

  const uint32_t* Row(int32_t y) const { return pixels + static_cast<size_t>(y) * stride; }
};

struct DrawLines {
  std::vector<Point> points;
  Stroke stroke;
};

struct DrawPolygon {
  std::vector<Point> corners;
  Stroke stroke;
  std::optional<Fill> fill;
};

struct DrawEllipse {
  Rect box;
  Stroke stroke;
  std::optional<Fill> fill;
};

struct FillArea {
  Rect area;
  Fill fill;
};

struct InvertArea {
  Region region;
};

struct DrawString {
  Point position;
  std::string text;
  LOGFONT font{};
  TextAlign align;
  COLORREF color = kBlack;
  std::optional<COLORREF> background;
  float scaleX = 1;  ///< Device pixels to one unit of the font's metrics.
  float scaleY = 1;
};

/// The whole of `source` is stretched onto `area`.
struct DrawPixels {
  Rect area;
  PixelView source;
  RasterOp op = RasterOp::SrcCopy;
};

/// Confines later operations to what all the regions have in common; none lifts the clip.
struct SetClip {
  std::vector<Region> regions;
};

using Operation = std::variant<DrawLines, DrawPolygon, DrawEllipse, FillArea, InvertArea,
                               DrawString, DrawPixels, SetClip>;

class Device {
 public:
  virtual ~Device() = default;

  virtual DeviceCaps Caps() const = 0;
  virtual void Perform(const Operation& operation) = 0;

  /// The installed faces' metrics, unless the device has others. The height is never 0.
  virtual std::shared_ptr<const FontMetrics> Measure(const LOGFONT& font) const;

  /// The present pixels of a device that keeps any.
  virtual std::optional<PixelView> Pixels() const { return std::nullopt; }
};

/// A context on the device, which it keeps alive until DeleteDC.
HDC CreateDeviceDC(std::shared_ptr<Device> device);

}  // namespace gdi
