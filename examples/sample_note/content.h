#pragma once

#include <map>
#include <optional>
#include <string>

#include "gdi/color.h"
#include "ole/picture.h"
#include "ole/storage.h"

namespace sample_note {

inline constexpr COLORREF kColors[] = {gdi::Rgb(255, 240, 130), gdi::Rgb(170, 225, 255),
                                       gdi::Rgb(185, 240, 170)};

/// What a note holds.
struct Content {
  std::string text;
  COLORREF color = kColors[0];
  ole::SIZEL extent{5080, 2540};
  std::map<std::string, std::string> items{};

  /// A note that has only one item's text; for an empty name, this note.
  Content Part(const std::string& item) const;

  /// A filled box with the text and, below that, the items.
  void Paint(HDC dc, const gdi::Rect& box) const;

  ole::Bytes Encode() const;
  static std::optional<Content> Decode(std::string_view bytes);
};

}  // namespace sample_note
