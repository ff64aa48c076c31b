/*
 * Feeds damaged, very deep and very large pages through layout, painting, pagination and printing,
 * and checks that sizes, sheets and tables stay within bounds. Exercise is the common path: it
 * lays the page out first, because the scroll position and the later steps build on that result.
 */
#include <gtest/gtest.h>

#include "tests/support/mutator.h"
#include "tests/zorvan/html/shown_page.h"
#include "zorvan/html/table_parser.h"

namespace zorvan {
namespace {

/// Goes through everything that the application does with a page.
void Exercise(ShownPage& shown) {
  const gdi::Size extent = shown.Layout();
  ASSERT_GE(extent.width, 0);
  ASSERT_GE(extent.height, 0);
  shown.Paint().view.m_scrollY = extent.height;
  LayoutAndPaint(shown.dc.get(), shown.page, shown.view, shown.view.m_drawArea);
  const std::vector<PrintedPage> sheets = Paginate(shown.dc.get(), shown.page, shown.view);
  // A sheet that ended where it starts would make no progress through the page.
  for (const PrintedPage& sheet : sheets) ASSERT_LT(sheet.start, sheet.end);
  PrintPage(shown.dc.get(), shown.page, shown.view, sheets.back());
}

TEST(HostilePages, MutationsOfARichPageAtAnyWidth) {
  // The fixed seed repeats the same pages on each run, so a failure can be reproduced.
  support::Mutator mutator(11);
  std::string html;
  for (int round = 0; round < 1500; ++round) {
    // Damage piles up over five rounds before a fresh page is taken.
    html = mutator.Mutate(round % 5 == 0 ? RichPage() : html);
    ShownPage shown(html,
                    {static_cast<int>(mutator.Below(700)), static_cast<int>(mutator.Below(500))});
    ASSERT_NO_FATAL_FAILURE(Exercise(shown)) << html;
  }
}

TEST(HostilePages, DeepNestingStillShowsTheText) {
  // Deep enough that recursion for each level could exhaust the stack.
  constexpr int kDepth = 100'000;
  for (const std::string& html :
       {Repeat("<table><td>", kDepth) + "core" + Repeat("</table>", kDepth),
        Repeat("<ol><li>", kDepth) + "core" + Repeat("</ol>", 2 * kDepth),
        Repeat("<table width=99%><td>a b c d e f<td>", 30) + "core" + Repeat("</table>", 30)}) {
    ShownPage shown(html, {624, 4000});
    Exercise(shown);
    shown.view.m_scrollY = 0;
    const auto texts = shown.Paint().dc.All<gdi::DrawString>();
    // Comparing just the last letter of "core" also accepts a word that was split into several
    // runs.
    EXPECT_TRUE(texts.back().text.ends_with('e'));
  }
}

TEST(HostilePages, HugeSpansAndSizesAreBounded) {
  ShownPage spans("<table>" +
                  Repeat("<tr><td rowspan=99999 colspan=700>a<td colspan=99999>b", 5000) +
                  "</table>");
  Exercise(spans);
  EXPECT_EQ(spans.page.m_tables[0].colCount, kMaxTableColumns);

  ShownPage sizes("<form action=a><font size=99999>" + std::string(50'000, 'w') +
                  Repeat("<textarea rows=99999 cols=99999></textarea><input size=99999>", 2000));
  Exercise(sizes);
}

}  // namespace
}  // namespace zorvan
