#include "tests/support/canvas.h"

#include "gdi/dib.h"

namespace support {
namespace {

template <typename Visitor>
void ForEachPixel(const Canvas& canvas, Visitor visit) {
  const gdi::Rect area = canvas.Area();
  for (int y = 0; y < area.bottom; ++y) {
    for (int x = 0; x < area.right; ++x) visit(gdi::Point{x, y}, canvas.At(x, y));
  }
}

}  // namespace

Canvas::Canvas(gdi::Owned<HBITMAP> bitmap, COLORREF paper)
    : bitmap_(std::move(bitmap)), dc_(gdi::CreateCompatibleDC(nullptr)), paper_(paper) {
  gdi::SelectObject(dc(), bitmap_.get());
  gdi::FillRect(dc(), Area(), paper);
}

gdi::Rect Canvas::Area() const {
  return gdi::Rect::At({}, gdi::GetBitmapInfo(bitmap()).value().size);
}

int Canvas::Count(COLORREF color) const {
  int count = 0;
  ForEachPixel(*this, [&](gdi::Point, COLORREF pixel) { count += pixel == color; });
  return count;
}

gdi::Rect Canvas::InkBounds() const {
  gdi::Rect bounds;
  ForEachPixel(*this, [&](gdi::Point at, COLORREF pixel) {
    if (pixel != paper_) bounds = bounds.United(gdi::Rect::At(at, {1, 1}));
  });
  return bounds;
}

std::string Canvas::Sketch() const {
  std::string sketch;
  const int lastColumn = Area().right - 1;
  ForEachPixel(*this, [&](gdi::Point at, COLORREF pixel) {
    sketch += pixel == paper_ ? '.' : pixel == gdi::kBlack ? '#' : 'o';
    if (at.x == lastColumn) sketch += '\n';
  });
  return sketch;
}

bool Canvas::SamePixelsAs(const Canvas& other) const {
  return gdi::GetDib(bitmap()) == gdi::GetDib(other.bitmap());
}

}  // namespace support
