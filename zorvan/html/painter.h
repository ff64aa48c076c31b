#pragma once

#include "zorvan/html/flow_walker.h"
#include "zorvan/html/page.h"
#include "zorvan/html/surface.h"

namespace zorvan {

/// Walks one list, the page's or a cell's, and draws it. It takes the height of each line from the
/// table that layout made, so a line is drawn in its final place before its end has been seen.
class Painter final : public FlowWalker {
 public:
  /// A full paint visits everything and records where it lies; so does the first of a page.
  static void PaintPage(Surface& surface, HtmlPage& page, const PageView& view, bool full);

 private:
  /// What all the lists of one paint share.
  struct Job {
    Surface& surface;
    HtmlPage& page;
    Typography& typography;
    bool full;
  };

  /// Where a list is painted, in page coordinates.
  struct Area {
    Coord left = 0;  ///< Lines and tables are centred between these two.
    Coord right = 0;
    Coord originX = 0;  ///< The corner that layout measured from.
    Coord originY = 0;
    Coord rightLimit = 0;
    Coord ruleEnd = 0;
    bool centered = false;
    InheritedStyle style;
  };

  Painter(const Job& job, const Area& area, const PositionTable& lines);

  // The walk, lines, text and anchors, in painter.cpp.
  void PaintAll(const ElementList& elements);
  void PaintNearBand(const ElementList& elements);
  Coord Paint(const ElementList& elements);  ///< Returns the bottom of its ink.
  Coord RightLimit() const override { return area_.rightLimit - paint_.lineOrigin; }
  void BeginLine(Break cause) override;
  void FitLineToTypeface() override { GrowLineFor(CurrentFont()); }
  void BeginRun(const Font& font) override;
  void ShowText(std::string_view text, const Font& font) override;
  void ShowBullet() override;
  void ShowRule() override;
  void VisitAnchor(const HtmlElement& tag) override;
  void SettleAnchor();
  void DrawText(Coord x, Coord y, std::string_view text, const Font& font);

  // Images and form fields, in paint_items.cpp.
  void PlaceItem(const HtmlElement& element, const InlineItem& item) override;
  void PlaceImage(HtmlImage& image, const InlineItem& item);
  void DrawImage(DibImage& bitmap, gdi::Point corner) const;
  void PlaceField(const HtmlElement& element, const InlineItem& item) const;

  // Tables, in paint_table.cpp.
  Coord PlaceTable(HtmlTable& table) override;
  void DrawTable(HtmlTable& table, Coord x, Coord y);
  void DrawCaption(const HtmlTable& table, Coord x, Coord y);
  void DrawTableCell(HtmlTableCell& cell, const gdi::Rect& frame);

  /// Draws an item that begins at `top`, if it shows.
  template <typename Drawing>
  void DrawItem(Coord top, Coord height, Drawing drawing) {
    const Span line{PenY(), PenY() + state_.m_lineHeight};
    paint_.inkBottom = std::max({paint_.inkBottom, line.bottom, top + height});
    job_.surface.DrawItem(line, {top, top + height}, drawing);
  }

  /// Left of the area lies the neighbouring cell, or what no scrolling brings into view.
  Coord KeptInArea(Coord x) const { return std::max(x, area_.left); }

  Coord PenX() const { return paint_.lineOrigin + state_.x; }
  Coord PenY() const { return area_.originY + state_.lineTop; }

  /// Where the text of the line ends, with and without the leading below it.
  Coord LeadingBottom() const { return PenY() + state_.m_lineHeight - state_.belowText; }
  Coord TextBottom() const { return LeadingBottom() - state_.leading; }

  /// The open anchor, when its rectangle is to be recorded.
  HtmlAnchor* RecordedAnchor() const { return job_.full ? paint_.anchor : nullptr; }

  HDC dc() const { return job_.surface.dc(); }

  Job job_;
  Area area_;
  const PositionTable& lines_;
  PaintState paint_;
};

}  // namespace zorvan
