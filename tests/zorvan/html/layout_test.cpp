#include "zorvan/html/layout.h"

#include <gtest/gtest.h>

#include "tests/zorvan/html/shown_page.h"

namespace zorvan {
namespace {

struct Case {
  const char* html;
  std::vector<std::vector<int>> lines;  ///< End, height, room below the text, top.
};

/// The window leaves 100 for a line: ten characters.
void ExpectLines(std::initializer_list<Case> cases, int width = 124) {
  for (const auto& [html, lines] : cases) {
    EXPECT_EQ(ShownPage(html, {width, 400}).Lines(), lines) << html;
  }
}

TEST(Layout, BreaksAndGaps) {
  // A paragraph gap adds 17 to the line height of 23, so the next line is at 40, and a second <p>
  // in a row adds nothing. An empty line after a break advances by 17, not 23: tops of 23, 40 and
  // 57.
  ExpectLines({
      {"a<p><p>b", {{10, 23, 0, 0}, {10, 23, 0, 40}}},
      {"a<br><br><br>b", {{10, 23, 0, 0}, {0, 23, 0, 23}, {0, 23, 0, 40}, {10, 23, 0, 57}}},
      {"a<hr>b", {{10, 23, 0, 0}, {10, 23, 0, 40}}},
      {"<title>t</title><h2>a</h2>b", {{0, 23, 0, 0}, {20, 43, 0, 17}, {10, 23, 0, 60}}},
      {"<form>a</form>b", {{10, 30, 0, 0}, {10, 23, 0, 30}}},
      {"<tt>a<br>b</tt>", {{8, 19, 0, 0}, {8, 23, 0, 19}}},
  });
  EXPECT_EQ(ShownPage("abc<p>d").Layout(), (gdi::Size{30, 63}));
}

TEST(Layout, RunsJoinWithABlankExceptAfterAFontTag) {
  // The blank between runs counts in the width: a plain letter, a blank and a bold letter make 10
  // + 10 + 12 = 32. After a font tag there is no blank, so "a", "b", a blank and "c" make 40.
  ExpectLines({
      {"a<b>b</b>", {{32, 23, 0, 0}}},
      {"a<em>b</em>", {{32, 23, 0, 0}}},
      {" a \t b ", {{30, 23, 0, 0}}},
      {"a<font>b<i>c", {{40, 23, 0, 0}}},
      {"a<font size=+3><br>", {{10, 27, 0, 0}}},
      {"<font size=3>a<br>b</font><br>c", {{12, 27, 0, 0}, {12, 27, 0, 27}, {10, 23, 0, 54}}},
  });
}

TEST(Layout, LinesWrapAtBlanksAndSplitLongWordsOneCharacterOver) {
  // The blank at a break stays on the upper line, so "aaaa " ends at 50. A word too long for a
  // line is split after eleven characters, at 110, but if the eleventh is \xE9 one more goes with
  // it, to 120.
  ExpectLines({
      {"aaaa bbbbb", {{100, 23, 0, 0}}},
      {"aaaa bbbb cc", {{100, 23, 0, 0}, {20, 23, 0, 23}}},
      {"aaaa bbbbb c", {{50, 23, 0, 0}, {70, 23, 0, 23}}},
      {"aaaaaa<i>bbbbbb", {{60, 23, 0, 0}, {60, 23, 0, 23}}},
      {"aaaaaaaaaaaaa", {{110, 23, 0, 0}, {20, 23, 0, 23}}},
      {"aaaaaaaaaa\xE9zz", {{120, 23, 0, 0}, {10, 23, 0, 23}}},
      {"aaaaaaaaaa\xE9", {{110, 23, 0, 0}}},
  });
}

TEST(Layout, LinesBreakTheSameWhileThePageIsScrolledSideways) {
  ShownPage shown("<img src=900x10>aaaa bbbb <img src=30x50>", {124, 400});
  const auto unscrolled = shown.Lines();
  // If the scroll offset leaked into the place where a line must end, the text after the wide
  // image would break elsewhere.
  shown.view.m_scrollX = 400;
  EXPECT_EQ(shown.Lines(), unscrolled);
}

TEST(Layout, IndentsAndLabels) {
  // A list level indents by 40 and a quotation by 30. The nested number "1.2. " adds its five
  // characters and a joining blank: 80 + 50 + 10 + 10 = 150. Closing tags without an opening one
  // must not pull the text left of the margin.
  ExpectLines(
      {
          {"<ul><li>a<ul><li>b</ul></ul>c", {{50, 23, 0, 0}, {90, 23, 0, 23}, {10, 23, 0, 46}}},
          {"<ol><li><ol><li><li>a", {{150, 23, 0, 0}}},
          {"<dl><dt>a<dd>b</dl>c", {{10, 23, 0, 0}, {50, 23, 0, 23}, {10, 23, 0, 46}}},
          {"a<blockquote>b", {{10, 23, 0, 0}, {40, 23, 0, 40}}},
          {"a</blockquote></ul>b", {{10, 23, 0, 0}, {10, 23, 0, 40}}},
      },
      624);
}

TEST(Layout, LiteralTextKeepsItsLinesAndTabs) {
  // Tabs go to the next multiple of eight characters: "a", a tab and "b" end after nine, at 72.
  // Literal lines are not wrapped, so sixteen characters reach 128 in a room of 100.
  ExpectLines({
      {"<pre>a\tb\r\n\n  aaaa bbbb cccc</pre>", {{72, 19, 0, 0}, {0, 19, 0, 19}, {128, 19, 0, 38}}},
      {"<plaintext>a\t\tb\n<b>", {{132, 19, 0, 0}, {24, 19, 0, 19}}},
  });
}

TEST(Layout, ImagesMakeRoomByTheirAlignment) {
  // An image of height 50 makes a line of 53. An image that no longer fits moves to the next line,
  // and one wider than the window gets a line to itself.
  ExpectLines({
      {"a<img src=30x50>", {{40, 53, 0, 0}}},
      {"a<img src=30x50 align=top>", {{40, 56, 30, 0}}},
      {"a<img src=30x50 align=middle>", {{40, 53, 15, 0}}},
      {"<img src=30x50 align=top><img src=30x50>", {{60, 83, 30, 0}}},
      {"aaaaaaaa<img src=30x50>", {{80, 23, 0, 0}, {30, 53, 0, 23}}},
      {"a<img src=200x10>b", {{10, 23, 0, 0}, {200, 23, 0, 23}, {10, 23, 0, 46}}},
      {"<img src=90x50 align=top>word", {{90, 56, 30, 0}, {40, 23, 0, 56}}},
      {"<img src=missing>", {{70, 23, 0, 0}}},
  });
}

TEST(Layout, FieldsHaveTheSizesOfTheirControls) {
  ExpectLines(
      {
          {"<form action=a><input size=10>", {{114, 40, 0, 0}}},
          {"<form action=a><input type=reset>", {{84, 40, 0, 0}}},
          {"<form action=a><input type=radio><input type=hidden>", {{17, 30, 0, 0}}},
          {"<form action=a><textarea rows=2 cols=10>", {{80, 68, 0, 0}}},
          {"<form action=a><select name=s><option>123456789 123456789", {{215, 40, 0, 0}}},
      },
      624);
  ShownPage withoutControl("<form action=a><select name=s>");
  // Without a control there is nothing to make room for, so the page has no extent.
  withoutControl.page.m_forms[0].selects.front().controlId = kNoControl;
  EXPECT_EQ(withoutControl.Layout(), gdi::Size{});
}

TEST(Layout, TheMinimumWidthIsThatOfTheWidestUnbreakableThing) {
  // Text may break at its blanks, but the blank counts with the word before it: "aaaa " is 50.
  // Preformatted text may not, so nine characters of 8 give 72.
  const std::pair<const char*, int> cases[] = {
      {"aaaa bb", 50},
      {"<ul><ul><li>a", 80},
      {"<dd>a", 40},
      {"<pre>aaaa bbbb\nc", 72},
      {"a<img src=70x5>", 70},
      {"<form action=a><input size=10>", 118},
      {"<table><td>aaa bb<td>c</table>", 45 + 15 + 15},
  };
  for (const auto& [html, width] : cases) {
    const ShownPage shown(html);
    EXPECT_EQ(MinContentWidth(shown.dc.get(), shown.page.m_elements, shown.view), width) << html;
  }
}

TEST(PositionTable, FindsTheFirstLineWithinThree) {
  PositionTable table;
  table.AppendLine({.lineEnd = 1, .lineTop = 10});
  table.AppendLine({.lineEnd = 2, .lineTop = 14});
  EXPECT_EQ(table.FindLine(6), nullptr);
  // 13 is three from the line at 10 and one from the line at 14; the first that is near enough
  // wins, not the nearest.
  EXPECT_EQ(table.FindLine(13)->lineEnd, 1);
  EXPECT_EQ(table.FindLine(17)->lineEnd, 2);
  EXPECT_EQ(table.FindLine(18), nullptr);
}

}  // namespace
}  // namespace zorvan
