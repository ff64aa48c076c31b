/*
 * Makes the fonts for a layout or paint on first use and caches them with their measures. Get
 * looks a style up by a packed key, and Make builds what is missing from one of the view's fonts.
 * The view has to outlive this object, which keeps a reference to it.
 */
#include "zorvan/html/typography.h"

#include "kernel/saturate.h"

namespace zorvan {
namespace {

constexpr int PointsToPixels(int points) { return points * gdi::kScreenDpi / gdi::kPointsPerInch; }

uint32_t KeyOf(const FontStyle& style) {
  // The face takes the low 8 bits, the flags bits 8 to 10, and the size the top 16. Without the
  // cast to uint16_t, a size of -1 would spread its sign over the other bits.
  return static_cast<uint32_t>(style.face) | uint32_t{style.bold} << 8 |
         uint32_t{style.italic} << 9 | uint32_t{style.underline} << 10 |
         uint32_t{static_cast<uint16_t>(style.sizeDelta)} << 16;
}

}  // namespace

Typography::Typography(HDC dc, const PageView& view) : dc_(dc), view_(view), saved_(dc) {
  if (!view.m_printing) return;
  const gdi::DeviceCaps caps = gdi::GetDeviceCaps(dc);
  scaleX_ = static_cast<float>(caps.dpiX) / gdi::kScreenDpi;
  scaleY_ = static_cast<float>(caps.dpiY) / gdi::kScreenDpi;
}

const Font& Typography::Get(const FontStyle& style) {
  const auto [entry, isNew] = fonts_.try_emplace(KeyOf(style));
  if (isNew) entry->second = Make(style);
  return entry->second.font;
}

Coord Typography::ParagraphGap() const {
  return PointsToPixels(std::max(view_.m_normalPoints, 0)) + kPlainLeading;
}

HFONT Typography::BaseFont(Typeface face) const {
  if (face == Typeface::Normal) return view_.m_normalFont.get();
  if (face == Typeface::Fixed) return view_.m_fixedFont.get();
  const size_t level = static_cast<size_t>(face) - static_cast<size_t>(Typeface::Header1);
  return view_.m_headerFonts.at(level).get();
}

Typography::Entry Typography::Make(const FontStyle& style) const {
  Entry entry{.font = {.handle = BaseFont(style.face)}};
  if (!entry.font.handle) entry.font.handle = gdi::SystemFont();
  if (style.bold || style.italic || style.underline || style.sizeDelta != 0) {
    LOGFONT description = gdi::GetLogFont(entry.font.handle).value_or(LOGFONT{});
    if (style.bold) description.lfWeight = gdi::kBoldWeight;
    if (style.italic) description.lfItalic = 1;
    if (style.underline) description.lfUnderline = 1;
    // GDI takes a negative height as a character height, so subtracting enlarges: -16 less 4
    // pixels is -20.
    description.lfHeight =
        kernel::Saturate<int16_t>(description.lfHeight - PointsToPixels(style.sizeDelta));
    entry.variant.reset(gdi::CreateFontIndirect(description));
    entry.font.handle = entry.variant.get();
  }
  // Metrics are those of the selected font, so selecting comes first.
  gdi::SelectObject(dc_, entry.font.handle);
  entry.font.metrics = gdi::GetFontMetrics(dc_);
  // Font's methods use the metrics without a check, so they must not be null.
  if (!entry.font.metrics) entry.font.metrics = std::make_shared<gdi::FontMetrics>();
  return entry;
}

}  // namespace zorvan
