#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zorvan/html/flow_state.h"
#include "zorvan/html/table.h"
#include "zorvan/html/typography.h"

namespace zorvan {

/// The small ways in which the walks differ over the same element.
struct Dialect {
  bool emphasisIsItalic = false;  ///< Otherwise it is bold.
  bool itemsClaimIndent = true;   ///< List items and addresses are as wide as their indent.
  int textFieldPadding = 14;
  int numberOutdent = 0;  ///< How far left of the pen the number of a list item begins.
};

/// An image or a form field, which flows like a word.
struct InlineItem {
  Coord width = 0;
  Coord height = 0;
  VerticalAlign align = VerticalAlign::Bottom;
};

/// The rules by which elements move the pen: fonts, indents, list labels, line breaking and the
/// sizes of items. Layout, the minimum width and the painter derive from it and say what becomes of
/// the lines and pieces.
class FlowWalker {
 public:
  FlowWalker(const FlowWalker&) = delete;
  FlowWalker& operator=(const FlowWalker&) = delete;
  virtual ~FlowWalker() = default;

 protected:
  static constexpr Coord kToggleSize = 17;

  enum class Break { Wrapped, Forced };

  FlowWalker(Typography& typography, const Dialect& dialect, const InheritedStyle& style);

  void Visit(const HtmlElement& element);

  /// The x that text and items should not pass.
  virtual Coord RightLimit() const = 0;
  virtual Coord TabLimit() const { return RightLimit(); }

  /// The current line is complete.
  virtual void EndLine() {}

  /// The pen has moved to the start of a line, whose height and room below are to be set.
  virtual void BeginLine(Break cause);

  /// The typeface has changed, and with it the least height of a line.
  virtual void FitLineToTypeface();

  /// Each happens at the pen, before it moves on.
  virtual void BeginRun(const Font&) {}
  virtual void ShowText(std::string_view, const Font&) {}
  virtual void ShowBullet() {}
  virtual void ShowRule() {}
  virtual void VisitAnchor(const HtmlElement&) {}

  /// Fills lines with a text whose white space has been folded.
  virtual void FlowText(std::string_view text, const Font& font);

  virtual void PlaceItem(const HtmlElement& element, const InlineItem& item) = 0;

  /// Called on a fresh line. Returns the height of the table's rows, without spacing or caption.
  virtual Coord PlaceTable(HtmlTable& table) = 0;

  /// Ends the line, whatever it holds, and starts the next right below it.
  void NewLine(Break cause);

  void GrowLineFor(const Font& font);
  void Advance(Coord width);
  void Reach(Coord x) { widest_ = std::max(widest_, x); }
  bool AtIndent() const { return state_.x == state_.indent; }

  /// The typeface in force, without the variations that only runs of text take.
  const Font& CurrentFont() const { return typography_.Get({.face = state_.m_currentFont.face}); }
  const Font& CaptionFont() const { return typography_.Get({.face = Typeface::Header5}); }
  Coord CaptionHeight(const HtmlTable& table) const;
  InheritedStyle StyleForCells() const {
    return {state_.m_currentFont.bold, state_.m_currentFont.italic, state_.leading};
  }

  Typography& typography_;
  FlowState state_;
  Coord widest_ = 0;

 private:
  // Blocks and styles, in flow_walker.cpp.
  void VisitLoneStartTag(ElementType type);
  void VisitLoneEndTag(ElementType type);
  void LeaveLine();
  void StartLine(Break cause);
  void LineBreak();
  void ParagraphBreak();
  void SwitchTypeface(Typeface face);
  void VisitLiteralBlock(const HtmlElement& tag);
  void VisitCenter(bool isStart);
  void VisitForm(bool isStart);
  void VisitHeader(const HtmlElement& tag);
  void VisitList(const HtmlElement& tag);
  void BeginListItem();
  void VisitAddress(bool isStart);
  void VisitBlockQuote(bool isStart);
  void SetIndent(Coord indent);
  void VisitBreak();
  void VisitRule();
  void VisitFont(const HtmlElement& tag);
  void VisitTable(HtmlTable& table);

  // Items, in flow_items.cpp.
  std::optional<InlineItem> MeasureItem(const HtmlElement& element) const;
  InlineItem MeasureInput(const HtmlInput& input) const;

  // Text, in flow_text.cpp.
  void VisitText(std::string_view text);
  void PlaceListLabel(const Font& font);
  void Put(std::string_view piece, const Font& font);
  void PutContent(std::string_view piece, const Font& font);
  void PutPlainText(std::string_view text, const Font& font);
  void PutPreformatted(std::string_view text, const Font& font);
  bool ObeyControlCharacter(char character, const Font& font);
  std::string_view FoldWhiteSpace(std::string_view text);

  Dialect dialect_;
  std::string folded_;
};

}  // namespace zorvan
