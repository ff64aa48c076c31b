// An HTML page from outside, through all that the browser does with one: read it, lay it out and
// paint it at a window size that the input picks, scroll, hit-test links and image maps, find its
// fragments, place its controls, and paginate and print a few sheets.
//
// Input: two bytes each for the window's width and height, one for the scroll step and one for
// the hit-test grid; then the page.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/support/fuzz_input.h"
#include "tests/zorvan/html/shown_page.h"
#include "zorvan/html/hit_test.h"

namespace {

constexpr int kMaxWindowSide = 2000;
constexpr int kMaxSheets = 3;
constexpr int kHitsPerSide = 8;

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

void Print(zorvan::ShownPage& shown) {
  const std::vector<zorvan::PrintedPage> sheets =
      zorvan::Paginate(shown.dc.get(), shown.page, shown.view);
  for (size_t i = 0; i < sheets.size() && i < kMaxSheets; ++i) {
    shown.dc.Clear();
    zorvan::PrintPage(shown.dc.get(), shown.page, shown.view, sheets[i]);
  }
  shown.dc.Clear();
  zorvan::PrintPage(shown.dc.get(), shown.page, shown.view, sheets.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const gdi::Size window{input.Wide(kMaxWindowSide), input.Wide(kMaxWindowSide)};
  const int scrollStep = 1 + input.Below(256);
  const int hitStep = 1 + input.Below(128);
  zorvan::ShownPage shown(input.Rest(), window);

  const gdi::Size extent = shown.Layout();
  shown.Paint();
  HitTest(shown, hitStep);
  zorvan::PlaceControls(shown.page, shown.view);
  for (int32_t y = 0; y <= extent.height && y < 8 * scrollStep; y += scrollStep) {
    shown.view.m_scrollY = y;
    shown.view.m_scrollX = y / 2;
    shown.dc.Clear();
    zorvan::LayoutAndPaint(shown.dc.get(), shown.page, shown.view, shown.view.m_drawArea);
  }
  shown.view.m_scrollX = 0;
  Print(shown);
  return 0;
}
