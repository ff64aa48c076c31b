/*
 * Converts sizes between HIMETRIC units and pixels, records drawings as metafile pictures, plays
 * them into a rectangle, and draws an icon for a class. RecordPicture takes its extent in HIMETRIC
 * and gives the paint function a frame in pixels. The icon's pixel size is converted with the same
 * null DC that RecordPicture converts back with, so the drawing gets the frame it was laid out
 * for.
 */
#include "ole/picture.h"

#include <algorithm>
#include <cmath>

#include "gdi/metafile.h"
#include "gdi/shapes.h"
#include "gdi/text.h"
#include "kernel/saturate.h"

namespace ole {
namespace {

// A HIMETRIC unit is 0.01 mm, and an inch is 25.4 mm.
constexpr double kHimetricPerInch = 2540;

int32_t Scaled(int32_t length, double factor) {
  // Far enough from the limits of the type for a position to be added.
  constexpr double kLimit = 1 << 29;
  // At 96 dpi a length of 2540 gives 96 pixels. The clamp comes before the conversion to an
  // integer, and two results at the limit still add up to only 2^30.
  return kernel::Saturate<int32_t>(std::clamp(std::round(length * factor), -kLimit, kLimit));
}

/// A sheet of paper with a folded corner and some lines of writing.
void DrawSheet(HDC dc, const gdi::Rect& box) {
  constexpr int kFold = 7;
  constexpr int kMargin = 4;
  const gdi::Point outline[] = {{box.left, box.top},
                                {box.right - kFold, box.top},
                                {box.right, box.top + kFold},
                                {box.right, box.bottom},
                                {box.left, box.bottom}};
  // The crease runs from the end of the top edge down to the inner corner and across to the right
  // edge, which closes the triangle that the outline cuts off.
  const gdi::Point fold[] = {outline[1], {box.right - kFold, box.top + kFold}, outline[2]};
  gdi::Polygon(dc, outline);
  gdi::Polyline(dc, fold);
  // For a box from 3 to 34 down, the lines lie at 14, 18, 22 and 26; 30 is already within the
  // bottom margin.
  for (int y = box.top + kFold + kMargin; y < box.bottom - kMargin; y += kMargin) {
    gdi::Line(dc, {box.left + kMargin, y}, {box.right - kMargin, y});
  }
}

}  // namespace

gdi::Size HimetricToPixels(HDC dc, SIZEL size) {
  const gdi::DeviceCaps caps = gdi::GetDeviceCaps(dc);
  return {Scaled(size.cx, caps.dpiX / kHimetricPerInch),
          Scaled(size.cy, caps.dpiY / kHimetricPerInch)};
}

SIZEL PixelsToHimetric(HDC dc, gdi::Size size) {
  const gdi::DeviceCaps caps = gdi::GetDeviceCaps(dc);
  return {Scaled(size.width, kHimetricPerInch / caps.dpiX),
          Scaled(size.height, kHimetricPerInch / caps.dpiY)};
}

METAFILEPICT RecordPicture(SIZEL extent, const std::function<void(HDC, const gdi::Rect&)>& paint) {
  const gdi::Size frame = HimetricToPixels(nullptr, extent);
  gdi::Owned recorder(gdi::CreateMetafileDC(frame));
  paint(recorder.get(), gdi::Rect::At({}, frame));
  // The recording is closed only after painting, and release() gives up the recorder's ownership
  // so that it is not freed twice.
  const gdi::Owned metafile(gdi::CloseMetafile(recorder.release()));
  return {extent, gdi::GetMetafileBits(metafile.get())};
}

bool DrawPicture(HDC dc, const METAFILEPICT& picture, const gdi::Rect& bounds) {
  const gdi::Owned metafile(gdi::CreateMetafileFromBits(picture.metafile));
  return gdi::PlayMetafile(dc, metafile.get(), bounds);
}

// saved_ is built from the DC before the mapping changes, so it sees the earlier state.
DeviceUnits::DeviceUnits(HDC dc) : saved_(dc) {
  gdi::SetMapMode(dc, gdi::MapMode::Text);
  gdi::SetViewportOrg(dc, {});
}

METAFILEPICT OleGetIconOfClass(const CLSID& id) {
  constexpr gdi::Size kFrame{96, 56};
  constexpr gdi::Rect kSheet{36, 3, 60, 34};
  constexpr int kLabelTop = 38;
  constexpr int kLabelHeight = 14;
  const std::string label = ClassUserType(id, UserClassType::Full).value_or("Document");

  // At 96 dpi the height of 56 becomes 1482 units, which RecordPicture rounds back to 56 pixels.
  return RecordPicture(PixelsToHimetric(nullptr, kFrame), [&](HDC dc, const gdi::Rect& frame) {
    DrawSheet(dc, kSheet);
    const gdi::Owned font(gdi::CreateFontIndirect(gdi::MakeLogFont("Arial", kLabelHeight)));
    // Declared after the font, so the selection ends before the font is deleted.
    const gdi::Selection selected(dc, font.get());
    gdi::SetBkMode(dc, gdi::BkMode::Transparent);
    gdi::SetTextAlign(dc, {gdi::HorizontalAlign::Center});
    // With centred alignment, x is the middle of the label: 48 in a frame 96 wide.
    gdi::TextOut(dc, {frame.Width() / 2, kLabelTop}, label);
  });
}

}  // namespace ole
