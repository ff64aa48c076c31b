// An HTML page from outside, through all that the browser does with one: read it, lay it out and
// paint it at a window size that the input picks, scroll, hit-test links and image maps, find its
// fragments, place its controls, and paginate and print a few sheets.
//
// Input: two bytes each for the window's width and height, one for the scroll step, one for the
// hit-test grid and one for the printer's resolution (kPrinterDpis); then the page.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/recording_device.h"
#include "tests/zorvan/html/shown_page.h"
#include "zorvan/html/hit_test.h"

namespace {

constexpr int kMaxWindowSide = 2000;
constexpr int kMaxSheets = 3;
constexpr int kHitsPerSide = 8;
constexpr int kPrinterDpis[] = {96, 150, 300, 600};

void HitTest(const zorvan::ShownPage& shown, int step) {
  const gdi::Rect& area = shown.view.m_drawArea;
  for (int row = 0; row < kHitsPerSide; ++row) {
    for (int column = 0; column < kHitsPerSide; ++column) {
      const gdi::Point point{area.left + column * step, area.top + row * step};
      zorvan::HitTestAnchor(point, shown.page, shown.view);
      zorvan::HitTestImage(point, shown.page, shown.view);
    }
  }
  for (const zorvan::HtmlAnchor& anchor : shown.page.m_anchors) {
    if (anchor.HasFragment()) zorvan::FindFragment(anchor.name, shown.page, shown.view);
  }
}

// As the view prints: laid out anew on the printer, at its resolution, in the printed part of a
// letter-size sheet, then paginated.
void Print(zorvan::ShownPage& shown, int dpi) {
  const gdi::DeviceCaps caps{.dpiX = dpi, .dpiY = dpi, .size = {17 * dpi / 2, 11 * dpi}};
  const support::RecordingDC printer(caps);
  shown.view.m_printing = true;
  shown.view.m_drawArea = gdi::Rect::At({dpi / 3, dpi / 2}, {7 * dpi, 19 * dpi / 2})
                              .Intersected(gdi::Rect::At({}, caps.size));
  shown.Layout(printer.get());
  const std::vector<zorvan::PrintedPage> sheets =
      zorvan::Paginate(printer.get(), shown.page, shown.view);
  for (size_t i = 0; i < sheets.size() && i < kMaxSheets; ++i) {
    const support::RecordingDC sheet(caps);
    zorvan::PrintPage(sheet.get(), shown.page, shown.view, sheets[i]);
  }
  const support::RecordingDC last(caps);
  zorvan::PrintPage(last.get(), shown.page, shown.view, sheets.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const gdi::Size window{input.Wide(kMaxWindowSide), input.Wide(kMaxWindowSide)};
  const int scrollStep = 1 + input.Below(256);
  const int hitStep = 1 + input.Below(128);
  const int printerDpi = kPrinterDpis[input.Below(std::size(kPrinterDpis))];
  zorvan::ShownPage shown(input.Rest(), window);

  const gdi::Size extent = shown.Layout();
  shown.Paint();
  HitTest(shown, hitStep);
  zorvan::PlaceControls(shown.page, shown.view);
  for (int32_t y = 0; y <= extent.height && y < 8 * scrollStep; y += scrollStep) {
    shown.view.m_scrollY = y;
    shown.view.m_scrollX = y / 2;
    shown.dc.Clear();
    zorvan::PlaceControls(shown.page, shown.view);
    zorvan::LayoutAndPaint(shown.dc.get(), shown.page, shown.view, shown.view.m_drawArea);
    HitTest(shown, hitStep);
  }
  shown.view.m_scrollX = 0;
  Print(shown, printerDpi);
  return 0;
}
