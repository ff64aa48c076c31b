// How the texts of a graph are worded, formatted and laid out.
#include "tests/kxchart/graph/graph_fixture.h"

namespace kxchart::test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

// Gives the texts of a graph expressions, formats, fonts and escapes, then paints and reads which
// strings were drawn and where. Most wordings begin with a marker such as "L" or "=", by which
// Drawn picks out the wanted texts and which it leaves off in its result. The tests of this class
// work on the built-in data, unless they replace it, and check the wording. Those of Lines use one
// plain column and a font of known size, so that positions can be worked out in pixels.
class Wording : public GraphFixture {
 protected:
  Wording() { BGR_CREATETESTDATA(graph_); }
};

TEST_F(Wording, APieListsCategoriesAndShowsShares) {
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_PIE);
  // The values of the one series add up to 830, so 250 gives 30.12% and 100 gives 12.05%.
  EXPECT_THAT(Drawn(), IsSupersetOf({"30.12%", "18.07%", "24.10%", "15.66%", "12.05%", "A", "E"}));
}

TEST_F(Wording, EachTextSeesTheValuesOfItsOwnSeriesOrCategory) {
  BGR_SETSERIESLABEL(graph_, 2, "Linux");
  Word(BGR_TEXT_LEGEND, R"("L" + series + " " + string(sumforseries, "#,##0"))");
  Word(BGR_TEXT_CATEGORY_TICKS, "sumforcategory");
  // The sums of the series, 1625 + 830 + 4075, make 6530, and over 5 categories that is 1306. The
  // 7 in front is the graph type.
  Word(BGR_TEXT_TITLE, R"("T" + string(graphtype) + " " + string(sumforgraph / categorycount))");
  EXPECT_THAT(Drawn("L"), ElementsAre("Mac 1,625", "Linux 830", "Windows 4,075"));
  EXPECT_THAT(Drawn("T"), ElementsAre("7 1306"));
  EXPECT_THAT(Drawn(), IsSupersetOf({"1439", "1321", "1323", "1223", "1224"}));
}

TEST_F(Wording, AShareOfNothingIsZero) {
  // The first category adds up to 8 and the second to 2 - 2 = 0, out of 8 for the graph, which
  // gives shares of 1 and 0.
  MakePlain(BGR_TYPE_COLUMN, {{6, 2}, {2, -2}});
  Word(BGR_TEXT_CATEGORY_TICKS, R"("=" + string(categorypercentofgraph))");
  EXPECT_THAT(Drawn("="), ElementsAre("1", "0"));
  // The total is now 6 + 2 - 9 - 2 = -3. A total below zero counts as nothing too, so both shares
  // are 0.
  BGR_SETITEM(graph_, 1, 2, -9, nullptr);
  EXPECT_THAT(Drawn("="), ElementsAre("0", "0"));
}

TEST_F(Wording, ABadExpressionOrFormatHarmsNoOtherText) {
  // An expression that cannot be evaluated is drawn as its own text.
  Word(BGR_TEXT_LEGEND, "nosuch");
  // The quote and bracket would end the expression early and start another element if they were
  // pasted into a larger definition as they are. The category texts must still appear.
  Word(BGR_TEXT_TITLE, R"x(title") compute(name=displaycategory ~)x");
  Word(BGR_TEXT_VALUE_TICKS, nullptr, R"([RED]0.0" m")");
  // The format with the unknown colour is not taken, and the one before it stays in force: the
  // ticks keep their " m" and their red.
  Word(BGR_TEXT_VALUE_TICKS, nullptr, "[no such colour]0");
  EXPECT_THAT(Drawn(), IsSupersetOf({"nosuch", "A", "E", "0.0 m", "1000.0 m"}));
  EXPECT_EQ(recorder_.Text("0.0 m").color, kRed);
  EXPECT_EQ(recorder_.Text("A").color, gdi::kBlack);
}

TEST_F(Wording, EscapesAreExpandedOnce) {
  // A tilde takes a decimal, ~h a hexadecimal and ~o an octal code, so 065, 41 and 101 all give
  // "A". The lower-case a of ~h4a is no hex digit here: code 4 is followed by the letter. In ~~n
  // the first tilde yields a tilde and the n stays a letter, as the result is not expanded again.
  // Codes wrap at 256, so 321 gives 65, "A". An escape without digits ends the text.
  const std::pair<const char*, const char*> cases[] = {
      {"<~065~H41~o101~h4a", "AAA\004a"},
      {"<~~n~\"~q~", "~n\"q"},
      {"<~t~f~321", "\t\vA"},
      {"<cut~hx", "cut"},
  };
  for (const auto& [title, shown] : cases) {
    BGR_SETTITLE(graph_, title);
    EXPECT_THAT(Drawn("<"), ElementsAre(shown)) << title;
  }
}

TEST_F(Wording, AttributesRoundTripWithTheirLimits) {
  auto attributes = Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, BGR_TEXT_TITLE);
  EXPECT_EQ(attributes.font.lfHeight, 0);
  EXPECT_EQ(attributes.backColor, KX_COLOR_TRANSPARENT);
  // No valid alignment, so it reads back as 0. The empty expression likewise returns to the
  // default, "title".
  attributes.alignment = 7;
  attributes.autoSize = 0;
  attributes.expression = "";
  BGR_SETDISPLAYATTRIBUTES(graph_, BGR_TEXT_TITLE, &attributes);
  // Only the low 16 bits count: 0x10014 becomes 0x14, which is 20.
  BGR_SETFONTHEIGHT(graph_, BGR_TEXT_TITLE, 0x10014);
  attributes = Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, BGR_TEXT_TITLE);
  EXPECT_EQ(attributes.alignment, 0);
  EXPECT_EQ(attributes.font.lfHeight, 20);
  EXPECT_STREQ(attributes.expression, "title");
}

