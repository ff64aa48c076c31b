#include "zorvan/html/flow_layout.h"

#include "zorvan/html/flow_walker.h"
#include "zorvan/html/layout.h"

namespace zorvan {
namespace {

class LineRecorder final : public FlowWalker {
 public:
  LineRecorder(Layout& layout, const Layout::Area& area, PositionTable* lines)
      : FlowWalker(layout.typography(), {}, area.style),
        layout_(layout),
        area_(area),
        lines_(lines) {}

  gdi::Size Walk(const ElementList& elements) {
    if (lines_) lines_->Clear();
    for (const HtmlElement& element : elements) Visit(element);
    if (state_.line == LineState::HasContent) NewLine(Break::Wrapped);
    return {Narrow(widest_), Narrow(state_.lineTop)};
  }

 private:
  Coord RightLimit() const override { return area_.width - area_.rightMargin; }
  Coord TabLimit() const override { return area_.width; }

  void EndLine() override {
    if (!lines_) return;
    lines_->AppendLine({Narrow(state_.x), Narrow(state_.m_lineHeight), Narrow(state_.belowText),
                        Narrow(state_.lineTop), state_.block});
  }

  void PlaceItem(const HtmlElement&, const InlineItem& item) override {
    const auto fits = [&] { return state_.x + item.width <= RightLimit(); };
    if (!AtIndent() && !fits()) NewLine(Break::Wrapped);
    if (!fits()) return PlaceOnOwnLine(item);
    if (AtIndent()) BeginLine(Break::Wrapped);
    if (AtIndent() || item.width > 0) state_.line = LineState::HasContent;
    MakeRoomFor(item);
    Advance(item.width);
  }

  void PlaceOnOwnLine(const InlineItem& item) {
    state_.m_lineHeight = std::max(item.height, CurrentFont().Height()) + state_.leading;
    state_.belowText = 0;
    Advance(item.width);
    NewLine(Break::Wrapped);
  }

  void MakeRoomFor(const InlineItem& item) {
    const Coord text = CurrentFont().Height();
    const Coord leading = state_.leading;
    Coord& line = state_.m_lineHeight;
    Coord& below = state_.belowText;
    switch (item.align) {
      case VerticalAlign::Bottom:
        line = std::max(item.height, line - leading - below) + below + leading;
        break;
      case VerticalAlign::Top:
        line += std::max(item.height, text + below) + leading - text - below;
        below = std::max(below, item.height - text);
        break;
      case VerticalAlign::Middle: {
        const Coord underMiddle = std::max(item.height / 2, text / 2 + below);
        const Coord overMiddle = std::max(item.height / 2, line - leading - text / 2 - below);
        line = overMiddle + underMiddle + leading;
        below = std::max(below, (item.height - text) / 2);
        break;
      }
    }
  }

  Coord PlaceTable(HtmlTable& table) override {
    const gdi::Size content = lines_ ? layout_.LayoutTable(table, area_.width, StyleForCells())
                                     : layout_.MeasureTable(table, area_.width, StyleForCells());
    Reach(state_.x + content.width + table.HorizontalSpacing());
    return content.height;
  }

  Layout& layout_;
  Layout::Area area_;
  PositionTable* lines_;
};

/// Finds the widest thing that cannot be broken. Words and items leave the pen where it is.
class MinimumFinder final : public FlowWalker {
 public:
  MinimumFinder(Layout& layout, const InheritedStyle& style)
      : FlowWalker(layout.typography(), {.itemsClaimIndent = false, .textFieldPadding = 18}, style),
        layout_(layout) {}

  Coord Walk(const ElementList& elements) {
    for (const HtmlElement& element : elements) Visit(element);
    return widest_;
  }

 private:
  Coord RightLimit() const override { return INT32_MAX; }

  void FlowText(std::string_view text, const Font& font) override {
    Coord word = 0;
    for (const char character : text) {
      word += font.metrics->Width(character);
      Reach(word);
      if (character == ' ') word = 0;
    }
    state_.afterFont = false;
  }

  void PlaceItem(const HtmlElement&, const InlineItem& item) override { Reach(item.width); }

  Coord PlaceTable(HtmlTable& table) override {
    const gdi::Size content = layout_.MeasureTable(table, 0, StyleForCells());
    Reach(state_.x + content.width + table.HorizontalSpacing());
    return content.height;
  }

  Layout& layout_;
};

}  // namespace

gdi::Size Layout::LayoutFlow(const ElementList& elements, const Area& area, PositionTable* lines) {
  return LineRecorder(*this, area, lines).Walk(elements);
}

Coord Layout::MinContentWidth(const ElementList& elements, const InheritedStyle& style) {
  return MinimumFinder(*this, style).Walk(elements);
}

gdi::Size LayoutFlow(HDC dc, const ElementList& elements, int32_t width, PositionTable* lines,
                     const PageView& view) {
  const Layout::Area page{.width = width, .rightMargin = 2 * kPageMargin};
  return Layout(dc, view).LayoutFlow(elements, page, lines);
}

int32_t MinContentWidth(HDC dc, const ElementList& elements, const PageView& view) {
  return Narrow(Layout(dc, view).MinContentWidth(elements, {}));
}

}  // namespace zorvan
