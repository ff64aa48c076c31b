/*
 * Paints the text dialog's sample: one line of text in the chosen font, colours, alignment and
 * rotation. DrawTextSample completes the font, asks Place for an anchor that suits the angle, and
 * then fills the pane and writes the text. Changes to the context are undone on return.
 */
#include "kxchart/render/dialogs/text_sample.h"

#include <cstdlib>

#include "gdi/shapes.h"

namespace kxchart {
namespace {

constexpr int32_t kMargin = 5;

// The two belong together, as the alignment decides which point of the text lies on the anchor.
struct Placement {
  gdi::Point anchor;
  gdi::TextAlign align;
};

/// Keeps as much of the text in the pane as its angle allows.
Placement Place(const TextLook& look, gdi::Size pane) {
  using enum HorizontalAlignment;
  // The height of a font may be negative, so its size is taken without the sign. A height of -16
  // gives 16, and 16 * 7 / 10 = 11 for `slanted`.
  const int32_t height = std::abs(look.font.lfHeight);
  const int32_t slanted = height * 7 / 10;  // What a line that is turned by 45 degrees takes of it.
  const gdi::TextAlign align = TextAlignFlags(look.alignment, VerticalAlignment::Top);
  int32_t x = pane.width / 2;
  if (look.alignment == Left) x = kMargin;
  if (look.alignment == Right) x = pane.width - kMargin;

  if (look.rotation == Rotation::None) return {{x, (pane.height - height) / 2}, align};
  // The two upright cases mirror each other. In a pane 90 wide with height 16, this line starts at
  // 37 and extends right, and the other starts at 53 and extends left, so both fill 37 to 53.
  if (look.rotation == Rotation::Left) return {{(pane.width - height) / 2, pane.height / 2}, align};
  if (look.rotation == Rotation::Right) {
    return {{(pane.width + height) / 2, pane.height / 2}, align};
  }

  const bool rises = look.rotation == Rotation::HalfLeft;
  if (look.alignment == Center) {
    return {{rises ? x - slanted : x + slanted / 2, pane.height / 2 - slanted / 2}, align};
  }
  // True for rising text aligned left and for falling text aligned right. The anchor is then the
  // lower end, so it is measured up from the bottom edge.
  const bool anchoredAtLowEnd = rises == (look.alignment == Left);
  if (anchoredAtLowEnd) return {{x, pane.height - kMargin - slanted / 2}, align};
  return {{x, kMargin}, TextAlignFlags(Right, VerticalAlignment::Bottom)};
}

COLORREF RgbOf(ColorValue color) { return kxcore::ResolveSystemColor(color) & gdi::kRgbMask; }

}  // namespace

void DrawTextSample(HDC dc, gdi::Size size, const TextLook& look, const FormattedText& sample) {
  const LOGFONT& usual = TextAttributes::DefaultLogFont();
  LOGFONT description = look.font;
  // These four come from the default font, so the sample does not depend on what the font dialog
  // puts there; the angle comes from the rotation list.
  description.lfOutPrecision = usual.lfOutPrecision;
  description.lfClipPrecision = usual.lfClipPrecision;
  description.lfQuality = usual.lfQuality;
  description.lfPitchAndFamily = usual.lfPitchAndFamily;
  description.lfEscapement = EscapementOf(look.rotation);
  const gdi::Owned font(gdi::CreateFontIndirect(description));
  const COLORREF paper = IsTransparent(look.backColor) ? gdi::kLightGray : RgbOf(look.backColor);
  const Placement placement = Place(look, size);

  // Declared after `font`, so it is destroyed first: the context lets go of the font before the
  // font is deleted.
  const gdi::SavedState saved(dc);
  gdi::FillRect(dc, gdi::Rect::At({}, size), paper);
  gdi::SelectObject(dc, font.get());
  gdi::SetBkMode(dc, gdi::BkMode::Opaque);
  gdi::SetBkColor(dc, paper);
  // A colour that comes with the value wins over the chosen one, unless it is black, which counts
  // as no colour of its own.
  gdi::SetTextColor(dc, RgbOf(RgbOf(sample.color) != gdi::kBlack ? sample.color : look.color));
  gdi::SetTextAlign(dc, placement.align);
  gdi::TextOut(dc, placement.anchor, sample.text);
}

}  // namespace kxchart
