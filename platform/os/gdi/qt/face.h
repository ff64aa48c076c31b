#pragma once

#include <QRawFont>
#include <array>
#include <memory>

#include "gdi/text.h"

namespace gdi::qt {

/// An installed font at one size, ready to measure and draw any byte.
struct Face {
  FontMetrics metrics;
  QRawFont font;
  std::array<quint32, 256> glyphs{};
  int underlineOffset = 0;  ///< Below the base line.
  int strikeOutOffset = 0;  ///< Above it.
  int lineThickness = 1;
};

/// From a cache, after the first time.
std::shared_ptr<const Face> FindFace(const LOGFONT& description);

}  // namespace gdi::qt
