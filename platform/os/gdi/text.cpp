/*
 * Measures and draws text with the font selected in a context. The measuring calls all go through
 * GetFontMetrics, which keeps its result in the context's state, while TextOut hands the device a
 * complete description of the string.
 */
#include "gdi/text.h"

#include <cmath>

#include "platform/os/gdi/context.h"

namespace gdi {
namespace {

constexpr int kDefaultPoints = 12;

/// The selected font, with the default height made explicit.
LOGFONT CurrentFont(const Context& context) {
  LOGFONT font = context.state.font.object;
  if (font.lfHeight == 0) {
    const double pixels = 1.0 * kDefaultPoints * context.device->Caps().dpiY / kPointsPerInch;
    // Dividing by the scale cancels the mapping, so the default size looks the same at any scale:
    // 16 pixels at a scale of 2 become 8 units.
    const double units = pixels / std::abs(context.ToDevice().scaleY);
    // Negative heights mean character height without internal leading. The lower limit of 1 keeps
    // the result from being 0, which would ask for the default again.
    font.lfHeight = static_cast<int16_t>(-std::clamp<double>(units, 1, INT16_MAX));
  }
  return font;
}

}  // namespace

int32_t FontMetrics::Width(std::string_view characters) const {
  constexpr int64_t kWidest = 1 << 28;
  int64_t total = 0;
  for (const char character : characters) total += Width(character);
  // The sum is made in 64 bits and capped, so a very long text cannot overflow the result.
  return static_cast<int32_t>(std::min(total, kWidest));
}

std::shared_ptr<const FontMetrics> GetFontMetrics(HDC dc) {
  Context* context = Contexts().Find(dc);
  if (!context) return nullptr;
  auto& metrics = context->state.metrics;
  // A default height depends on the current scale, so kept metrics may be out of date and are
  // measured anew on each call.
  const bool followsMapping = context->state.font.object.lfHeight == 0;
  if (!metrics || followsMapping) metrics = context->device->Measure(CurrentFont(*context));
  return metrics;
}

TextMetrics GetTextMetrics(HDC dc) {
  const auto metrics = GetFontMetrics(dc);
  return metrics ? metrics->text : TextMetrics{};
}

Size GetTextExtent(HDC dc, std::string_view text) {
  const auto metrics = GetFontMetrics(dc);
  return metrics ? Size{metrics->Width(text), metrics->text.height} : Size{};
}

void TextOut(HDC dc, Point position, std::string_view text) {
  const Context* context = Contexts().Find(dc);
  if (!context || text.empty()) return;
  const Transform toDevice = context->ToDevice();
  context->device->Perform(DrawString{
      .position = toDevice.Map(position),
      .text = std::string(text),
      .font = CurrentFont(*context),
      .align = context->state.textAlign,
      .color = context->state.textColor & kRgbMask,
      .background = context->Background(),
      .scaleX = static_cast<float>(std::abs(toDevice.scaleX)),
      .scaleY = static_cast<float>(std::abs(toDevice.scaleY)),
  });
}

}  // namespace gdi
