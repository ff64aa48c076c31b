/*
 * Keeps the operations drawn on a test device for later lookup and derives font metrics from the
 * LOGFONT alone, so that expected sizes can be worked out by hand.
 */
#include "tests/support/recording_device.h"

#include <cstdlib>
#include <stdexcept>

namespace support {

gdi::DrawString RecordingDC::Text(std::string_view text) const {
  for (const gdi::DrawString& drawn : All<gdi::DrawString>()) {
    if (drawn.text == text) return drawn;
  }
  throw std::runtime_error("not drawn: \"" + std::string(text) + '"');
}

void RecordingDC::Recorder::Perform(const gdi::Operation& operation) {
  if (auto* transfer = std::get_if<gdi::DrawPixels>(&operations.emplace_back(operation))) {
    // The copy must not keep a pointer to the caller's pixels, which may not outlive the drawing.
    transfer->source.pixels = nullptr;
  }
}

std::shared_ptr<const gdi::FontMetrics> RecordingDC::Recorder::Measure(const LOGFONT& font) const {
  // A height of -13 gives 13 high, 6 wide (7 in bold), descent 3 and ascent 10.
  const int height = std::abs(font.lfHeight);
  const int width = height / 2 + (font.lfWeight >= gdi::kBoldWeight ? 1 : 0);
  auto metrics = std::make_shared<gdi::FontMetrics>();
  metrics->text = {.height = height,
                   .ascent = height - height / 4,
                   .descent = height / 4,
                   .averageCharWidth = width,
                   .maxCharWidth = width};
  metrics->widths.fill(width);
  return metrics;
}

}  // namespace support
