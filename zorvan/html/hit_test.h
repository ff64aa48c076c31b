// What lies under a point of the client area, as of the last full paint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zorvan/html/page.h"
#include "zorvan/html/page_view.h"

namespace zorvan {

struct LinkHit {
  std::string address;   ///< Begins with '#' for a link within the page.
  std::string fragment;  ///< Of a link to another page: '#' and a name, or empty.
};

/// The first anchor under the point, if that is a link.
std::optional<LinkHit> HitTestAnchor(gdi::Point point, const HtmlPage& page, const PageView& view);

/// The point from the corner of the first image map under it.
std::optional<gdi::Point> HitTestImage(gdi::Point point, const HtmlPage& page,
                                       const PageView& view);

/// The vertical scroll position that puts the first anchor named by `fragment` ('#' and a name) at
/// the top margin.
std::optional<int32_t> FindFragment(std::string_view fragment, const HtmlPage& page,
                                    const PageView& view);

}  // namespace zorvan
