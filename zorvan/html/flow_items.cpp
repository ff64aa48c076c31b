// The room that images and form fields take.
#include "zorvan/html/dib.h"
#include "zorvan/html/flow_walker.h"
#include "zorvan/html/form.h"

namespace zorvan {
namespace {

constexpr Coord kButtonPadding = 24;
constexpr Coord kSelectPadding = 25;
constexpr Coord kNarrowestSelect = 200;

}  // namespace

std::optional<InlineItem> FlowWalker::MeasureItem(const HtmlElement& element) const {
  if (const auto* image = element.Get<HtmlImage>()) {
    if (!image->bitmap) return InlineItem{CurrentFont().Width(image->alt), CurrentFont().Height()};
    return InlineItem{typography_.ScaleX(image->bitmap->GetWidth()),
                      typography_.ScaleY(image->bitmap->GetHeight()), image->align};
  }
  if (const auto* input = element.Get<HtmlInput>()) return MeasureInput(*input);
  if (const auto* area = element.Get<HtmlTextArea>(); area && area->HasControl()) {
    const Font& font = typography_.Get({.face = Typeface::Fixed});
    return InlineItem{Coord{area->cols} * font.metrics->text.maxCharWidth,
                      (area->rows + 1) * font.Height() + state_.leading};
  }
  if (const auto* select = element.Get<HtmlSelect>(); select && select->HasControl()) {
    const Font& font = typography_.Get({});
    Coord width = kNarrowestSelect;
    for (const HtmlOption& option : select->options) {
      width = std::max(width, font.Width(option.text) + kSelectPadding);
    }
    return InlineItem{width, font.Height() + state_.leading};
  }
  return std::nullopt;
}

InlineItem FlowWalker::MeasureInput(const HtmlInput& input) const {
  const Font& font = typography_.Get({});
  const Coord height = font.Height() + state_.leading;
  if (input.IsTextField()) {
    const gdi::TextMetrics& text = font.metrics->text;
    const Coord characters = Coord{text.maxCharWidth + text.averageCharWidth} * input.size / 2;
    return {characters + dialect_.textFieldPadding, height};
  }
  if (input.IsPushButton()) {
    return {font.Width(input.value.empty() ? "Submit" : input.value) + kButtonPadding, height};
  }
  if (input.IsToggle()) {
    return {kToggleSize, std::max(kToggleSize, state_.m_lineHeight - state_.leading)};
  }
  return {};
}

}  // namespace zorvan
