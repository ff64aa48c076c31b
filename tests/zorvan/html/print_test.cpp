/*
 * Prints pages on recorded sheets and checks which text and which part of an image ends up on
 * which sheet. Print sets the view up for paper, lays the page out on a measuring context, splits
 * it with Paginate and gives each sheet a recording of its own. The order matters, as pagination
 * works on the positions that layout leaves in the page.
 */
#include <gmock/gmock.h>

#include "tests/zorvan/html/shown_page.h"

namespace zorvan {
namespace {

using support::RecordingDC;

constexpr gdi::Rect kPaper{100, 150, 900, 750};

/// One recording for each sheet, from a printer of twice the screen's resolution.
std::vector<RecordingDC> Print(std::string_view html) {
  constexpr gdi::DeviceCaps kPrinter{.dpiX = 192, .dpiY = 192};
  ShownPage shown(html);
  shown.view.m_printing = true;
  shown.view.m_drawArea = kPaper;
  const RecordingDC measuring(kPrinter);
  shown.Layout(measuring.get());
  std::vector<RecordingDC> sheets;
  for (const PrintedPage& sheet : Paginate(measuring.get(), shown.page, shown.view)) {
    // The reference from emplace_back is used at once, since the next sheet may move the
    // recordings.
    PrintPage(sheets.emplace_back(kPrinter).get(), shown.page, shown.view, sheet);
  }
  EXPECT_TRUE(measuring.Operations().empty());
  return sheets;
}

TEST(Printing, EveryLineIsOnOneSheetAndNoSheetIsBlank) {
  std::string html;
  std::vector<std::string> expected;
  // The text is made before the list grows, so numbering starts at 0 and each number occurs once.
  const auto numbered = [&] { return expected.emplace_back(std::to_string(expected.size())); };
  for (int i = 0; i < 300; ++i) html += numbered() + "<br>";
  html += Repeat("<br>", 200) + "<table border>";
  for (int i = 0; i < 100; ++i) html += "<tr><td>" + numbered();
  // The cells of this row have lines of different heights, so no sheet boundary suits both without
  // care.
  html += "<tr><td>";
  for (int i = 0; i < 60; ++i) html += numbered() + "<br>";
  html += "<td>";
  for (int i = 0; i < 30; ++i) html += "<h1>" + numbered() + "</h1>";
  html += "</table>" + Repeat("<br>", 200);

  std::vector<std::string> printed;
  for (const RecordingDC& sheet : Print(html)) {
    int top = INT32_MAX;
    for (const gdi::DrawString& text : sheet.All<gdi::DrawString>()) {
      top = std::min(top, text.position.y);
      // A negative lfHeight is a height in pixels; subtracting it gives the bottom of the text.
      EXPECT_LT(text.position.y - text.font.lfHeight, kPaper.bottom - 42);
    }
    EXPECT_EQ(top, kPaper.top + (printed.empty() ? 12 : 15));
    for (const gdi::DrawString& text : sheet.All<gdi::DrawString>()) printed.push_back(text.text);
    for (const auto& lines : sheet.All<gdi::DrawLines>()) EXPECT_EQ(lines.stroke.color, gdi::kGray);
  }
  // Cells side by side may print in another order than they were written, but no number may be
  // missing or doubled.
  EXPECT_THAT(printed, testing::UnorderedElementsAreArray(expected));
}

TEST(Printing, AnImageTallerThanASheetIsScaledAndContinued) {
  const auto sheets = Print("<body bgcolor=#000000>before<br><img src=50x600>beside<br>after");
  ASSERT_EQ(sheets.size(), 4U);
  // The text is the sole operation: the black background is not printed.
  EXPECT_EQ(sheets[0].Operations().size(), 1U);
  int shown = 0;
  for (size_t i = 1; i < sheets.size(); ++i) {
    const gdi::Rect image = sheets[i].All<gdi::DrawPixels>().at(0).area;
    const gdi::Rect part =
        sheets[i].All<gdi::SetClip>().at(0).regions.at(0).Bounds().Intersected(image);
    EXPECT_EQ(image.Extent(), (gdi::Size{100, 1200}));
    // The whole image is drawn on each of its sheets, shifted up and clipped, so the visible part
    // must begin exactly where the previous sheet stopped.
    EXPECT_EQ(part.top - image.top, shown);
    EXPECT_EQ(part.top, kPaper.top + 15);
    shown += part.Height();
  }
  EXPECT_EQ(shown, 1200);
  EXPECT_LT(sheets[3].Text("beside").position.y, sheets[3].Text("after").position.y);
}

TEST(Printing, EmptinessTakesNoSheetsBeyondTheFirst) {
  EXPECT_EQ(Print("<p>").size(), 1U);
  const auto sheets = Print(Repeat("<br>", 200) + "late");
  ASSERT_EQ(sheets.size(), 1U);
  // The blank stretch before the text is skipped, not printed.
  EXPECT_EQ(sheets[0].Text("late").position.y, kPaper.top + 15);
}

}  // namespace
}  // namespace zorvan
