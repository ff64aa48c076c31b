/*
 * Edits the texts of a graph through the text dialog and its two inner editors. The steps change
 * controls and watch the sample or the messages while the dialog is open; afterwards the stored
 * attributes or the drawn texts show what OK kept. The kind of text travels in params_, which both
 * the dialog and Attributes read, so it must be set before either is used.
 */
#include "tests/kxchart/dialogs/dialog_fixture.h"

namespace kxchart::test {
namespace {

using testing::Contains;

enum ControlId {
  kUnderline = 1041,
  kFaceList = 1136,
  kStyleList = 1137,
  kSizeList = 1138,
  kFormatsButton = 1902,
  kColorList = 1910,
  kBackColorList = 1911,
  kAlignmentList = 1912,
  kRotationList = 1913,
  kAutoSize = 1914,
  kFormatList = 1915,
  kSample = 1916,
  kExpression = 1919,
  kMoreButton = 1920,

  kInnerEdit = 100,  // Of the format dialog and of the expression editor.
};

class TextDialog : public DialogFixture {
 protected:
  // Hides the base class's Run, hence the qualified call. The kind stays in params_ afterwards, so
  // Attributes then reads the text that was just edited.
  int32_t Run(int16_t kind, int button, const support::DialogScript::Step& act = {}) {
    params_.textKind = kind;
    return DialogFixture::Run(BGR_GRAPHTEXTDLG, button, act);
  }

