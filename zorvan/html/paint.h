// Drawing a page that LayoutFlow has laid out, into its own line table, for the same view. The
// context is left as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "zorvan/html/page.h"
#include "zorvan/html/page_view.h"

namespace zorvan {

/// Draws what shows in `clip` (client coordinates), to which the context should be clipped, over a
/// window that has been erased in kDefaultBackground.
///
/// A full paint also records where every anchor, image and form field of the page lies. A partial
/// one draws the same pixels, and visits only the elements near `clip`.
void LayoutAndPaint(HDC dc, HtmlPage& page, const PageView& view, const gdi::Rect& clip);

struct ControlPlacement {
  int controlId = kNoControl;
  gdi::Rect rect;  ///< In client coordinates. A combo box's includes its drop-down list.
};

/// Where the controls of the page's fields belong at the view's scroll position, as of the last
/// full paint. The view moves them there after painting and after scrolling.
std::vector<ControlPlacement> PlaceControls(const HtmlPage& page, const PageView& view);

/// One sheet of a printed page, in page coordinates.
struct PrintedPage {
  int32_t scrollY = 0;        ///< Takes the place of the view's.
  int32_t start = 0;          ///< The sheet has the lines that begin from here...
  int32_t end = 0;            ///< ...to before here.
  int32_t limit = 0;          ///< What reaches this continues on the next sheet.
  int32_t previousLimit = 0;  ///< That of the sheet before.
};

/// Divides the page among sheets of the view's drawing area: at least one, and none blank. Every
/// line is on one sheet; only what is taller than a sheet is cut. This counts as a full paint.
std::vector<PrintedPage> Paginate(HDC dc, HtmlPage& page, const PageView& view);

/// Draws one of the sheets that Paginate gave.
void PrintPage(HDC dc, HtmlPage& page, const PageView& view, const PrintedPage& sheet);

}  // namespace zorvan
