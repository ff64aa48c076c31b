/*
 * Parses HTML text into a page and compares the elements, anchors, images, forms and title that
 * come out. The helper Page parses as it is built, and Runs reduces a page to the texts of its
 * top-level runs, leaving out those inside table cells. Many cases pin down how lenient or literal
 * the reader is with odd markup, so their expected values are rules that a change to the reader
 * must keep. The last test also frees a page and uses it again.
 */
#include "zorvan/html/reader.h"

#include <gmock/gmock.h>

#include "tests/zorvan/html/shown_page.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/entities.h"

namespace zorvan {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

struct Page : HtmlPage {
  explicit Page(std::string_view html) { ParseHtmlFile(html, *this); }
};

Texts Runs(std::string_view html) {
  Texts runs;
  for (const Page page(html); const HtmlElement& element : page.m_elements) {
    if (element.type == ElementType::Text) runs.emplace_back(element.text);
  }
  return runs;
}

TEST(Reader, TagsMatchTheFirstNameThatTheyBeginWith) {
  using enum ElementType;
  // A tag takes the first known name that it starts with, so "<big>" is bold through "b" and
  // "<iframe>" italic through "i". Longer names such as "base" and "address" must therefore be
  // tried before the single letters.
  const std::pair<const char*, ElementType> cases[] = {
      {"<BASE href=x>", Base},
      {"<big>", Bold},
      {"<area href=x>", Anchor},
      {"<address>", Address},
      {"<param>", Paragraph},
      {"<pre>", Pre},
      {"<link>", Link},
      {"<li>", ListItem},
      {"<iframe>", Italic},
      {"</H3 >", H3},
      {"<u>", Unknown},
      {"<hr", Rule},
      {"<TaBle></table>", Table},
      {"< b>", Text},
      {"</>", Text},
      {"<b", Text},
  };
  for (const auto& [html, type] : cases) {
    const Page page(html);
    ASSERT_EQ(page.m_elements.size(), 1U) << html;
    EXPECT_EQ(page.m_elements[0].type, type) << html;
  }
}

TEST(Reader, CommentsHideTheirTagsAndLongTagsAreCut) {
  const Page page("<!-- <b> x --><!doctype <a>><!-- < -->z<x" + std::string(600, 'y') + ">");
  // Tags inside a comment or declaration do not become elements. The five are the three of these,
  // the text "z" and the long tag, whose 601 characters are cut to 511.
  ASSERT_EQ(page.m_elements.size(), 5U);
  EXPECT_EQ(page.m_elements[0].text, "!-- <b> x --");
  EXPECT_EQ(page.m_elements[1].text, "!doctype <a>");
  EXPECT_EQ(page.m_elements[3].text, "z");
  EXPECT_EQ(page.m_elements[4].text.size(), 511U);
}

TEST(Reader, EachModeCutsTextIntoItsOwnRuns) {
  const std::string word(200, 'w');
  const std::string line(81, 'w');
  // A line break starts a new run and becomes its blank. Otherwise a run ends at a blank once it
  // is longer than 80 characters: with 81 it ends at once, with 80 it takes one more word. A zero
  // byte ends the page.
  const std::pair<std::string, Texts> cases[] = {
      {"a\r\nb", {"a", " b"}},
      {"a\r\n<b>c\n\n<b>", {"a ", "c"}},
      {word, {word}},
      {line + " x y", {line, " x y"}},
      {line.substr(1) + " x y", {line.substr(1) + " x", " y"}},
      {"<pre>a b\n  c\t&lt;</pre>", {"a b", "\n  c", "\t<"}},
      {"<plaintext><b>x</b>&lt;<table></PLAINTEXT>y", {"<b>x</b>&lt;<table>", "y"}},
      {std::string("a\0b", 3), {"a"}},
  };
  for (const auto& [html, runs] : cases) EXPECT_EQ(Runs(html), runs) << html;

  HtmlPage page;
  EXPECT_FALSE(ParseHtmlFile("", page));
  EXPECT_FALSE(ParseHtmlFile({"\0a", 2}, page));
}

TEST(Reader, DecodesEntities) {
  // The character that ends a numeric entity is swallowed even if it is not a semicolon, so the x
  // of "&#65x" is lost. Numbers that are too large become \xFF. Decoding is done once: "&amp;lt;"
  // gives "&lt;" and not "<".
  const std::pair<const char*, const char*> cases[] = {
      {"&#65;x", "Ax"},
      {"&#65x", "A"},
      {"&#65", "A"},
      {"&#99999999999;", "\xFF"},
      {"a&#;b&#", "a&#;b&#"},
      {"&NBSP;&shy;", "_-"},
      {"&AGRAVE;", "&AGRAVE;"},
      {"&Agrave;&yuml;", "\xC0\xFF"},
      {"&amp &amp;lt;", "&amp &lt;"},
      {"&copy&QUOT;", "\xA9\""},
      {"a&quad;b", "a    b"},
  };
  for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeEntities(text), decoded);
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(Reader, APageInUtf8IsReadAsTheCharactersThatItHolds) {
  const std::string ansi = "Copyright \xA9 2022 caf\xE9 \x97 x";
  EXPECT_EQ(Runs("Copyright © 2022 café — x"), Texts{ansi});
  EXPECT_EQ(Runs(ansi), Texts{ansi});
  // A single stray byte makes the text invalid as UTF-8, so nothing is converted and the two bytes
  // of the accented letter stay as they are.
  EXPECT_EQ(Runs("café \xC3 &eacute;"), Texts{"caf\xC3\xA9 \xC3 \xE9"});
  // Runs and tags are cut by the characters of the converted text, not by UTF-8 bytes.
  EXPECT_EQ(Runs(Repeated("é", 80) + " x y"), (Texts{Repeated("\xE9", 80) + " x", " y"}));
  EXPECT_EQ(Page("<x " + Repeated("é", 300) + ">").m_elements[0].text,
            "x " + Repeated("\xE9", 300));

  const Page page(
      "\xEF\xBB\xBF<title>Été</title><a href=\"ç.htm\">–</a><table><td>ß &amp; ж</table>"
      "<form action=x><select name=s><option>ü</select></form>");
  EXPECT_TRUE(page.m_readAsUtf8);
  // The byte order mark must be gone; otherwise a text run would come before the title.
  EXPECT_EQ(page.m_elements[0].type, ElementType::Title);
  EXPECT_EQ(page.m_title, "\xC9t\xE9");
  EXPECT_EQ(page.m_anchors[0].href, "\xE7.htm");
  // A letter that the single-byte code page lacks becomes a question mark.
  EXPECT_EQ(page.m_tables[0].cells[0].elements[0].text, "\xDF & ?");
  EXPECT_EQ(page.m_forms[0].selects.front().options[0].text, "\xFC");
  EXPECT_FALSE(Page(ansi).m_readAsUtf8);
}

TEST(Reader, TheTitleGathersItsRunsUntilOneOverflowsIt) {
  EXPECT_EQ(Page("<title>A &amp;\nB</title>C<table><td><title>D</table>").m_title, "A & B");
  // The run that does not fit replaces what was gathered, so the "A" is gone, and is itself cut to
  // 254 characters.
  EXPECT_EQ(Page("<title>A<b>" + std::string(300, 't')).m_title, std::string(254, 't'));
}

TEST(Attributes, AnchorsSplitOffTheirFragment) {
  const Page page(
      "<a href=\"page.htm#part\" name=n></a ><a\nHREF = #top><a name=to\np><a id=1><a>");
  Texts found;
  for (const HtmlAnchor& anchor : page.m_anchors) found.push_back(anchor.href + '|' + anchor.name);
  // A fragment in href takes the place of the name, so "n" is lost. A line break inside a value is
  // dropped, which makes "to" and "p" into "top". Anchors with neither href nor name are not kept.
  EXPECT_THAT(found, ElementsAre("page.htm|#part", "|#top", "|top"));
}

TEST(Attributes, BodyColoursSkipTheirFirstCharacterAndJoinAnExistingPalette) {
  SharedPalette() = {};
  const Page page("<body background=\"a b.gif\" bgcolor=FF8000 text=#1 link=#FF80zA>");
  EXPECT_EQ(page.m_backgroundName, "a b.gif");
  // The first character is skipped whatever it is: FF8000 is read as F8, 00, 0, which gives 248,
  // 0, 0. Missing digits count as zero, so "#1" has a red of 0x10, and so does a character that is
  // no digit.
  EXPECT_EQ(page.m_bgColor, gdi::Rgb(248, 0, 0));
  EXPECT_EQ(page.m_textColor, gdi::Rgb(16, 0, 0));
  EXPECT_EQ(page.m_linkColor, gdi::Rgb(255, 128, 10));
  // Page colours join a palette that already has entries, but do not start one.
  EXPECT_TRUE(SharedPalette().entries().empty());

  SharedPalette().Append(std::array{gdi::kBlack});
  const Page second("<body bgcolor=#FFFFFF>");
  EXPECT_THAT(SharedPalette().entries(), ElementsAre(gdi::kBlack, gdi::kWhite));
}

TEST(Attributes, ImagesFindNamesInsideOtherWords) {
  const Page page(
      "<img lowsrc=a src=b ALIGN=Center Ismap><img alt=x><img src=c align=top alt=\"d e\">");
  // The tag without a source makes no image. In the first one "src" is found inside "lowsrc", so
  // its source is "a" and not "b".
  ASSERT_EQ(page.m_images.size(), 2U);
  const HtmlImage& first = page.m_images[0];
  EXPECT_EQ(std::tie(first.src, first.alt, first.align, first.isMap),
            std::tuple("a", "[IMAGE]", VerticalAlign::Middle, true));
  const HtmlImage& second = page.m_images[1];
  EXPECT_EQ(std::tie(second.alt, second.align, second.isMap),
            std::tuple("d e", VerticalAlign::Top, false));
}

TEST(Attributes, InputsNeedAFormWithAnAction) {
  const Page page(
      "<input name=lost><form><input name=lost><form action=go method=Post>"
      "<input type=checkbox name=a checked><input checked name=a type=CheckBox></form>"
      "<input type=texture size=3 value=\"abcdef\"><input type=Submit size=-4 maxlength=99999>");
  // Inputs before a form with an action are dropped, while those after its closing tag still join
  // it.
  ASSERT_EQ(page.m_forms.size(), 1U);
  EXPECT_EQ(page.m_forms[0].method, FormMethod::Post);
  using Row = std::tuple<InputType, bool, int, int, std::string>;
  std::vector<Row> inputs;
  for (const HtmlInput& input : page.m_forms[0].inputs) {
    inputs.emplace_back(input.type, input.checked, input.size, input.maxLength, input.value);
  }
  // "texture" begins with "text" and is read as that type. The value is cut to the size of 3, a
  // negative size falls back to 50, and the maximum length is capped at 32767.
  EXPECT_THAT(inputs, ElementsAre(Row{InputType::CheckBox, false, 50, 9999, ""},
                                  Row{InputType::CheckBox, true, 50, 9999, ""},
                                  Row{InputType::Text, false, 3, 9999, "abc"},
                                  Row{InputType::Submit, false, 50, 32767, ""}));
}

TEST(Attributes, SelectsAndTextAreasTakeTheTextAfterThem) {
  const Page page(
      "<form action=a><textarea>flows</textarea><textarea name=t rows=2> a\r\n\t&lt; < b</textarea>"
      "<select name=s MULTIPLE><option value=1 selected> One\r\n\ttwo </option>\n</select>"
      "<select><option>" +
      std::string(200, 'o') + "</select><form action=b><option>lost");
  const HtmlForm& form = page.m_forms[0];
  // The text area without a name is not created, and its content stays in the page's text.
  ASSERT_EQ(form.textAreas.size(), 1U);
  EXPECT_EQ(form.textAreas.front().text, " a\r\n\t&lt; < b");
  EXPECT_EQ(form.textAreas.front().Capacity(), 83U);
  ASSERT_EQ(form.selects.size(), 1U);
  const auto& options = form.selects.front().options;
  // The second select has no name, so its option joins the first one. The option in the next form
  // has no select to go to and is dropped.
  ASSERT_EQ(options.size(), 2U);
  EXPECT_EQ(std::tie(options[0].value, options[0].text, options[0].selected),
            std::tuple("1", "One two", true));
  EXPECT_EQ(options[1].text, std::string(129, 'o'));
  EXPECT_TRUE(form.selects.front().multiple);
}

TEST(Reader, TheImagePathOfATagIsItsAddressWithoutTheScheme) {
  const auto complete = [](std::string_view name) {
    return "file:///c:/site/" + std::string(name);
  };
  // The scheme and two slashes are removed and the other slashes turned round, which leaves a
  // backslash before the drive letter. The attribute is found in capitals, but not in mixed case.
  EXPECT_EQ(GetImgSrcPath("<img alt=x SRC = \"a b.gif\"", complete), "\\c:\\site\\a b.gif");
  EXPECT_EQ(GetImgSrcPath("<img sRc=a.gif", complete), "");
}

TEST(Page, FreeingReleasesEverythingAndMayBeRepeated) {
  ShownPage shown(RichPage());
  shown.Paint();
  // A weak pointer does not keep the bitmap alive, so it expires if the page held the last
  // reference.
  const std::weak_ptr bitmap = shown.page.m_images[0].bitmap;
  shown.page.FreeDocumentElements();
  shown.page.FreeDocumentElements();
  EXPECT_TRUE(bitmap.expired());
  EXPECT_TRUE(shown.page.m_anchors.empty() && shown.page.m_forms.empty());
  ASSERT_TRUE(ParseHtmlFile("again", shown.page));
  EXPECT_EQ(shown.Paint().At("again"), (gdi::Point{12, 12}));
}

}  // namespace
}  // namespace zorvan
