#include "zorvan/html/flow_walker.h"

#include "zorvan/html/attributes.h"

namespace zorvan {
namespace {

constexpr Coord kListIndent = 40;
constexpr Coord kDefinitionIndent = 40;
constexpr Coord kQuoteIndent = 30;
constexpr Coord kRoomBelowTable = 10;

/// Every size is a font to load, so a page must not be able to ask for thousands.
constexpr int kLargestSizeDelta = 255;

Typeface FixedIf(bool isFixed) { return isFixed ? Typeface::Fixed : Typeface::Normal; }

}  // namespace

FlowWalker::FlowWalker(Typography& typography, const Dialect& dialect, const InheritedStyle& style)
    : typography_(typography), dialect_(dialect) {
  state_.m_currentFont.bold = style.bold;
  state_.m_currentFont.italic = style.italic;
  state_.leading = style.leading;
  state_.m_lineHeight = CurrentFont().Height() + state_.leading;
}

void FlowWalker::Visit(const HtmlElement& element) {
  using enum ElementType;
  const bool isStart = element.isStart;
  switch (element.type) {
    case Text: return VisitText(element.text);
    case Anchor: return VisitAnchor(element);
    case Table: return VisitTable(*element.Get<HtmlTable>());
    case Font: return VisitFont(element);
    case Rule: return VisitRule();
    case Address: return VisitAddress(isStart);
    case BlockQuote: return VisitBlockQuote(isStart);
    case H1:
    case H2:
    case H3:
    case H4:
    case H5:
    case H6: return VisitHeader(element);
    case UnorderedList:
    case OrderedList:
    case Menu:
    case Dir: return VisitList(element);
    case Teletype:
    case Code:
    case Sample:
    case Keyboard: return SwitchTypeface(FixedIf(isStart));
    case Image:
    case Input:
    case Select:
    case TextArea:
      if (const auto item = MeasureItem(element)) PlaceItem(element, *item);
      return;
    case Title: state_.inTitle = isStart; return;
    case Bold:
    case Strong: state_.m_currentFont.bold = isStart; return;
    case Italic:
    case Variable: state_.m_currentFont.italic = isStart; return;
    case Emphasis:
      (dialect_.emphasisIsItalic ? state_.m_currentFont.italic : state_.m_currentFont.bold) =
          isStart;
      return;
    case Pre:
    case PlainText: return VisitLiteralBlock(element);
    case Center: return VisitCenter(isStart);
    case Form: return VisitForm(isStart);
    default: return isStart ? VisitLoneStartTag(element.type) : VisitLoneEndTag(element.type);
  }
}

void FlowWalker::VisitLoneStartTag(ElementType type) {
  switch (type) {
    case ElementType::Paragraph: return ParagraphBreak();
    case ElementType::Break: return VisitBreak();
    case ElementType::ListItem: return BeginListItem();
    case ElementType::DefinitionTerm: return SetIndent(0);
    case ElementType::Definition: return SetIndent(kDefinitionIndent);
    default: return;
  }
}

void FlowWalker::VisitLoneEndTag(ElementType type) {
  if (type == ElementType::DefinitionList) SetIndent(0);
}

void FlowWalker::BeginLine(Break) {
  state_.belowText = 0;
  state_.m_lineHeight = CurrentFont().Height() + state_.leading;
}

void FlowWalker::FitLineToTypeface() {
  if (state_.line != LineState::HasContent) state_.m_lineHeight = 0;
  GrowLineFor(CurrentFont());
}

void FlowWalker::NewLine(Break cause) {
  LeaveLine();
  StartLine(cause);
}

void FlowWalker::Advance(Coord width) {
  state_.x += width;
  Reach(state_.x);
}

Coord FlowWalker::CaptionHeight(const HtmlTable& table) const {
  return table.caption ? CaptionFont().Height() + kCellSpacing : 0;
}

void FlowWalker::LeaveLine() {
  EndLine();
  state_.lineTop += state_.m_lineHeight;
  state_.line = LineState::Fresh;
}

void FlowWalker::StartLine(Break cause) {
  if (cause == Break::Forced) ++state_.block;
  state_.x = state_.indent;
  BeginLine(cause);
}

void FlowWalker::LineBreak() {
  if (state_.line == LineState::HasContent) LeaveLine();
  StartLine(Break::Forced);
}

void FlowWalker::ParagraphBreak() {
  if (state_.line != LineState::AfterGap) {
    state_.line == LineState::HasContent ? LeaveLine() : EndLine();
    state_.lineTop += typography_.ParagraphGap();
    state_.line = LineState::AfterGap;
  }
  StartLine(Break::Forced);
}

void FlowWalker::VisitBreak() {
  if (state_.line == LineState::HasContent) return NewLine(Break::Forced);
  state_.line = LineState::Fresh;  // unlike paragraphs, each further break adds a gap
  ParagraphBreak();
}

void FlowWalker::VisitRule() {
  if (state_.line == LineState::HasContent) LeaveLine();
  ShowRule();
  state_.lineTop += typography_.ParagraphGap();
  state_.line = LineState::Fresh;
  StartLine(Break::Forced);
}

void FlowWalker::VisitTable(HtmlTable& table) {
  LineBreak();
  const Coord rows = PlaceTable(table);
  state_.lineTop += CaptionHeight(table) + rows + table.VerticalSpacing() + kRoomBelowTable;
  state_.line = LineState::Fresh;
  StartLine(Break::Forced);
}

void FlowWalker::SwitchTypeface(Typeface face) {
  state_.m_currentFont.face = face;
  FitLineToTypeface();
}

void FlowWalker::GrowLineFor(const Font& font) {
  state_.m_lineHeight = std::max(state_.m_lineHeight, font.Height() + state_.leading);
}

void FlowWalker::VisitHeader(const HtmlElement& tag) {
  if (!tag.isStart) {
    LineBreak();
    return SwitchTypeface(Typeface::Normal);
  }
  const int level = static_cast<int>(tag.type) - static_cast<int>(ElementType::H1);
  ParagraphBreak();
  SwitchTypeface(static_cast<Typeface>(static_cast<int>(Typeface::Header1) + level));
}

void FlowWalker::VisitLiteralBlock(const HtmlElement& tag) {
  const bool isPre = tag.type == ElementType::Pre;
  (isPre ? state_.inPre : state_.inPlainText) = tag.isStart;
  if (isPre) LineBreak();
  SwitchTypeface(FixedIf(tag.isStart));
}

void FlowWalker::VisitCenter(bool isStart) {
  state_.m_centerDepth = std::max(state_.m_centerDepth + (isStart ? 1 : -1), 0);
  LineBreak();
}

void FlowWalker::VisitForm(bool isStart) {
  LineBreak();
  state_.leading = isStart ? kFormLeading : kPlainLeading;
  SwitchTypeface(Typeface::Normal);
}

void FlowWalker::VisitFont(const HtmlElement& tag) {
  const int delta = std::clamp(ReadNumber(tag.text), -kLargestSizeDelta, kLargestSizeDelta);
  state_.m_currentFont.sizeDelta = static_cast<int16_t>(delta);
  state_.afterFont = true;
  if (delta > 0) {
    GrowLineFor(typography_.Get(
        {.face = state_.m_currentFont.face, .sizeDelta = state_.m_currentFont.sizeDelta}));
  }
}

void FlowWalker::VisitList(const HtmlElement& tag) {
  ListState& list = state_.list;
  list.labelDone = false;
  if (tag.isStart) {
    state_.indent += kListIndent;
    ++list.depth;
    list.Counter() = 0;
    list.kind = tag.type == ElementType::OrderedList ? ListKind::Numbers : ListKind::Bullets;
    return;
  }
  state_.indent = std::max<Coord>(state_.indent - kListIndent, 0);
  LineBreak();
  if (list.depth == 0) {
    list.kind = ListKind::None;
    list.lastLabelledDepth = list.lastLabelledCounter = 0;
  }
  list.depth = std::max(list.depth - 1, -1);
  list.ended = true;
}

void FlowWalker::BeginListItem() {
  ListState& list = state_.list;
  list.ended = list.labelDone = false;
  list.depth = std::max(list.depth, 0);
  ++list.Counter();
  LineBreak();
  if (dialect_.itemsClaimIndent) Reach(state_.indent);
}

void FlowWalker::VisitAddress(bool isStart) {
  state_.m_currentFont.italic = isStart;
  LineBreak();
  if (isStart && dialect_.itemsClaimIndent) Reach(state_.indent);
}

void FlowWalker::VisitBlockQuote(bool isStart) {
  state_.indent = std::max<Coord>(state_.indent + (isStart ? kQuoteIndent : -kQuoteIndent), 0);
  ParagraphBreak();
  if (isStart) Reach(state_.indent);
}

void FlowWalker::SetIndent(Coord indent) {
  state_.indent = indent;
  LineBreak();
  Reach(indent);
}

}  // namespace zorvan
