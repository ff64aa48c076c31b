/*
 * Works the graph definition dialog, and the dialogs it opens, through scripted callbacks, and
 * checks the preview, the graph and what is left behind. Run opens the outer dialog and hands its
 * window to a callback; Open does the same for an inner dialog from within that callback, so the
 * scripts nest as the dialogs do. Edits show in the preview while the dialog is open but reach the
 * graph only through OK, so results are read from the graph after Run returns.
 */
#include <cstring>

#include "kernel/module.h"
#include "tests/kxchart/dialogs/dialog_fixture.h"
#include "user/message_loop.h"

namespace kxchart::test {
namespace {

// These must be the numbers that the dialogs give their controls; the tests find the controls by
// nothing else.
enum ControlId {
  kName = 1512,
  kLegendList = 1517,
  kOverlap = 1527,
  kSpacing = 1528,
  kTitle = 1529,
  kTitleButton = 1535,
  kLegendButton = 1536,
  kValueAxisButton = 1538,
  kSeriesAxisButton = 1539,
  kHelpButton = 1543,
  k3DButton = 1545,
  kPreview = 1547,
  kTypeButton = 1553,
  kSeriesSortList = 1554,
  kCategorySortList = 1555,
  kPieButton = 1556,

  // Of the dialogs that it opens.
  kRotationBar = 1615,
  kAutoScaleBox = 1712,
  kMaximum = 1715,
  kMinimum = 1716,
  kColumn3DButton = 1858,
  kPieTypeButton = 1854,
  kExpression = 1919,
};

class DefinitionDialog : public DialogFixture {
 protected:
  // Hides the fixture's Run, which also takes the dialog to open. A test that needs another dialog
  // has to call DialogFixture::Run by its full name.
  int32_t Run(int button, const support::DialogScript::Step& act = {}) {
    return DialogFixture::Run(BGR_GRAPHDEFDLG, button, act);
  }

  /// Each change must show in the preview at once.
  void ChangeEverything(HWND dialog) {
    // The order matters: the type becomes a 3D column first, because the 3D button that the next
    // change presses is disabled for a flat column graph.
    const std::function<void()> changes[] = {
        [&] { Open(dialog, kTypeButton, IDOK, [](HWND inner) { Press(inner, kColumn3DButton); }); },
        [&] {
          Open(dialog, k3DButton, IDOK, [](HWND inner) {
            support::DragThumb(GetDlgItem(inner, kRotationBar), user::Bar::Control, 30);
          });
        },
        [&] {
          Open(dialog, kValueAxisButton, IDOK, [](HWND inner) {
            Press(inner, kAutoScaleBox);
            ReplaceText(inner, kMinimum, "0");
            ReplaceText(inner, kMaximum, "500");
          });
        },
        [&] {
          // The title's expression, not its text: 1+1 is evaluated, and the graph shows "2".
          Open(dialog, kTitleButton, IDOK,
               [](HWND inner) { ReplaceText(inner, kExpression, "1+1"); });
        },
        [&] { ChooseItem(dialog, kSeriesSortList, "Descending"); },
        [&] { ChooseItem(dialog, kCategorySortList, "Descending"); },
        [&] { ChooseItem(dialog, kLegendList, "Right"); },
        [&] { ReplaceText(dialog, kSpacing, "20\t"); },
    };
    for (const auto& change : changes) {
      const support::Canvas before = Look(dialog, kPreview);
      change();
      // The index names the change that did not show, such as 2 for the value axis.
      EXPECT_FALSE(Look(dialog, kPreview).SamePixelsAs(before)) << &change - changes;
    }
    // No tab follows, so this entry is still being edited when the dialog's closing button is
    // pressed, and OK has to take it over as well.
    ReplaceText(dialog, kTitle, "Sales");
  }
};

TEST_F(DefinitionDialog, OnlyOkBringsTheChangesToTheGraph) {
  const support::Canvas before(kSize);
  const support::Canvas after(kSize);
  ShowOn(before);
  EXPECT_EQ(Run(IDCANCEL, [&](HWND dialog) { ChangeEverything(dialog); }), 1);
  // Updates the graph before it is drawn again, so that a change which Cancel had let through
  // would show in the second picture.
  BGR_UPDATEGRAPH(graph_, after.dc());
  ShowOn(after);
  EXPECT_TRUE(after.SamePixelsAs(before));

  EXPECT_EQ(Run(IDOK, [&](HWND dialog) { ChangeEverything(dialog); }), 0);
  EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), BGR_TYPE_COLUMN_3D);
  EXPECT_EQ(BGR_GETROTATION(graph_), 30);
  EXPECT_EQ(BGR_GETGAP(graph_), 20);
  EXPECT_EQ(BGR_GETLEGEND(graph_), BGR_LEGEND_RIGHT);
  EXPECT_STREQ(BGR_GETTITLE(graph_), "Sales");
  // Descending order puts Windows before Unix and Mac, and the last category, E, at the front.
  EXPECT_THAT(SeriesNames(), ElementsAre("Windows", "Unix", "Mac"));
  EXPECT_EQ(Categories().front(), "E");
  Record();
  // "2" is the value of the title's expression 1+1 and "500" the top of the value axis, so both
  // inner dialogs' changes are drawn.
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"2", "500"}));
  EXPECT_THAT(messages_.Take(), ElementsAre());
}

