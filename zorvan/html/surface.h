#pragma once

#include <optional>

#include "gdi/device_context.h"
#include "zorvan/html/coordinates.h"

namespace zorvan {

/// A stretch of page y.
struct Span {
  Coord top = 0;
  Coord bottom = 0;

  Span United(const Span& other) const {
    return {std::min(top, other.top), std::max(bottom, other.bottom)};
  }
};

/// What a paint is for. The painter walks in page coordinates and asks the surface whether each
/// thing is to be drawn, and where.
class Surface {
 public:
  /// The answer for one thing. A thing that runs over several sheets is drawn inside `cut`.
  struct Showing {
    bool visible = false;
    std::optional<Span> cut;
  };

  /// Things this near the band are still drawn, since ink may stray beyond a line.
  static constexpr Coord kSlack = 100;

  Surface(HDC dc, gdi::Point scroll, const Span& band) : dc_(dc), scroll_(scroll), band_(band) {}
  virtual ~Surface() = default;

  /// Draws something that stands on a line: text, a mark, a rule or an image.
  template <typename Drawing>
  void DrawItem(const Span& line, const Span& item, Drawing drawing) {
    Draw(ShowItem(line, item), drawing);
  }

  /// Draws the frame of a table or a cell, which any number of sheets may share.
  template <typename Drawing>
  void DrawFrame(const Span& frame, Drawing drawing) {
    if (Reaches(frame)) Draw({true, FrameCut()}, drawing);
  }

  bool Reaches(const Span& span) const {
    return span.bottom >= band_.top - kSlack && span.top <= band_.bottom + kSlack;
  }

  gdi::Point ToClient(Coord x, Coord y) const {
    return {Narrow(x - scroll_.x), Narrow(y - scroll_.y)};
  }

  HDC dc() const { return dc_; }
  const Span& band() const { return band_; }

 protected:
  virtual Showing ShowItem(const Span& line, const Span& item) {
    return {Reaches(line.United(item))};
  }

  virtual std::optional<Span> FrameCut() const { return std::nullopt; }

 private:
  template <typename Drawing>
  void Draw(const Showing& showing, Drawing drawing) {
    if (!showing.visible) return;
    if (!showing.cut) return drawing();
    const gdi::SavedState saved(dc_);
    const gdi::Point topLeft = gdi::LPtoDP(dc_, ToClient(INT32_MIN, showing.cut->top));
    const gdi::Point bottomRight = gdi::LPtoDP(dc_, ToClient(INT32_MAX, showing.cut->bottom));
    gdi::IntersectClipRegion(dc_,
                             gdi::Region({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}));
    drawing();
  }

  HDC dc_;
  gdi::Point scroll_;
  Span band_;
};

}  // namespace zorvan
