/*
 * Compares a point in client coordinates with the rectangles that the last full paint recorded in
 * page coordinates, after moving each rectangle back by the scroll position. The records are
 * searched in the order of the source and the first match decides. FindFragment goes the other
 * way, from a name to a scroll position.
 */
#include "zorvan/html/hit_test.h"

namespace zorvan {
namespace {

bool IsStrictlyInside(gdi::Point point, const gdi::Rect& rect) {
  return rect.left < point.x && point.x < rect.right && rect.top < point.y && point.y < rect.bottom;
}

// A link that wraps starts at the right of one line and may end further left on a later one, so
// its rectangle can have left > right and fail the plain test. It is then tried as two halves.
// With left 300, top 100, right 80 and bottom 140, the middle is 120: the upper half runs from x
// 300 to the view's width, the lower from the page margin to 80.
bool Covers(const HtmlAnchor& anchor, gdi::Point point, const PageView& view) {
  const gdi::Rect rect = anchor.rect.Moved(-view.m_scrollX, -view.m_scrollY);
  if (IsStrictlyInside(point, rect)) return true;
  const int32_t middle = rect.top + rect.Height() / 2;
  return anchor.wraps &&
         (IsStrictlyInside(point, {rect.left, rect.top, view.m_drawArea.Width(), middle}) ||
          IsStrictlyInside(point, {kPageMargin, middle, rect.right, rect.bottom}));
}

}  // namespace

std::optional<LinkHit> HitTestAnchor(gdi::Point point, const HtmlPage& page, const PageView& view) {
  const auto anchor = std::ranges::find_if(
      page.m_anchors, [&](const HtmlAnchor& each) { return Covers(each, point, view); });
  if (anchor == page.m_anchors.end() || !anchor->IsLink()) return std::nullopt;
  if (anchor->href.empty()) return LinkHit{.address = anchor->name};
  return LinkHit{anchor->href, anchor->HasFragment() ? anchor->name : ""};
}

std::optional<gdi::Point> HitTestImage(gdi::Point point, const HtmlPage& page,
                                       const PageView& view) {
  for (const HtmlImage& image : page.m_images) {
    const gdi::Rect rect = image.rect.Moved(-view.m_scrollX, -view.m_scrollY);
    // Growing the rectangle by one lets the strict test accept points on the image's edge, such as
    // offset (0, 0).
    if (image.bitmap && image.isMap && IsStrictlyInside(point, rect.Inflated(1, 1))) {
      return gdi::Point{point.x - rect.left, point.y - rect.top};
    }
  }
  return std::nullopt;
}

std::optional<int32_t> FindFragment(std::string_view fragment, const HtmlPage& page,
                                    const PageView& view) {
  // A lone "#" is refused because the empty name after it would match the first anchor that has no
  // name.
  if (!fragment.starts_with('#') || fragment.size() == 1) return std::nullopt;
  // A link within the page keeps the '#' in its name, so searching without it finds the target and
  // not the link.
  const auto anchor = std::ranges::find(page.m_anchors, fragment.substr(1), &HtmlAnchor::name);
  if (anchor == page.m_anchors.end()) return std::nullopt;
  // Page coordinates start at the top of the drawing area plus the margin, so an anchor at the
  // very top gives 0.
  return anchor->rect.top - (view.m_drawArea.top + kPageMargin);
}

}  // namespace zorvan
