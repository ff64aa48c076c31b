/*
 * Exercises the page view: scrolling, form controls and printing. Form controls are reached
 * through pools of ids, one each for edits, buttons and combos, so a test names a control by its
 * place in its pool. Drawing is checked by capturing the page window as an image and comparing it
 * with a later one. Print tests replace the print dialog with one that returns a job for a PDF
 * printer, then read the file that it made.
 */
#include <QPrinter>

#include "gdi/bitmap.h"
#include "gdi/printer.h"
#include "kernel/dos_path.h"
#include "kernel/format.h"
#include "platform/os/gdi/qt/bridge.h"
#include "tests/support/program.h"
#include "tests/zorvan/app/browser.h"
#include "user/paint.h"
#include "zorvan/app/form_submission.h"

namespace zorvan {
namespace {

using support::PressKey;
using testing::ElementsAre;

class ViewTest : public BrowserTest {
 protected:
  // The index counts within one pool, in the order in which the controls were made, which need not
  // be their order on the page.
  HWND Control(int firstId, int index) const { return View().m_controls.Control(firstId + index); }
  HWND Edit(int index) const { return Control(FormControlPools::kFirstEditId, index); }
  HWND Button(int index) const { return Control(FormControlPools::kFirstButtonId, index); }
  HWND Combo(int index) const { return Control(FormControlPools::kFirstComboId, index); }

  QImage Picture() const { return gdi::qt::ToImage(gdi::Owned(user::CaptureWindow(Page())).get()); }