TEST_F(DefinitionDialog, ControlsFollowTheGraph) {
  MakePlain(BGR_TYPE_COLUMN, {{1}});
  params_.caption = "Mine";
  params_.hostContext = nullptr;
  Run(IDCANCEL, [&](HWND dialog) {
    // Removes the disabled controls from the list and keeps the order of the rest, which the
    // expected lists must follow.
    const auto enabled = [&] {
      std::vector<int> ids{kName,        kLegendList,   kOverlap,         kSpacing,
                           kTitleButton, kLegendButton, kValueAxisButton, kSeriesAxisButton,
                           kHelpButton,  k3DButton,     kPieButton};
      std::erase_if(ids, [&](int id) { return !IsEnabled(dialog, id); });
      return ids;
    };
    EXPECT_EQ(user::GetWindowText(dialog), "Mine");
    EXPECT_THAT(ItemsOf(dialog, kLegendList),
                ElementsAre("(None)", "Bottom", "Top", "Left", "Right"));
    EXPECT_THAT(enabled(), ElementsAre(kOverlap, kSpacing, kValueAxisButton));
    Open(dialog, kTypeButton, IDOK, [](HWND gallery) {
      EXPECT_EQ(user::GetWindowText(gallery), "Graph Type");
      Press(gallery, kPieTypeButton);
    });
    ChooseItem(dialog, kLegendList, "Top");
    ReplaceText(dialog, kTitle, "T\t");
    // Of the three controls enabled for the column graph none is left: a pie has no overlap,
    // spacing or value axis to set.
    EXPECT_THAT(enabled(), ElementsAre(kLegendList, kTitleButton, kLegendButton, kPieButton));
  });
}

TEST_F(DefinitionDialog, AGraphWithoutItemsIsPreviewedWithTestDataThatItDoesNotGet) {
  BGR_DESTROYGRAPH(graph_);
  // The fixture's own pointer is replaced along with the parameter, so that later calls do not use
  // the destroyed graph.
  params_.graph = graph_ = BGR_CREATEGRAPH(nullptr, storage_.Manager(), nullptr, 400, 300);
  // Green in the preview shows that something is drawn for the empty graph. OK must still leave
  // the graph without series.
  Run(IDOK, [](HWND dialog) { EXPECT_GT(Look(dialog, kPreview).Count(kGreen), 0); });
  EXPECT_EQ(BGR_GETSERIESCOUNT(graph_), 0);
}

