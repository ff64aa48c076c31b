#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "gdi/text.h"
#include "zorvan/html/flow_state.h"
#include "zorvan/html/page_view.h"

namespace zorvan {

struct Font {
  HFONT handle = nullptr;
  std::shared_ptr<const gdi::FontMetrics> metrics;

  Coord Height() const { return metrics->text.height; }
  Coord Width(std::string_view text) const { return metrics->Width(text); }
};

/// The fonts and measures of a view on one device, for the length of one layout or paint. It puts
/// the context back as it found it.
class Typography {
 public:
  Typography(HDC dc, const PageView& view);

  /// Made on first use. The reference lasts as long as this object.
  const Font& Get(const FontStyle& style);

  HDC dc() const { return dc_; }
  const PageView& view() const { return view_; }

  Coord ParagraphGap() const;

  /// Screen pixels as pixels of the device.
  Coord ScaleX(Coord pixels) const {
    return static_cast<Coord>(static_cast<float>(pixels) * scaleX_);
  }
  Coord ScaleY(Coord pixels) const {
    return static_cast<Coord>(static_cast<float>(pixels) * scaleY_);
  }

 private:
  struct Entry {
    Font font;
    gdi::Owned<HFONT> variant;
  };

  HFONT BaseFont(Typeface face) const;
  Entry Make(const FontStyle& style) const;

  HDC dc_;
  const PageView& view_;
  gdi::SavedState saved_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  std::unordered_map<uint32_t, Entry> fonts_;
};

}  // namespace zorvan