  // Reads the current state of the controls, so calls before and after some input can be compared.
  FormSubmission Submission() const {
    return SubmitForm(Document().m_forms[0], View().m_controls, app_->state.CurrentAddress);
  }
};

TEST_F(ViewTest, KeysAndTheWheelScrollWithinThePage) {
  constexpr int kTextHeight = 14;
  constexpr int kLineStep = 18;
  StartWith(LongPage("Long", ""));
  PressKey(Page(), user::VK_UP);
  support::TurnWheel(Page(), 1);
  // Up at the top of the page has no effect, so all of the 3 * 18 = 54 pixels come from the one
  // notch of the wheel.
  EXPECT_EQ(View().m_scrollY, 3 * kLineStep);
  PressKey(Page(), user::VK_HOME);
  // The last argument carries the key's repeat count in its low bits. Of the 20 repeats, 5 are
  // obeyed, and each page step keeps two text heights of the old view in sight.
  user::SendMessage(Page(), user::WM_KEYDOWN, user::VK_NEXT, 20);
  EXPECT_EQ(View().m_scrollY, 5 * (View().m_drawArea.Height() - 2 * kTextHeight));
  for (int press = 0; press < 5; ++press) PressKey(Page(), user::VK_NEXT);
  EXPECT_EQ(View().m_scrollY, View().pageHeight());
  for (int press = 0; press < 5; ++press) PressKey(Page(), user::VK_RIGHT);
  // Five presses move the page by three text heights, 42 pixels, which is as far as it goes
  // sideways.
  EXPECT_EQ(View().m_scrollX, 3 * kTextHeight);

  const int heightWithBar = View().m_drawArea.Height();
  ChooseMenuItem({"View", "Toolbar"});
  EXPECT_GT(View().m_drawArea.Height(), heightWithBar);
  // The view has grown, but the page must stay at its end.
  EXPECT_EQ(View().m_scrollY, View().pageHeight());
}

TEST_F(ViewTest, TheEndOfAVeryTallPageWorks) {
  std::string html = "<form action=x>";
  // At 14 pixels of text each, 5000 paragraphs alone pass 70,000 pixels, far more than a 16-bit
  // coordinate can hold.
  for (int index = 0; index < 5000; ++index) html += kernel::Format("<p>paragraph %d", index);
  html += "<table border>";
  for (int index = 0; index < 3000; ++index) {
    html += kernel::Format("<tr><td>row %d</td></tr>", index);
  }
  html += "<tr><td><a href=next.htm>next</a></td><td><input name=q size=9></td></tr></table>";
  folder_.Write("next.htm", "<title>Next</title>");
  StartWith(html);
  EXPECT_FALSE(user::IsWindowVisible(Edit(0)));

  PressKey(Page(), user::VK_END);
  support::TypeText(Edit(0), "x");
  EXPECT_TRUE(View().m_drawArea.Contains(user::GetRectInParent(Edit(0)).TopLeft()));
  user::SendMessage(Page(), user::WM_VSCROLL, user::SB_TOP);
  EXPECT_FALSE(user::IsWindowVisible(Edit(0)));
  // The field has scrolled out of sight, so the page must take the focus back, or keys would go to
  // a hidden control.
  EXPECT_EQ(user::GetFocus(), Page());

  // Small steps up and down redraw the view piece by piece. The result must equal, pixel for
  // pixel, what a fresh layout draws at the same place.
  for (const auto key : {user::VK_END, user::VK_UP, user::VK_UP, user::VK_DOWN}) {
    PressKey(Page(), key);
  }
  const QImage scrolled = Picture();
  View().LayOutAnew();
  EXPECT_TRUE(scrolled == Picture());
  ClickLink("next.htm");
  EXPECT_EQ(Title(), "Next");
}

TEST_F(ViewTest, AFormIsFilledInSubmittedAndReset) {
  StartWith(
      "<form action=../go.cgi><input name=t size=5 value=old><input name=n type=int size=5>"
      "<input type=checkbox name=c><input type=hidden name=h value=a-b>"
      "<input type=radio name=x value=1><input type=radio name=x value=2>"
      "<input type=radio name=y value=3 checked=yes><br>"
      "<select name=s><option>a<option value=B selected>b<option selected>c</select>"
      "<select name=empty></select><textarea name=area rows=2></textarea>"
      "<input type=submit><input type=reset></form>");
  // Selects come first, and the last option marked as selected wins. The empty select, the empty
  // fields and the unchecked boxes are left out, and the hyphen is sent as %2D.
  const std::string initial = "s=c&t=old&h=a%2Db&y=3";
  EXPECT_EQ(Submission().query, initial);
  EXPECT_EQ(Submission().action,
            "file:///" + kernel::ToDosPath(folder_.Root().parent_path() / "go.cgi"));

  PressKey(Page(), user::VK_TAB);
  // Edit 0 is the textarea, although it stands last on the page; edits 1 and 2 are the fields t
  // and n.
  EXPECT_EQ(user::GetFocus(), Edit(1)) << "the first field of the page, not the first one made";

  int beeps = 0;
  const auto speaker = user::beepSeam.Override([&] { ++beeps; });
  support::TypeText(Edit(0), "1\n2");
  // The size of 5 also limits the length, so "a b&c" is kept of these eight characters.
  support::ReplaceText(Edit(1), "a b&cdef");
  support::TypeText(Edit(2), "-4x.2");
  // Button 0 is the checkbox, and 1 and 2 are the two radio buttons named x. Clicking 2 after 1
  // clears 1, so x=2 is sent alone.
  for (const int button : {0, 1, 2}) support::Click(Button(button));
  support::ChooseItem(Combo(0), 1);
  support::Click(Button(4));
  // The integer field refuses '-', 'x' and '.', which accounts for all three and leaves "42".
  // Cutting the text in t to its length was silent.
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(Document().m_forms[0].inputs.front().initialValue, "a b&c");
  EXPECT_EQ(Submission().query, "s=B&area=1%0D%0A2&t=a+b%26c&n=42&c=on&h=a%2Db&x=2&y=3");

  // Submitting put the typed text into initialValue, yet a reset must bring back the "old" that
  // the page gave.
  support::Click(Button(5));
  EXPECT_EQ(Submission().query, initial);
  EXPECT_EQ(user::GetWindowText(Button(4)), "Submit");
}

TEST_F(ViewTest, FieldsBeyondAFullPoolGetNoControl) {
  std::string html = "<form action=x>";
  for (int index = 0; index < 130; ++index) {
    html += "<input size=1><input type=checkbox><select name=s></select>";
  }
  StartWith(html);
  const HtmlForm& form = Document().m_forms[0];
  // Each of the three kinds is asked for 130 times. The edits run out at 80, the checkboxes at 125
  // and the selects at 25; the fields beyond that stay in the form without a control.
  EXPECT_EQ(std::ranges::count_if(form.inputs, &FormField::HasControl), 80 + 125);
  EXPECT_EQ(std::ranges::count_if(form.selects, &FormField::HasControl), 25);
}

TEST_F(ViewTest, PrintingPutsEveryLineOnExactlyOneSheet) {
  std::string html;
  std::string expected;
  for (int line = 0; line < 400; ++line) {
    if (line == 300) html += "<table border>";
    // The letter before each number keeps neighbours apart once blanks are removed: "n1n2" can't
    // be taken for "n12". The last 100 lines are table rows, so page breaks fall in both kinds of
    // content.
    html += kernel::Format(line < 300 ? "n%d<br>" : "<tr><td>n%d</td></tr>", line);
    expected += kernel::Format("n%d", line);
  }
  const std::string toText = support::RunProgram({"which", "pdftotext"}).output;
  ASSERT_FALSE(toText.empty());
  StartWith(html + "</table>");
  PressKey(Page(), user::VK_NEXT);
  const QImage before = Picture();

  const auto printer = std::make_shared<QPrinter>();
  printer->setOutputFileName("out.pdf");
  const auto print = [&](int first, std::optional<int> last) {
    const auto answer = user::printDialogSeam.Override([&](HWND) {
      return user::PrintJob{gdi::Owned(gdi::qt::CreatePrinterDC(printer)), first, last};
    });
    ClickButton(framework::kPrint);
    // The path printed by "which" ends in a line end, which is cut off here.
    std::string text =
        support::RunProgram({toText.substr(0, toText.size() - 1), "-raw", "out.pdf", "-"}).output;
    // Form feeds are kept, because pdftotext ends each page with one and the checks below find the
    // sheets by them.
    std::erase_if(text, [](char character) { return character == '\n' || character == ' '; });
    return text;
  };
  std::string all = print(1, std::nullopt);
  // Two form feeds in a row would mean an empty sheet.
  EXPECT_THAT(all, testing::Not(testing::HasSubstr("\f\f")));
  const size_t second = all.find('\f') + 1;
  // Printing sheet 2 alone must give the text after the first form feed, up to and including the
  // second.
  EXPECT_EQ(print(2, 2), all.substr(second, all.find('\f', second) + 1 - second));
  std::erase(all, '\f');
  EXPECT_EQ(all, expected);
  printer->setPageOrientation(QPageLayout::Landscape);
  all = print(1, std::nullopt);
  std::erase(all, '\f');
  EXPECT_EQ(all, expected) << "on paper that is shorter than the usual area";
  // The view was scrolled before printing, and two jobs on different paper must leave its picture
  // unchanged.
  EXPECT_TRUE(before == Picture());

  // This override replaces the one inside print, which ended with that call. A job without a
  // device context gives the message without a reason.
  const auto noPrinter = user::printDialogSeam.Override([](HWND) { return user::PrintJob{}; });
  ClickButton(framework::kPrint);
  EXPECT_THAT(messages_.Take(), ElementsAre("Could not print the document."));
}

TEST_F(ViewTest, AFileThatCannotBePrintedToIsSaidWithTheReasonAndLeftUnmade) {
  StartWith("<title>Page</title>text");
  folder_.Write("file", "");
  const auto printer = std::make_shared<QPrinter>();
  const auto answer = user::printDialogSeam.Override(
      [&](HWND) { return user::PrintJob{gdi::Owned(gdi::qt::CreatePrinterDC(printer))}; });
  // The first path has a folder that doesn't exist and the second runs through an ordinary file,
  // so the system gives two different reasons.
  for (const char* name : {"missing/out.pdf", "file/out.pdf"}) {
    printer->setOutputFileName(QString::fromStdString(folder_.Path(name)));
    ClickButton(framework::kPrint);
  }
  EXPECT_THAT(messages_.Take(),
              ElementsAre("Could not print the document: No such file or directory.",
                          "Could not print the document: Not a directory."));
  EXPECT_EQ(printer->outputFileName().toStdString(), folder_.Path("file/out.pdf"));
  // The same printer object serves again after both failures, so neither may leave it unusable.
  printer->setOutputFileName(QString::fromStdString(folder_.Path("out.pdf")));
  ClickButton(framework::kPrint);
  EXPECT_THAT(folder_.Read("out.pdf"), testing::StartsWith("%PDF"));
}

}  // namespace
}  // namespace zorvan