class Lines : public GraphFixture {
 protected:
  /// In a font whose characters are 10 by 20.
  void SetText(int16_t kind, int16_t escapement) {
    // The attributes are read, changed and written back, so that those not named here keep their
    // values. Automatic sizing is switched off, as the pixel counts below depend on a height of
    // exactly 20.
    MakePlain(BGR_TYPE_COLUMN, {{1}});
    auto attributes = Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, kind);
    attributes.autoSize = 0;
    attributes.font = gdi::MakeLogFont("Arial", 20);
    attributes.font.lfEscapement = escapement;
    BGR_SETDISPLAYATTRIBUTES(graph_, kind, &attributes);
  }
};

TEST_F(Lines, AreStackedAndCutToTheirBox) {
  SetText(BGR_TEXT_TITLE, 0);
  BGR_SETTITLE(graph_, ("top~n~nend~rhidden~n" + std::string(40, 'w')).c_str());
  Record();
  // The empty line between them counts, so "end" lies two lines of 20 below "top". What follows ~r
  // on its line is not drawn.
  EXPECT_EQ(PositionOf("end").y - PositionOf("top").y, 40);
  EXPECT_THAT(Texts(), Contains(std::string(33, 'w')));
}

TEST_F(Lines, TurnWithTheirText) {
  SetText(BGR_TEXT_VALUE_LABEL, -900);
  BGR_SETAXISLABEL(graph_, BGR_AXIS_VALUE, "one~ntwo");
  Record();
  // The angle is in tenths of a degree, so the text is turned by a quarter and its next line lies
  // 20 to the left instead of below. The angle reads back within a full turn: 3600 - 900 = 2700.
  EXPECT_NEAR(PositionOf("two").x - PositionOf("one").x, -20, 1);
  EXPECT_EQ(PositionOf("two").y, PositionOf("one").y);
  EXPECT_EQ(
      Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, BGR_TEXT_VALUE_LABEL).font.lfEscapement,
      2700);
}

TEST_F(Lines, ASlantedTextTakesTheRoomOfItsUprightBox) {
  SetText(BGR_TEXT_CATEGORY_LABEL, 450);
  Record();
  const int bottomWithoutLabel = BoxesIn(kRed).front().bottom;
  BGR_SETAXISLABEL(graph_, BGR_AXIS_CATEGORY, "0123456789");
  Record();
  // Ten characters make a text of 100 by 20. Turned by 45 degrees, its upright box is (100 + 20) *
  // 0.7071 = 84.85 high, of which 84 whole pixels are taken from the plot.
  EXPECT_EQ(bottomWithoutLabel - BoxesIn(kRed).front().bottom, 84);
}

}  // namespace
}  // namespace kxchart::test
