#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/recording_device.h"
#include "zorvan/html/paint.h"

namespace zorvan {

/// A page in a view, as the application would hold it.
///
/// On a RecordingDC a character is 10 x 20 (11 wide in bold), 8 x 16 in the fixed font and 20 x 40
/// in every header font. So a line is 23 high, and the gap between paragraphs is 17.
///
/// An image whose source is like "30x40" gets a red bitmap of that size, and every field a control.
struct ShownPage {
  explicit ShownPage(std::string_view html, gdi::Size window = {624, 400});

  /// Lays the page out for the view's width.
  gdi::Size Layout(HDC on);
  gdi::Size Layout() { return Layout(dc.get()); }

  /// Lays it out and paints all of the window on `dc`.
  ShownPage& Paint();

  /// The end, height, room below the text and top of every line.
  std::vector<std::vector<int>> Lines();

  /// Where a text was drawn.
  gdi::Point At(std::string_view text) const { return dc.Text(text).position; }

  support::RecordingDC dc;
  HtmlPage page;
  PageView view;
};

/// A page with some of everything.
std::string RichPage();

std::string Repeat(std::string_view text, int count);

}  // namespace zorvan