  DisplayAttributes Attributes() const {
    return Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, params_.textKind);
  }
};

TEST_F(TextDialog, TheSampleAndThenTheGraphShowEachChange) {
  BGR_SETTITLE(graph_, "Hi");
  const int32_t result = Run(BGR_TEXT_TITLE, IDOK, [&](HWND dialog) {
    EXPECT_EQ(user::GetWindowText(dialog), "Text for Title");
    EXPECT_EQ(GetDlgItemText(dialog, kStyleList), "Bold");
    EXPECT_EQ(GetDlgItemText(dialog, kSizeList), "16");
    // While the size is automatic its list is disabled. Pressing kAutoSize below turns that off,
    // without which the first change could not choose a size.
    EXPECT_FALSE(IsEnabled(dialog, kSizeList) || IsEnabled(dialog, kRotationList));
    EXPECT_GT(Look(dialog, kSample).Count(gdi::kLightGray), 0);
    Press(dialog, kAutoSize);

    // The changes add up, and each is compared with the sample just before it, so every entry must
    // alter the picture left by the entries above it.
    const std::function<void()> changes[] = {
        [&] { ChooseItem(dialog, kSizeList, "18"); },
        [&] { ChooseItem(dialog, kStyleList, "Bold Italic"); },
        [&] { ChooseItem(dialog, kFaceList, "Courier New"); },
        [&] { ChooseItem(dialog, kColorList, "Red"); },
        [&] { ChooseItem(dialog, kBackColorList, "Window"); },
        [&] { ChooseItem(dialog, kAlignmentList, "Right"); },
        [&] { Press(dialog, kUnderline); },
        [&] { ReplaceText(dialog, kExpression, R"(title + "!")"); },
    };
    for (const auto& change : changes) {
      const support::Canvas before = Look(dialog, kSample);
      change();
      // The loop variable is a reference into the array, so the pointer difference is the index of
      // the change that failed.
      EXPECT_FALSE(Look(dialog, kSample).SamePixelsAs(before)) << &change - changes;
    }
    EXPECT_GT(Look(dialog, kSample).Count(kRed), 0);
  });
  EXPECT_EQ(result, 0);

  Record();
  const gdi::DrawString title = recorder_.Text("Hi!");
  EXPECT_EQ(title.color, kRed);
  const DisplayAttributes attributes = Attributes();
  // 18 points at 96 dots an inch are 18 * 96 / 72 = 24 pixels; a negative lfHeight gives the
  // character height rather than the cell height.
  EXPECT_EQ(attributes.font.lfHeight, -24);
  EXPECT_EQ(attributes.font.lfWeight, gdi::kBoldWeight);
  EXPECT_TRUE(attributes.font.lfItalic && attributes.font.lfUnderline);
  EXPECT_EQ(gdi::FaceName(attributes.font), "Courier New");
  EXPECT_EQ(attributes.backColor & ~gdi::kRgbMask, KX_COLOR_WINDOW);
  EXPECT_EQ(attributes.alignment, 2);
}

// The first run stores a chosen size of 18, which the font holds as a negative height. The second
// makes the size automatic again, and the list must still read 18.
TEST_F(TextDialog, AChosenSizeIsNotShownNegativeOnceItIsAutomatic) {
  Run(BGR_TEXT_TITLE, IDOK, [](HWND dialog) {
    Press(dialog, kAutoSize);
    ChooseItem(dialog, kSizeList, "18");
  });
  Run(BGR_TEXT_TITLE, IDCANCEL, [](HWND dialog) {
    Press(dialog, kAutoSize);
    EXPECT_EQ(GetDlgItemText(dialog, kSizeList), "18");
  });
}

TEST_F(TextDialog, CancelAndUnknownKindsFailAndChangeNothing) {
  EXPECT_EQ(
      Run(BGR_TEXT_LEGEND, IDCANCEL, [](HWND dialog) { ReplaceText(dialog, kExpression, "1"); }),
      -1);
  EXPECT_THAT(Drawn(), Contains("Mac"));
  // This dialog answers -1 both to Cancel and to an unknown kind. No step is queued here, since
  // the call must fail without opening a dialog.
  params_.textKind = 10;
  EXPECT_EQ(BGR_GRAPHTEXTDLG(nullptr, &params_), -1);
}

TEST_F(TextDialog, ATitleIsStillDrawnInPlaceAfterACancel) {
  const support::Canvas inPlace(kSize);
  const support::Canvas painted(kSize);
  BGR_SETTITLE(graph_, "12");
  ShowOn(inPlace);
  Run(BGR_TEXT_LEGEND, IDCANCEL);
  BGR_SETTITLE(graph_, "21");
  // This surface still holds the graph titled 12 when 21 is drawn, while the other gets the graph
  // after a full update. Equal pixels mean that nothing of the old title is left.
  ShowOn(inPlace);
  BGR_UPDATEGRAPH(graph_, painted.dc());
  ShowOn(painted);
  EXPECT_TRUE(inPlace.SamePixelsAs(painted));
}

TEST_F(TextDialog, OkKeepsAnUnlistedColorAndSnapsTheRotation) {
  params_.textKind = BGR_TEXT_CATEGORY_TICKS;
  // Angles are in tenths of a degree and are first brought into one turn: 3600 becomes 0 and -4000
  // becomes 3200. From there 1 goes up to 450 and 1801 up to 2700, past the upside-down angles,
  // but 3200 goes back to 3150.
  const std::pair<int16_t, int16_t> snaps[] = {
      {3600, 0}, {1, 450}, {451, 900}, {1801, 2700}, {-4000, 3150}};
  for (const auto& [given, snapped] : snaps) {
    DisplayAttributes attributes = Attributes();
    attributes.textColor = gdi::Rgb(1, 2, 3);
    attributes.font.lfEscapement = given;
    BGR_SETDISPLAYATTRIBUTES(graph_, params_.textKind, &attributes);
    Run(params_.textKind, IDOK,
        [](HWND dialog) { EXPECT_THAT(ItemsOf(dialog, kAlignmentList), ElementsAre("Auto")); });
    EXPECT_EQ(Attributes().font.lfEscapement, snapped);
    EXPECT_EQ(Attributes().textColor, gdi::Rgb(1, 2, 3));
    EXPECT_EQ(Attributes().alignment, 1);
  }
}

TEST_F(TextDialog, WhatIsNoExpressionIsTakenAsTextOrElseRefused) {
  Run(BGR_TEXT_LEGEND, IDOK, [&](HWND dialog) {
    // Putting quotes around this text would still not give a valid literal, so OK reports it and
    // the dialog stays open. The word entered next can be quoted, and is stored as the literal
    // "value".
    ReplaceText(dialog, kExpression, R"(say "what)");
    Press(dialog, IDOK);
    EXPECT_THAT(messages_.Take(), ElementsAre("Expression is not valid:\n\nsay \"what"));
    ReplaceText(dialog, kExpression, "value");  // The legend's grid has no such column.
  });
  EXPECT_STREQ(Attributes().expression, R"("value")");
}

TEST_F(TextDialog, TheFormatsOnOfferFollowTheExpression) {
  Run(BGR_TEXT_VALUE_TICKS, IDOK, [&](HWND dialog) {
    ChooseItem(dialog, kFormatList, "0.00%");
    ReplaceText(dialog, kExpression, "series");
    EXPECT_THAT(ItemsOf(dialog, kFormatList), testing::Not(Contains("0.00%")));
    EXPECT_EQ(GetDlgItemText(dialog, kFormatList), "[General]");
    // An invalid format typed here gives way to [General] on OK without a message, whereas the
    // format editor reports the same text and stays open.
    ReplaceText(dialog, kFormatList, "[bad");
  });
  EXPECT_STREQ(Attributes().format, "[General]");
  EXPECT_THAT(messages_.Take(), ElementsAre());
}

TEST_F(TextDialog, TheEditorsHandBackWhatTheyAccept) {
  // The quotes and the assignment are ordinary characters of the caption: the editor's title must
  // show them unchanged, and they must not set an expression.
  params_.caption = "Jo's' displayvalues.expression='1";
  Run(BGR_TEXT_VALUE_TICKS, IDOK, [&](HWND dialog) {
    Open(dialog, kMoreButton, IDOK, [&](HWND editor) {
      EXPECT_EQ(user::GetWindowText(editor),
                std::string("Graph Expression for ") + params_.caption);
      ReplaceText(editor, kInnerEdit, "value / 8");
    });
    Open(dialog, kFormatsButton, IDOK, [&](HWND formats) {
      ReplaceText(formats, kInnerEdit, "[bad");
      Press(formats, IDOK);
      EXPECT_EQ(messages_.Take().size(), 1U);
      ReplaceText(formats, kInnerEdit, R"(0.0" k")");
    });
  });
  // The tick at 1000 shows both results: 1000 / 8 is 125, and the accepted format adds one decimal
  // and " k".
  EXPECT_THAT(Drawn(), Contains("125.0 k"));
}

}  // namespace
}  // namespace kxchart::test
