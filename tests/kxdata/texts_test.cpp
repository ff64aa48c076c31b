/*
 * Checks the text helpers on a scripted connection and the combo box and centring helpers inside a
 * dialog. The text tests compare returned texts with literals. The dialog tests hand a handler to
 * DialogScript before they open the dialog, because the opening call returns only after the
 * handler has ended it.
 */
#include "kernel/module.h"
#include "tests/kxdata/fixtures.h"
#include "tests/support/window_driver.h"

namespace kxdata {
namespace {

class TextServices : public DatabaseTest {
 protected:
  // Must stand before db_, which is initialised from it.
  support::ScriptedDriver driver_;
  DbiContext* db_ = driver_.Connection();
};

TEST_F(TextServices, ControlCharactersAreEscapedAndComeBack) {
  // A tilde is doubled so that it cannot be confused with the start of ~r or ~n; a literal "~r"
  // therefore becomes "~~r" and survives the way back.
  EXPECT_EQ(Take(DBI_CTRLCHARS2TEXT(db_, "a~\r\n~r")), "a~~~r~n~~r");
  EXPECT_EQ(Take(DBI_TEXT2CTRLCHARS(db_, "a~~~r~n~~r")), "a~\r\n~r");
  // With "aa" as the last argument, the "ab" inside "aab" stays. A null replacement, in the next
  // call, leaves the text as it was instead of deleting the match.
  EXPECT_EQ(Take(DBI_SEARCHREPLACE(db_, "aab ab", "ab", "<ab>", "aa")), "aab <ab>");
  EXPECT_EQ(Take(DBI_SEARCHREPLACE(db_, "ab", "a", nullptr, nullptr)), "ab");

  // Runs of spaces shrink to one outside quotes; tabs and quoted text keep their length.
  std::string spaced = "a   b\t\t'c  ''  d'  \"e  f\"";
  EXPECT_EQ(Take(DBI_SQUISHSYNTAX(storage_.Manager(), 0, spaced.data())),
            "a b\t\t'c  ''  d' \"e  f\"");
}

TEST_F(TextServices, DoubledQuotesAreCutOnlyBetweenPairs) {
  db_->parameter3.text = "it's";
  EXPECT_STREQ(DBI_DOUBLETHEQUOTES(db_), "it''s");
  const std::string quotes(400, '\'');
  db_->parameter3.text = quotes.c_str();
  // Doubling 400 quotes would give 800. The result stops at 548, an even number, so no pair is
  // split.
  EXPECT_EQ(DBI_DOUBLETHEQUOTES(db_), std::string(548, '\''));
}

TEST_F(TextServices, AKeywordMustStandAlone) {
  // The pointer passed is text + 1, so the first character of each case is what comes before the
  // word. A space or comma there is accepted, a bracket on either side is not.
  const std::pair<const char*, bool> cases[] = {{" FROM t", true},   {",from", true},
                                                {" fromage", false}, {"(from t", false},
                                                {" fro", false},     {" from(", false}};
  for (const auto& [text, matches] : cases) {
    EXPECT_EQ(DBI_DOCOMPARE(text + 1, "from"), matches) << text;
  }
  // A symbol, unlike a word, may be followed directly by a digit.
  EXPECT_TRUE(DBI_DOCOMPARE("=1", "="));
  EXPECT_TRUE(DBI_DOCOMPAREFIRST("Select *", "select"));
}

constexpr int kDialogId = 1;
constexpr uint16_t kAlignmentId = 6116;
constexpr uint16_t kLeft = 23;
constexpr uint16_t kCenter = 25;

constexpr user::DialogControl kControls[] = {user::control::ComboBox(kAlignmentId, {4, 4, 60, 50})};
constexpr user::DialogTemplate kDialog = {"Column", {0, 0, 80, 30}, kControls};
constexpr user::DialogResource kDialogs[] = {{kDialogId, &kDialog}};
const user::DialogTable kDialogTable(kDialogs);

// Fills the list first and selects afterwards, since the search needs the items. The string id to
// select arrives as the dialog's parameter.
LRESULT FillCombo(HWND dialog, unsigned message, WPARAM /*wParam*/, LPARAM selected) {
  if (message != user::WM_INITDIALOG) return false;
  DBI_COMBOLIST(dialog, kAlignmentId);
  DBI_FINDCOMBOSTRING(dialog, kAlignmentId, static_cast<uint16_t>(selected));
  return true;
}

TEST(DialogServices, AComboBoxIsFilledAndReadByStringIds) {
  support::DialogScript script;
  script.Next([](HWND dialog) {
    HWND combo = user::GetDlgItem(dialog, kAlignmentId);
    EXPECT_EQ(user::GetWindowText(combo), "center");
    support::ChooseItem(dialog, kAlignmentId, DBI_LOADSTRING(kLeft));
    EXPECT_EQ(DBI_MATCHCOMBO(dialog, kAlignmentId), kLeft);

    user::SelectItem(combo, user::AddItem(combo, "Left"));
    // "Left" is told apart from the text of kLeft and gives another id, 26.
    EXPECT_EQ(DBI_MATCHCOMBO(dialog, kAlignmentId), kCenter + 1);
    // After a search that finds nothing, the box no longer matches any string, so the next call
    // gives 0.
    EXPECT_EQ(DBI_FINDCOMBOSTRING(dialog, kAlignmentId, kCenter + 1), -1);
    EXPECT_EQ(DBI_MATCHCOMBO(dialog, kAlignmentId), 0);
    user::EndDialog(dialog, 42);
  });
  EXPECT_EQ(DBI_KXC_DIALOGBOXPARAM(kernel::ThisModule(), kDialogId, nullptr, FillCombo, kCenter),
            42);

  const kernel::Library controls("KXCONTROL");
  ASSERT_TRUE(controls);
  script.Next([](HWND dialog) { user::EndDialog(dialog, -2); });
  // Even with the library loaded, a negative result must reach the caller unchanged.
  EXPECT_EQ(DBI_KXC_DIALOGBOXPARAM(kernel::ThisModule(), kDialogId, nullptr, FillCombo, kLeft), -2);
}

TEST(DialogServices, AWindowIsCentredOnTheScreen) {
  support::DialogScript script;
  script.Next([](HWND dialog) {
    // The odd width shows the rounding: 201 / 2 is 100, so on a screen 1024 wide the left edge
    // lies at 412.
    user::MoveWindow(dialog, gdi::Rect::At({}, {201, 100}));
    EXPECT_TRUE(DBI_DIALOGBOXCENTER(dialog));
    const gdi::Size screen = user::GetScreenSize();
    EXPECT_EQ(user::GetWindowRect(dialog),
              gdi::Rect::At({screen.width / 2 - 100, screen.height / 2 - 50}, {201, 100}));
    user::EndDialog(dialog, 0);
  });
  DBI_KXC_DIALOGBOX(kernel::ThisModule(), kDialogId, nullptr, FillCombo);
  EXPECT_FALSE(DBI_DIALOGBOXCENTER(nullptr));
}

}  // namespace
}  // namespace kxdata