TEST_F(DefinitionDialog, ABadEntryGivesOneMessageAndKeepsTheDialogOpen) {
  const int32_t result = Run(IDOK, [&](HWND dialog) {
    ReplaceText(dialog, kSpacing, "x");
    // Both leaving the field and OK could report the entry, yet just one message may appear, and
    // the focus must return to the field.
    Press(dialog, IDOK);
    EXPECT_THAT(messages_.Take(),
                ElementsAre("Entry 'x' not valid!\n\nGap must be a whole percentage."));
    EXPECT_EQ(user::GetFocus(), GetDlgItem(dialog, kSpacing));

    // A number out of range is corrected: 1000 gives one message and ends as 999, while an overlap
    // of 150 becomes 100 with no message.
    ReplaceText(dialog, kSpacing, "1000\t");
    EXPECT_EQ(messages_.Take().size(), 1U);
    ReplaceText(dialog, kOverlap, "150\t");
  });
  EXPECT_EQ(result, 0);
  EXPECT_THAT(messages_.Take(), ElementsAre());
  EXPECT_EQ(BGR_GETGAP(graph_), 999);
  EXPECT_EQ(BGR_GETOVERLAP(graph_), 100);
}

TEST_F(DefinitionDialog, TheCallerChecksTheName) {
  std::strcpy(params_.name, "taken");
  params_.nameEditable = 1;
  // Nonzero accepts the name, so "taken" is refused.
  params_.checkName = [](const char* name, void*) -> int16_t {
    return std::strcmp(name, "taken") != 0;
  };
  Run(IDOK, [&](HWND dialog) {
    Press(dialog, IDOK);
    // The refused name is left selected, so typing replaces it. Of the 50 letters typed the field
    // keeps 40, and that name passes the check when Run presses OK.
    EXPECT_EQ(user::GetSelectedText(user::GetFocus()), "taken");
    support::TypeText(user::GetFocus(), std::string(50, 'n'));
  });
  EXPECT_EQ(params_.name, std::string(40, 'n'));
  EXPECT_THAT(messages_.Take(), ElementsAre());
}

TEST_F(DefinitionDialog, HelpShowsTheDialogsTopic) {
  Run(IDCANCEL, [](HWND dialog) { Press(dialog, kHelpButton); });
  EXPECT_THAT(messages_.Take(), ElementsAre(testing::HasSubstr("legend")));
}

// The outer window is destroyed while its command handler still waits for the inner dialog to end.
// The call must then return -1, and still release the control library.
TEST_F(DefinitionDialog, SurvivesBeingDestroyedWhileAnInnerDialogWaits) {
  script_.Next([&](HWND dialog) {
    // Has to be set before the command is sent, because the command opens the inner dialog and
    // does not return until that has ended.
    script_.Next([=](HWND /*text*/) { user::DestroyWindow(dialog); });
    user::SendCommand(dialog, {kLegendButton});
  });
  EXPECT_EQ(BGR_GRAPHDEFDLG(nullptr, &params_), -1);
  EXPECT_EQ(kernel::GetModuleHandle("KXCONTROL"), nullptr);
}

TEST_F(DefinitionDialog, NoDialogLeavesAnythingBehind) {
  // Runs each dialog once with OK and once with Cancel, then counts pool blocks and GDI objects.
  // The first round may create things that are kept for good, so the second is compared with the
  // first and not with zero.
  const auto runAll = [&] {
    for (const Dialog dialog :
         {BGR_GRAPHDEFDLG, BGR_GRAPH3DDLG, BGR_GRAPHAXDLG, BGR_GRAPHGALLERYDLG, BGR_GRAPHTEXTDLG}) {
      EXPECT_EQ(DialogFixture::Run(dialog, IDOK), 0);
      EXPECT_NE(DialogFixture::Run(dialog, IDCANCEL), 0);
    }
    // Lets pending work finish first, so that it is not counted as left behind.
    support::Settle();
    return std::pair(kxcore::TotalUsage(storage_.Manager()), gdi::LiveObjectCount());
  };
  const auto first = runAll();
  EXPECT_EQ(runAll(), first);
  // A null handle means the library is no longer loaded: the dialogs have let go of it as often as
  // they loaded it.
  for (const char* name : {"KXCONTROL", "KXBASE", "kxgfp040"}) {
    EXPECT_EQ(kernel::GetModuleHandle(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace kxchart::test
