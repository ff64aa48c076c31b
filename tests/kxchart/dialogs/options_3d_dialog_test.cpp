/*
 * Works the scroll bars, the spin control and the depth field of the 3-D options dialog and
 * compares the preview, the controls and the graph. The same steps run under Cancel and then under
 * OK, which shows that the graph takes the new view on OK alone.
 */
#include "tests/kxchart/dialogs/dialog_fixture.h"
#include "user/message_loop.h"

namespace kxchart::test {
namespace {

using namespace user;

// The entries without a number count on from kElevation, so kRotation is 1615 and kPerspective
// 1616. Inserting one between them would shift those ids.
enum : int {
  kPreview = 1608,
  kElevation = 1614,
  kRotation,
  kPerspective,
  kDepth = 1619,
  kSpin = 1622
};

class Options3DDialog : public DialogFixture {
 protected:
  Options3DDialog() { BGR_SETGRAPHTYPE(graph_, BGR_TYPE_COLUMN_3D); }

  // Scroll bars report to their parent, so the message goes to the dialog and carries the
  // control's handle in lParam. Position 0 will do, as the codes used here are steps and jumps.
  static void Request(HWND dialog, int id, uint16_t code) {
    const Scroll scroll{code, 0, GetDlgItem(dialog, id)};
    SendMessage(dialog, id == kRotation ? WM_HSCROLL : WM_VSCROLL, scroll.wParam(),
                scroll.lParam());
  }
};

TEST_F(Options3DDialog, BarsTurnThePreviewAndOnlyOkTurnsTheGraph) {
  const auto turn = [](HWND dialog) {
    const support::Canvas before = Look(dialog, kPreview);
    support::DragThumb(GetDlgItem(dialog, kRotation), Bar::Control, 85);
    EXPECT_FALSE(Look(dialog, kPreview).SamePixelsAs(before));
    Request(dialog, kRotation, SB_PAGEDOWN);
    Request(dialog, kElevation, SB_PAGEUP);
    Request(dialog, kElevation, SB_TOP);
    Request(dialog, kPerspective, SB_LINEUP);
    // The bar runs against the value: one line up takes the perspective from 2 to 3, which is
    // position 100 - 3 = 97.
    EXPECT_EQ(GetScrollPos(GetDlgItem(dialog, kPerspective), Bar::Control), 97);
    Request(dialog, kSpin, SB_LINEUP);
    EXPECT_EQ(GetDlgItemText(dialog, kDepth), "101");
  };
  const auto view = [&] {
    return std::array<int, 4>{BGR_GETROTATION(graph_), BGR_GETELEVATION(graph_),
                              BGR_GETPERSPECTIVE(graph_), BGR_GETDEPTH(graph_)};
  };
  EXPECT_EQ(Run(BGR_GRAPH3DDLG, IDCANCEL, turn), 1);
  EXPECT_THAT(view(), ElementsAre(-20, 20, 2, 100));
  EXPECT_EQ(Run(BGR_GRAPH3DDLG, IDOK, turn), 0);
  EXPECT_THAT(view(), ElementsAre(90, 10, 3, 101));
}

TEST_F(Options3DDialog, ADepthOutOfRangeIsReportedOnceAndKeepsItOpen) {
  const auto correct = [&](HWND dialog) {
    // The field keeps three characters, so 6000 is reported as 600, still above 500. The newline
    // submits the entry before Run presses OK.
    ReplaceText(dialog, kDepth, "6000\n");
    EXPECT_THAT(
        messages_.Take(),
        ElementsAre("Entry '600' not valid!\n\nDepth must be a whole number between 10 and 500."));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kDepth));
    EXPECT_EQ(BGR_GETDEPTH(graph_), 100);
    ReplaceText(dialog, kDepth, "250");
  };
  EXPECT_EQ(Run(BGR_GRAPH3DDLG, IDOK, correct), 0);
  EXPECT_EQ(BGR_GETDEPTH(graph_), 250);
}

}  // namespace
}  // namespace kxchart::test
