// Images, and the places of form fields.
#include "gdi/shapes.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/painter.h"

namespace zorvan {
namespace {

constexpr COLORREF kLinkFrameColor = gdi::Rgb(0, 0, 255);
constexpr int kLinkFrameWidth = 2;
constexpr Coord kFieldInset = 4;
constexpr Coord kDropDownLines = 5;

}  // namespace

void Painter::PlaceItem(const HtmlElement& element, const InlineItem& item) {
  // An item wraps just when the line already has content. One that is wider than the whole line is
  // placed at the line's start and overflows; wrapping it again would gain nothing.
  if (state_.line == LineState::HasContent && state_.x + item.width > RightLimit()) {
    NewLine(Break::Wrapped);
  }
  // The anchor's corner was set at its tag, perhaps on the line before. If this item is its first
  // content, the corner moves to where the item really starts, so this must follow the wrap above.
  if (HtmlAnchor* anchor = RecordedAnchor(); anchor && paint_.anchorIsEmpty) {
    anchor->rect.left = Narrow(PenX());
    anchor->rect.top = Narrow(TextBottom() - CurrentFont().Height());
  }
  // New content reaches past any end recorded so far, so the anchor has to be settled again.
  paint_.anchorIsEmpty = paint_.anchorIsSettled = false;

  // Images are handled in a partial paint too, since they are drawn here. Fields are just
  // recorded, which a full paint does once for all scroll positions.
  if (auto* image = element.Get<HtmlImage>()) {
    PlaceImage(*image, item);
  } else if (job_.full) {
    PlaceField(element, item);
  }
  Advance(item.width);
  state_.line = LineState::HasContent;
  if (state_.x > RightLimit()) {
    SettleAnchor();  // so that a link around a wide image does not end on the next line
    NewLine(Break::Wrapped);
  }
}

void Painter::PlaceImage(HtmlImage& image, const InlineItem& item) {
  if (!image.bitmap) return ShowText(image.alt, CurrentFont());
  const Coord text = CurrentFont().Height();
  // How far the image's top lies above the bottom of the text. For text 16 high and an item 40
  // high: Top gives 16, Middle 28, which puts both centres level, and Bottom 40.
  const Coord aboveTextBottom = item.align == VerticalAlign::Top      ? text
                                : item.align == VerticalAlign::Middle ? (item.height + text) / 2
                                                                      : item.height;
  // The maximum keeps the image from rising above the pen's line.
  const Coord top = std::max(PenY(), TextBottom() - aboveTextBottom);
  if (job_.full) {
    image.rect = gdi::Rect::At({Narrow(PenX()), Narrow(top)},
                               {image.bitmap->GetWidth(), image.bitmap->GetHeight()});
  }
  if (HtmlAnchor* anchor = RecordedAnchor()) {
    // The image's extent replaces that of earlier text. SettleAnchor can later lower the bottom
    // but not raise it.
    anchor->rect.top = Narrow(top);
    anchor->rect.bottom = Narrow(top + item.height);
  }
  DrawItem(top, item.height, [&] { DrawImage(*image.bitmap, job_.surface.ToClient(PenX(), top)); });
}

void Painter::DrawImage(DibImage& bitmap, gdi::Point corner) const {
  const gdi::SavedState saved(dc());
  if (typography_.view().m_printing) {
    const gdi::DeviceCaps caps = gdi::GetDeviceCaps(dc());
    // The corner is converted while the old mapping still holds. It then becomes the origin, and
    // the new scale prints kScreenDpi bitmap pixels as one inch of paper.
    gdi::SetViewportOrg(dc(), gdi::LPtoDP(dc(), corner));
    gdi::SetMapMode(dc(), gdi::MapMode::Anisotropic);
    gdi::SetWindowExt(dc(), {gdi::kScreenDpi, gdi::kScreenDpi});
    gdi::SetViewportExt(dc(), {caps.dpiX, caps.dpiY});
    corner = {};
  }
  bitmap.Draw(dc(), {}, corner);
  if (!paint_.anchor) return;
  const gdi::Owned pen(gdi::CreatePen(gdi::PenStyle::Solid, kLinkFrameWidth, kLinkFrameColor));
  gdi::SelectObject(dc(), pen.get());
  // Without the null brush the polygon would be filled over the image.
  gdi::SelectObject(dc(), gdi::NullBrush());
  const auto box = gdi::Rect::At(corner, {bitmap.GetWidth(), bitmap.GetHeight()});
  gdi::Polygon(dc(), gdi::Region(box).corners());
}

// Expects a text area, a select or an input: the last branches use the input without a null test.
// The inset is taken out of the item's width, so the right edge stays at the pen plus that width.
void Painter::PlaceField(const HtmlElement& element, const InlineItem& item) const {
  const Coord left = PenX() + kFieldInset;
  const Coord right = PenX() + item.width;
  const Coord top = TextBottom() - item.height;
  if (auto* area = element.Get<HtmlTextArea>()) {
    area->rect = NarrowRect(left, top - 1, right, TextBottom() - 1);
  } else if (auto* select = element.Get<HtmlSelect>()) {
    // The height covers the opened list: an item 21 high gives (21 - 1) * 5 = 100.
    select->rect = NarrowRect(left, top + 1, right, top + 1 + (item.height - 1) * kDropDownLines);
  } else if (auto* input = element.Get<HtmlInput>(); input->IsToggle()) {
    input->rect = NarrowRect(PenX(), TextBottom() - kToggleSize, right, TextBottom());
  } else if (item.width > 0) {
    // An input of zero width is left at kNotPlaced, which PlaceControls skips.
    input->rect = NarrowRect(left, top + 1, right, TextBottom() - 1);
  }
}

}  // namespace zorvan
