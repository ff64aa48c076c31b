/*
 * Creates bitmaps, reads their pixels and copies pixel blocks to a device context. The public
 * functions look up handles and give null, false or no value when one is unknown. The three
 * copying calls meet in Transfer, which works in device coordinates, trims the source and gives
 * the target's device a DrawPixels operation. BitBlt and StretchBlt first map the source rectangle
 * through the source context, while DrawBitmap takes it directly in bitmap pixels.
 */
#include "gdi/bitmap.h"

#include <climits>

#include "platform/os/gdi/context.h"

namespace gdi {
namespace {

// A zero width or height becomes 1, while a negative one fails. The product is formed in 64 bits,
// so that it cannot overflow before it is compared with the limit.
std::shared_ptr<Bitmap> MakeBlackBitmap(Size size, bool monochrome) {
  if (size.width < 0 || size.height < 0) return nullptr;
  size = {std::max(size.width, 1), std::max(size.height, 1)};
  const int64_t count = int64_t{size.width} * size.height;
  if (count > kMaxBitmapPixels) return nullptr;
  return std::make_shared<Bitmap>(
      Bitmap{size, monochrome, std::vector(static_cast<size_t>(count), kBlackPixel)});
}

std::optional<COLORREF> PixelAt(const PixelView& view, Point position) {
  if (!Rect::At({}, view.size).Contains(position)) return std::nullopt;
  return FromPixel(view.Row(position.y)[position.x]);
}

bool Transfer(const Context& target, const Rect& area, const PixelView& source, const Rect& from,
              RasterOp op) {
  const Rect present = from.Intersected(Rect::At({}, source.size));
  if (present.IsEmpty()) return true;
  // The target shrinks in step with the trimmed source. If `from` spans x 4 to 12 of a source 8
  // wide and the area spans 0 to 16 in device units, 4 to 8 is present and 0 to 8 is covered.
  const Rect covered = Transform::Between(from, target.ToDevice().Map(area)).Map(present);
  PixelView part{source.Row(present.top) + present.left, present.Extent(), source.stride};

  const std::optional<PixelView> targetPixels = target.device->Pixels();
  // When source and target share one pixel buffer, drawing could overwrite pixels that are still
  // to be read, so the part is copied first.
  const bool withinOneImage = targetPixels && targetPixels->pixels == source.pixels;
  Bitmap copy;
  if (source.monochrome || withinOneImage) {
    copy = Bitmap::CopyOf(part);
    part = copy.View();
  }
  // Black takes the target's text colour and any other pixel its background colour. This changes
  // the copy, never the source bitmap.
  if (source.monochrome) {
    for (uint32_t& pixel : copy.pixels) {
      pixel = ToPixel(pixel == kBlackPixel ? target.state.textColor : target.state.bkColor);
    }
  }
  target.device->Perform(DrawPixels{covered, part, op});
  return true;
}

}  // namespace

Bitmap Bitmap::CopyOf(const PixelView& source) {
  Bitmap copy{source.size, source.monochrome, {}};
  copy.pixels.reserve(static_cast<size_t>(int64_t{source.size.width} * source.size.height));
  for (int32_t y = 0; y < source.size.height; ++y) {
    // Copies row by row because the source's stride may exceed its width; the copy has no such
    // gaps.
    copy.pixels.insert(copy.pixels.end(), source.Row(y), source.Row(y) + source.size.width);
  }
  return copy;
}

HBITMAP CreateCompatibleBitmap(HDC dc, Size size) {
  auto bitmap = MakeBlackBitmap(size, GetDeviceCaps(dc).bitsPerPixel == 1);
  return bitmap ? Bitmaps().Add(std::move(bitmap)) : nullptr;
}

HBITMAP CreateMonochromeBitmap(Size size, std::span<const uint8_t> rows) {
  auto bitmap = MakeBlackBitmap(size, true);
  if (!bitmap) return nullptr;
  const auto width = static_cast<size_t>(bitmap->size.width);
  const size_t rowBytes = (width + CHAR_BIT - 1) / CHAR_BIT;
  for (size_t i = 0; i < bitmap->pixels.size(); ++i) {
    const size_t x = i % width;
    // Rows start on whole bytes, leftmost pixel in the highest bit. With width 10 a row takes 2
    // bytes, so pixel 23 is x 3 of row 2: byte 4, mask 0x10. If `rows` runs out, the remaining
    // pixels stay black.
    const size_t byte = i / width * rowBytes + x / CHAR_BIT;
    if (byte >= rows.size()) break;
    if (rows[byte] & (0x80 >> x % CHAR_BIT)) bitmap->pixels[i] = kWhitePixel;
  }
  return Bitmaps().Add(std::move(bitmap));
}

std::optional<BitmapInfo> GetBitmapInfo(HBITMAP bitmap) {
  const Bitmap* object = Bitmaps().Find(bitmap);
  if (!object) return std::nullopt;
  return BitmapInfo{.size = object->size, .bitsPerPixel = object->monochrome ? 1 : 24};
}

std::optional<COLORREF> GetPixel(HBITMAP bitmap, Point position) {
  const Bitmap* object = Bitmaps().Find(bitmap);
  return object ? PixelAt(object->View(), position) : std::nullopt;
}

std::optional<COLORREF> GetPixel(HDC dc, Point position) {
  const Context* context = Contexts().Find(dc);
  const auto pixels = context ? context->device->Pixels() : std::nullopt;
  return pixels ? PixelAt(*pixels, context->ToDevice().Map(position)) : std::nullopt;
}

bool BitBlt(HDC target, const Rect& area, HDC source, Point from, RasterOp op) {
  return StretchBlt(target, area, source, Rect::At(from, area.Normalized().Extent()), op);
}

bool StretchBlt(HDC target, const Rect& area, HDC source, const Rect& from, RasterOp op) {
  const Context* receiver = Contexts().Find(target);
  const Context* giver = Contexts().Find(source);
  const auto pixels = giver ? giver->device->Pixels() : std::nullopt;
  return receiver && pixels && Transfer(*receiver, area, *pixels, giver->ToDevice().Map(from), op);
}

bool DrawBitmap(HDC target, const Rect& area, HBITMAP bitmap, const Rect& from, RasterOp op) {
  const Context* receiver = Contexts().Find(target);
  const Bitmap* source = Bitmaps().Find(bitmap);
  return receiver && source && Transfer(*receiver, area, source->View(), from, op);
}

}  // namespace gdi
