/*
 * Checks HTML tables in three stages. Parser tests read the table straight after the page is
 * constructed, layout tests first call Layout() to get column widths and row heights, and painting
 * tests call Paint() and look at the recorded texts and lines. The expected numbers follow from
 * the fixed character sizes of the recording device: a cell is 5 larger than its content each way,
 * and gaps of 5 lie around the cells.
 */
#include <gmock/gmock.h>

#include "tests/zorvan/html/shown_page.h"

namespace zorvan {
namespace {

using gdi::Point;
using testing::ElementsAre;
using Numbers = std::vector<int>;

/// Row, column and spans of each cell.
std::vector<Numbers> Grid(std::string_view html) {
  std::vector<Numbers> cells;
  // The page is declared in the loop header so that it outlives the loop over its cells. Only the
  // first table counts, which is the outer one when tables are nested.
  for (const ShownPage shown(html); const HtmlTableCell& cell : shown.page.m_tables.at(0).cells) {
    cells.push_back({cell.row, cell.column, cell.rowSpan, cell.colSpan});
  }
  return cells;
}

TEST(TableParser, CellsTakeTheNextFreeSlot) {
  // `a` covers columns 0 and 1 of both rows, so `c` in row 1 moves on to column 2.
  const std::vector<Numbers> spanned{{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}};
  EXPECT_EQ(Grid("<table><tr><td rowspan=2 colspan=2>a<td>b<tr><td>c</table>"), spanned);
  // A rowspan of 9 is cut to the two rows there are, and cells before any row tag start row 0.
  EXPECT_EQ(Grid("<TABLE><TH COLSPAN=\"2\" rowspan=9>a<td>b<TR><td>c</TABLE>"), spanned);
  // The empty first cell takes up column 0 but is not stored. The nested table's cells do not
  // count here, and spans without a value are 1.
  EXPECT_THAT(Grid("<table><td><td><table><tr><td>a<td>b</table><td rowspan colspan>c</table>"),
              ElementsAre(Numbers{0, 1, 1, 1}, Numbers{0, 2, 1, 1}));
}

TEST(TableParser, ReadsAttributesUntilOneIsUnusable) {
  using enum HorizontalAlign;
  // A percentage is stored as a negative width, and 99999 is capped at 32767. In the last case
  // `middle` is unusable, so the border after it is never read.
  const std::pair<const char*, std::tuple<bool, HorizontalAlign, int>> cases[] = {
      {"<table border width=50%>", {true, Left, -50}},
      {"<table BORDER=0 width=\"300\" align=\"Right\">", {false, Right, 300}},
      {"<table border = \"2\" width=99999>", {true, Left, 32767}},
      {"<table align=middle border>", {false, Left, 0}},
  };
  for (const auto& [html, expected] : cases) {
    const ShownPage shown(html);
    const HtmlTable& table = shown.page.m_tables.at(0);
    EXPECT_EQ(std::tie(table.border, table.align, table.widthSpec), expected) << html;
  }

  const ShownPage shown(
      "<table>lost<caption align=left>A <b>c</caption><tr align=right valign=bottom>"
      "<td>a\r\nb\tc<th valign=center align=center>d</table>");
  const HtmlTable& table = shown.page.m_tables.at(0);
  // Tags inside a caption stay as plain text.
  EXPECT_EQ(table.caption, "A <b>c");
  EXPECT_EQ(table.captionAlign, Left);
  // In a cell the line break vanishes, while the tab becomes a space.
  EXPECT_EQ(table.cells.at(0).elements.at(0).text, "ab c");
  EXPECT_EQ(std::tie(table.cells[0].hAlign, table.cells[0].vAlign, table.cells[0].isHeader),
            std::tuple(Right, VerticalAlign::Bottom, false));
  // The cell's own alignment overrides that of its row.
  EXPECT_EQ(std::tie(table.cells[1].hAlign, table.cells[1].vAlign, table.cells[1].isHeader),
            std::tuple(Center, VerticalAlign::Middle, true));
}

TEST(TableParser, AnUnclosedTableEndsThePageButAnUnclosedCaptionDoesNot) {
  const ShownPage unclosed("a<table><tr><td>b<p>c");
  EXPECT_EQ(unclosed.page.m_elements.size(), 2U);
  // Without its end tag the table reports no rows, although a cell was opened.
  EXPECT_EQ(unclosed.page.m_tables.at(0).rowCount, 0);
  const ShownPage captioned("<table><caption>Title<tr><td>a</table>b</caption>");
  // The row tag ends the caption, so the stray end tag later on does no harm.
  EXPECT_EQ(captioned.page.m_tables.at(0).caption, "Title");
  EXPECT_EQ(captioned.page.m_tables[0].cells.size(), 1U);
}

TEST(TableLayout, ColumnsLieBetweenTheirMinimumAndNaturalWidths) {
  // Naturally 145 and 55 wide; at least 55 and 35.
  const std::string cells = "><td>aaaa aaaa aaaa<td>bb bb</table>";
  // Natural widths are 14 and 5 characters of 10, plus 5. The minimums are 5 x 10 + 5 and 3 x 10 +
  // 5. A window loses 24 to margins and 15 to gaps, so 239 just holds 200 and 129 just holds 90.
  // Width 145 lies halfway between 90 and 200, so each column gets half its range: 55 + 45 and 35
  // + 10. At 600 the spare 400 is split evenly. Row heights are one, two or three lines of 23,
  // plus 5.
  const struct {
    const char* attributes;
    int window;
    Numbers columns;
    int contentWidth;
    int rowHeight;
  } cases[] = {
      {"", 239, {145, 55}, 200, 28},
      {"", 200, {105, 35}, 140, 51},
      {"", 129, {55, 35}, 90, 74},
      {"width=100%", 650, {345, 255}, 600, 28},
      {"width=145", 624, {100, 45}, 145, 51},
      {"width=90", 624, {55, 35}, 90, 74},
  };
  for (const auto& [attributes, window, columns, contentWidth, rowHeight] : cases) {
    ShownPage shown(std::string("<table ") + attributes + cells, {window, 400});
    EXPECT_EQ(shown.Layout(), (gdi::Size{contentWidth + 15, rowHeight + 20}))
        << attributes << window;
    EXPECT_EQ(shown.page.m_tables[0].colWidths, columns) << attributes << window;
  }
}

TEST(TableLayout, SpanningCellsShareTheirSize) {
  ShownPage shown(
      "<table><tr><td colspan=2>aaaaaaaa<td rowspan=2><img src=10x97><tr><td>b</table>");
  shown.Layout();
  // The spanning text needs 80 + 5, which is two columns of 40 and the gap of 5 between them.
  EXPECT_THAT(shown.page.m_tables[0].colWidths, ElementsAre(40, 40, 15));
  // The image needs 97 + 3 + 5 = 105, which is two rows of 50 and the gap between them.
  EXPECT_THAT(shown.page.m_tables[0].rowHeights, ElementsAre(50, 50));
}

TEST(TableLayout, ANestedTableKeepsTheChosenPassAndTheStyleOfItsCell) {
  ShownPage shown("<table><th><table><td>aa aa</table>b<td><b>c<td>d</table>e");
  shown.Paint();
  // Five bold characters of 11, plus 5: the nested table has its natural width and inherits bold
  // from the header cell.
  EXPECT_THAT(shown.page.m_tables[1].colWidths, ElementsAre(60));
  EXPECT_EQ(shown.dc.Text("aa aa").font.lfWeight, gdi::kBoldWeight);
  EXPECT_EQ(shown.dc.Text("b").font.lfWeight, gdi::kBoldWeight);
  // The bold left open in the cell before must not leak into this one.
  EXPECT_EQ(shown.dc.Text("d").font.lfWeight, gdi::kNormalWeight);
  EXPECT_EQ(shown.dc.Text("e").font.lfWeight, gdi::kNormalWeight);
  EXPECT_TRUE(ShownPage("<i><table><td>a</table>").Paint().dc.Text("a").font.lfItalic);
}

TEST(TablePainting, FramesCaptionAndAlignedCells) {
  ShownPage shown(
      "<table border><caption>C</caption><tr><td><img src=95x72>"
      "<td valign=bottom>b<td valign=middle>m<tr><td align=right>r<tr><td align=center>c<br>ccc"
      "</table>after");
  shown.Paint();
  // 130 is the sum of the column widths, 100 + 15 + 15.
  EXPECT_EQ(shown.At("C"), (Point{12 + (130 - 20) / 2, 12}));
  // The first row starts at 62 and is 72 + 3 + 5 = 80 high. A bottom-aligned line ends 2 above the
  // row's end.
  EXPECT_EQ(shown.At("b"), (Point{124, 62 + 80 - 23 - 2}));
  EXPECT_EQ(shown.At("m"), (Point{144, 62 + (80 - 23) / 2}));
  EXPECT_EQ(shown.At("r"), (Point{17 + 100 - 10, 149}));
  EXPECT_EQ(shown.At("c").x, shown.At("ccc").x + 10);
  // That is 246, 10 below the frame's bottom edge at 236. The rows are 80, 28 and 51 high, 159
  // together.
  EXPECT_EQ(shown.At("after").y, 57 + 159 + 3 * 5 + 15);

  const auto lines = shown.dc.All<gdi::DrawLines>();
  // Two strokes each for the table's frame and its five cells.
  ASSERT_EQ(lines.size(), 2U * 6);
  EXPECT_THAT(lines[0].points, ElementsAre(Point{162, 57}, Point{162, 236}, Point{12, 236}));
  EXPECT_EQ(lines[0].stroke.color, gdi::kGray);
  EXPECT_EQ(lines[1].stroke.color, gdi::kWhite);
  // The cell spans 17 to 117 and 62 to 142, and its edge runs one unit outside. Its gray is at the
  // top left, where the table's frame has it at the bottom right.
  EXPECT_THAT(lines[2].points, ElementsAre(Point{118, 61}, Point{16, 61}, Point{16, 143}));
  EXPECT_EQ(lines[2].stroke.color, gdi::kGray);
}

TEST(TablePainting, TablesAlignWithinTheMargins) {
  const auto rightEdge = [](const std::string& start) {
    ShownPage shown(start + " border><td>a</table>");
    return shown.Paint().dc.All<gdi::DrawLines>().at(0).points[0].x;
  };
  EXPECT_EQ(rightEdge("<table align=right"), 624 - 12);
  // The table is 15 + 2 x 5 = 25 wide, so centered in 624 its right edge is at (624 + 25) / 2.
  EXPECT_EQ(rightEdge("<table align=center"), (624 + 25) / 2);
  EXPECT_EQ(rightEdge("<center><table"), (624 + 25) / 2);
}

TEST(TablePainting, NestedTablesAndRulesStayInsideTheirCell) {
  // Page margin, gap and cell padding.
  constexpr int kContentLeft = 12 + 5 + 2;
  for (const std::string content :
       {"<table border align=right><td>a</table>", "<center><table border><td>a</table>", "<hr>"}) {
    ShownPage shown("<table><td>" + content + "</table>");
    // The outer table has no border, so the first stroke belongs to the content of its cell.
    const gdi::DrawLines shadedEdge = shown.Paint().dc.All<gdi::DrawLines>().at(0);
    EXPECT_EQ(gdi::Region(shadedEdge.points).Bounds().left, kContentLeft) << content;
  }
}

}  // namespace
}  // namespace zorvan
