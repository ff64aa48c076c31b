/*
 * Runs a small form as a modal dialog and checks the number it ends with. FormProc maps each
 * ending to its own result: OK gives the age, IDCANCEL gives kCancelled, and kAgain adds 1000 to
 * the result of a nested form. Script steps and seam overrides are set up before RunForm, which
 * returns only when the dialog is over.
 */
#include "kernel/module.h"
#include "tests/platform/os/user/recording_window.h"
#include "user/icon.h"

namespace user {
namespace {

using namespace control;
using support::PressKey;

enum Id { kName = 100, kAge, kAgreed, kAgain, kFormId };

// Order matters here: a label's letter leads to the field after it, and Age and Agreed share the
// letter A.
constexpr DialogControl kRows[] = {
    Label(kNoId, "&Name:", {5, 7, 25, 8}),
    Edit(kName, {35, 5, 60, 12}),
    Label(kNoId, "&Age:", {5, 22, 25, 8}),
    Edit(kAge, {35, 20, 60, 12}),
    CheckBox(kAgreed, "&Agreed", {5, 36, 50, 12}, BS_LEFTTEXT),
    Button(kAgain, "A&gain", {100, 36, 40, 14}),
    DefaultButton(IDOK, "OK", {100, 5, 40, 14}),
};
constexpr DialogTemplate kForm{"Form", {10, 10, 145, 55}, kRows};
constexpr DialogResource kDialogs[] = {{kFormId, &kForm}};
const DialogTable kDialogTable(kDialogs);

// Differs from -1, which a dialog returns when it cannot be made or meets a quit.
constexpr int kCancelled = -7;

/// Ends with the age, with that of a nested form plus 1000, or at once with a nonzero parameter.
LRESULT FormProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG && lParam != 0) EndDialog(dialog, static_cast<int>(lParam));
  if (message != WM_COMMAND) return message == WM_INITDIALOG;
  if (wParam == IDOK) EndDialog(dialog, GetDlgItemInt(dialog, kAge, Sign::Signed).value_or(0));
  if (wParam == IDCANCEL) EndDialog(dialog, kCancelled);
  if (wParam == kAgain) EndDialog(dialog, 1000 + DialogBoxParam(kForm, dialog, FormProc));
  return 1;
}

int RunForm(LPARAM parameter = 0) {
  return DialogBoxParam(kernel::ThisModule(), kFormId, nullptr, FormProc, parameter);
}

TEST(DialogTest, IsWorkedFromTheKeyboard) {
  const WaitCursor wait;
  support::DialogScript script;
  script.Next([](HWND dialog) {
    EXPECT_EQ(GetCursor(), LoadCursor(StockCursor::Arrow));
    support::TypeText(dialog, "Ann");
    PressKey(dialog, VK_TAB);
    support::TypeText(dialog, "99");
    // From Age, Alt+A moves on to Agreed and checks it; the second Alt+A returns to Age, where 42
    // replaces 99 and the newline presses OK.
    PressKey(dialog, 'A', kAltKey);
    EXPECT_TRUE(IsChecked(GetDlgItem(dialog, kAgreed)));
    PressKey(dialog, 'A', kAltKey);
    EXPECT_EQ(GetDlgItemText(dialog, kName), "Ann");
    support::TypeText(dialog, "42\n");
  });
  EXPECT_EQ(RunForm(), 42);
}

TEST(DialogTest, NestsAndIsCancelledByEscapeOrTheCloseBox) {
  support::DialogScript script;
  script.Next([](HWND dialog) { support::Click(dialog, kAgain); });
  script.Next([](HWND nested) { PressKey(nested, VK_ESCAPE); });
  EXPECT_EQ(RunForm(), 1000 + kCancelled);
  script.Next(support::CloseWindow);
  EXPECT_EQ(RunForm(), kCancelled);
}

TEST(DialogTest, WaitsInItsOwnLoopForAPostedCommandOrAQuit) {
  const auto cancel =
      modalDialogSeam.Override([](HWND dialog) { PostCommand(dialog, {IDCANCEL}); });
  EXPECT_EQ(RunForm(), kCancelled);
  const auto quit = modalDialogSeam.Override([](HWND) { PostQuitMessage(3); });
  // The quit ends the dialog with -1 but is not used up, so the outer loop still gets its 3.
  EXPECT_EQ(RunForm(), -1);
  EXPECT_EQ(RunMessageLoop(), 3);
}

TEST(DialogTest, NeverShowsWhenItEndsEarlyOrCannotBeMade) {
  // No step is queued, since none of these calls may get as far as showing a dialog.
  const support::DialogScript noDialogs;
  EXPECT_EQ(RunForm(5), 5);
  EXPECT_EQ(DialogBoxParam(kernel::ThisModule(), kFormId + 1, nullptr, FormProc), -1);
  constexpr DialogControl kUnknown[] = {{"no such class", 1, "", {}}};
  EXPECT_EQ(DialogBoxParam({"", {}, kUnknown}, nullptr, FormProc), -1);
}

TEST(DialogTest, ReadsSixteenBitNumbers) {
  // 65535 fits 16 bits unsigned but passes the signed limit of 32767. Spaces around a number are
  // allowed, a letter after it is not.
  const struct {
    const char* text;
    std::optional<int> asUnsigned, asSigned;
  } kCases[] = {{" 12 ", 12, 12},  {"-3", {}, -3}, {"65535", 65535, {}},
                {"65536", {}, {}}, {"1x", {}, {}}, {"", {}, {}}};
  HWND dialog = CreateDialogParam(kForm, nullptr, FormProc);
  for (const auto& [text, asUnsigned, asSigned] : kCases) {
    SetDlgItemText(dialog, kAge, text);
    EXPECT_EQ(GetDlgItemInt(dialog, kAge, Sign::Unsigned), asUnsigned) << text;
    EXPECT_EQ(GetDlgItemInt(dialog, kAge, Sign::Signed), asSigned) << text;
  }
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace user
