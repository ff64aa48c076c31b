/*
 * Drives in-place activation from both sides: the host calls the control's entry points, and the
 * object calls back through the site interfaces behind probe.site. A test first fills a site with
 * a note, then activates it, acts on menus, keys or focus, and checks what the site logged against
 * what the server recorded in probe. The tests about sharing the menu bar run twice, with a plain
 * and with an MDI frame. Take returns what came since the last Take, so the place of each such
 * call decides which requests an expectation covers.
 */
#include "tests/kxchart/roi/fixture.h"

namespace roi_test {
namespace {

using namespace ole;

// Needs a running note. It takes the first one in probe.notes, so the answer is unambiguous only
// while a single object runs.
HWND EditorWindow() {
  HWND window = nullptr;
  probe.notes.at(0)->GetWindow(window);
  return window;
}

class FrameKindTest : public TaskTest, public testing::WithParamInterface<bool> {
 protected:
  // Destruction runs in reverse order: the site goes first, because it refers to the other two,
  // and the base class looks for leftover objects last.
  Script script_;
  Frame frame_{/*isMdi=*/GetParam()};
  Site site_{frame_, script_};
};

INSTANTIATE_TEST_SUITE_P(PlainAndMdi, FrameKindTest, testing::Bool());

TEST_P(FrameKindTest, AnActiveObjectSharesTheFrameAndGivesItBack) {
  site_.Fill("a");
  ASSERT_EQ(site_.Activate(kRoiUiActivate), 0);
  // The list is both the filter and the expected result, so a request that is missing, repeated or
  // out of order fails the test.
  const std::vector<int> activation = {
      kNotifyInPlaceActivating, kNotifyUiActivating,  kQueryMenuGroupCount, kQueryMenuGroups,
      kQueryFrameBorderSpace,   kQueryTakeFrameSpace, kNotifyFocusSet};
  EXPECT_EQ(site_.Take(activation), activation);
  EXPECT_EQ(site_.seen[kQueryTakeFrameSpace].rect.top, 20);
  EXPECT_EQ(site_.status, "Editing the note");
  EXPECT_EQ(user::GetParent(EditorWindow()), frame_.document);
  EXPECT_EQ(user::GetRectInParent(EditorWindow()), Site::kPosition);
  // The object's own window shows the content while it is active, so the control itself must draw
  // nothing.
  EXPECT_TRUE(site_.Picture().InkBounds().IsEmpty());
  if (frame_.isMdi) {
    EXPECT_THAT(frame_.Menus(), ElementsAre("File", "View", "Tools", "&Note", "Window"));
  } else {
    EXPECT_THAT(frame_.Menus(), ElementsAre("File", "View", "Tools", "Window", "&Note"));
  }

  // The server's menu and the frame share a command number, so a command has to be routed by the
  // menu it came from. The first choice must change the note, and only the second may reach the
  // frame's log.
  ASSERT_TRUE(support::ChooseMenuItem(frame_.window, {"Note", "Next Colour"}));
  ASSERT_TRUE(support::ChooseMenuItem(frame_.window, {"View", "Host Item"}));
  EXPECT_THAT(frame_.commands, ElementsAre(Frame::kHostCommand));
  EXPECT_EQ(probe.notes.at(0)->content().color, kBlue);
  support::TypeText(EditorWindow(), "bc");
  // Drops what activation and typing logged, so that the focus request below can only stem from
  // SetFocus.
  site_.Take({});
  user::SetFocus(site_.window);
  support::Settle();
  EXPECT_THAT(site_.Take({kNotifyFocusKilled}), ElementsAre(kNotifyFocusKilled));
  EXPECT_EQ(site_.seen[kNotifyFocusKilled].window, site_.window);

  ASSERT_EQ(KXROI_CONTROLINPLACEDEACTIVATE(site_), 0);
  const std::vector<int> deactivation = {kNotifyUiDeactivating, kNotifyInPlaceDeactivating,
                                         kNotifyInPlaceDeactivated, kNotifyRepaint};
  EXPECT_EQ(site_.Take(deactivation), deactivation);
  // The same handle as before activation, not a rebuilt menu with equal texts.
  EXPECT_EQ(user::GetMenu(frame_.window), frame_.bar);
  EXPECT_TRUE(support::ChooseMenuItem(frame_.window, {"File", "Host Item"}));
  EXPECT_EQ(frame_.commands.size(), 2);
  EXPECT_EQ(site_.Picture().At(100, 80), kBlue);
  // The "a" from Fill and the "bc" typed into the editor.
  EXPECT_EQ(site_.GetText(), "abc");
}

TEST_P(FrameKindTest, AFrameWithoutAMenuHasNoneAfterwardsEvenIfTheObjectSetsItsMenuTwice) {
  user::SetMenu(frame_.window, nullptr);
  // The host refuses to give its menu groups, which leaves the object's menu alone in the bar.
  site_.answers[kQueryMenuGroups] = -1;
  site_.Fill("");
  ASSERT_EQ(site_.Activate(kRoiShow), 0);
  EXPECT_THAT(frame_.Menus(), ElementsAre("&Note"));
  // The second SetMenu comes while the object's menu is already showing. If the menu found now
  // were remembered as the frame's own, the frame would end up with &Note instead of no menu.
  const MenuDescriptor again{user::GetMenu(frame_.window)};
  EXPECT_EQ(Query<IOleInPlaceFrame>(probe.site)->SetMenu(again.shared, &again, EditorWindow()),
            S_OK);
  KXROI_CONTROLINPLACEDEACTIVATE(site_);
  EXPECT_EQ(user::GetMenu(frame_.window), nullptr);
}

// If each control just restored the menu that it had found, ending the first would bring the bar
// back too early, and ending the second would bring back the menu of an object that is no longer
// active.
TEST_P(FrameKindTest, TheFrameGetsItsMenuBackFromTwoObjectsThatWereActiveAtOnce) {
  Site second(frame_, script_);
  for (Site* site : {&site_, &second}) {
    site->Fill("");
    ASSERT_EQ(site->Activate(kRoiUiActivate), 0);
  }
  KXROI_CONTROLINPLACEDEACTIVATE(site_);
  EXPECT_THAT(frame_.Menus(), Contains("&Note"));
  KXROI_CONTROLINPLACEDEACTIVATE(second);
  EXPECT_EQ(user::GetMenu(frame_.window), frame_.bar);
}

using InPlaceTest = ControlTest;

TEST_F(InPlaceTest, TheHostsCallsReachTheActiveObject) {
  EXPECT_EQ(KXROI_CONTROLPOINTINIPWINDOW(site_, 0, 0), 0);
  site_.Fill("");
  EXPECT_EQ(KXROI_CONTROLPOINTINIPWINDOW(site_, 0, 0), 1);
  ASSERT_EQ(site_.Activate(kRoiUiActivate), 0);
  // The left edge belongs to the object: with left at 50, x = 49 is outside and x = 50 is inside.
  const RECT position{50, 60, 150, 160};
  const RECT clip{0, 0, 400, 400};
  EXPECT_EQ(KXROI_CONTROLINPLACESETOBJECTRECTS(site_, &position, &clip), 0);
  EXPECT_EQ(KXROI_CONTROLPOINTINIPWINDOW(site_, 49, 60), 0);
  EXPECT_EQ(KXROI_CONTROLPOINTINIPWINDOW(site_, 50, 60), 1);

  probe.calls.clear();
  KXROI_CONTROLINPLACEWINDOWACTIVATED(site_, /*isFrame=*/1, /*activated=*/0);
  KXROI_CONTROLINPLACEWINDOWACTIVATED(site_, /*isFrame=*/0, /*activated=*/1);
  EXPECT_THAT(probe.calls, ElementsAre("OnFrameWindowActivate 0", "OnDocWindowActivate 1"));
  // The numbers fit tenths of a millimetre at 96 pixels per inch: 1016 / 254 * 96 = 384 pixels
  // wide. The bottom is negative because y grows upwards; of the 96 pixels of height the tool bar
  // takes 20.
  RECT border{0, 0, 1016, -254};
  EXPECT_EQ(KXROI_CONTROLINPLACERESIZEBORDER(site_, 1, &border), 0);
  EXPECT_EQ(user::GetRectInParent(user::GetChildWindows(frame_.window).back()),
            (gdi::Rect{0, 0, 384, 20}));

  std::vector<int> translated;
  // Plays the host's message loop: it offers each press of K to the object first and swallows it.
  // K alone is no accelerator and gives 0, while Ctrl+K gives 1 and turns the note blue.
  const user::MessageFilter hostLoop([&](const user::MSG& message) {
    if (message.message != user::WM_KEYDOWN || message.wParam != 'K') return false;
    translated.push_back(KXROI_CONTROLINPLACETRANSLATEACCEL(site_, &message));
    return true;
  });
  support::PressKey(site_.window, 'K');
  support::PressKey(site_.window, 'K', user::kControlKey);
  EXPECT_THAT(translated, ElementsAre(0, 1));
  EXPECT_EQ(probe.notes.at(0)->content().color, kBlue);
}

TEST_F(InPlaceTest, DeactivationMayBeRefusedAndEndsTheLockOfAPlainActivation) {
  site_.Fill("kept");
  ASSERT_EQ(site_.Activate(kRoiInPlaceActivate), 0);
  EXPECT_EQ(user::GetMenu(frame_.window), frame_.bar);
  probe.forced["InPlaceDeactivate"] = E_FAIL;
  EXPECT_EQ(Of(KXROI_CONTROLINPLACEDEACTIVATE(site_)), Codes(-4149, -9));
  probe.forced.clear();
  EXPECT_EQ(KXROI_CONTROLINPLACEDEACTIVATE(site_), 0);
  // No note runs any more, so the text read next shows that the content outlived the active
  // object.
  EXPECT_THAT(probe.notes, IsEmpty());
  EXPECT_EQ(site_.GetText(), "kept");
}

TEST_F(InPlaceTest, TheWindowContextFailsWithAnyOfItsQueries) {
  site_.Fill("");
  const Ref<IOleInPlaceSite> site = Query<IOleInPlaceSite>(probe.site);
  WindowContext context;
  for (const int query :
       {kQueryPosition, kQueryWindow, kQueryIsMdi, kQueryFrameWindow, kQueryAccelerators}) {
    // Replacing the whole map refuses one query at a time while the others still succeed. A
    // failure must also leave the context without a frame.
    site_.answers = {{query, 1}};
    EXPECT_EQ(site->GetWindowContext(context), E_FAIL) << query;
    EXPECT_FALSE(context.frame);
  }
  site_.answers.clear();
  ASSERT_EQ(site->GetWindowContext(context), S_OK);
  EXPECT_EQ(context.clip, user::GetClientRect(frame_.document));
  // COM's identity rule: asked for IUnknown, an object must answer with the same pointer through
  // whichever of its interfaces the question comes.
  EXPECT_EQ(Query<IUnknown>(context.frame).get(), context.frame.get());
  EXPECT_EQ(Query<IUnknown>(site).get(), probe.site);
  EXPECT_EQ(Query<IOleWindow>(context.document).get(), context.document.get());
}

TEST_F(InPlaceTest, TheObjectsCallsBecomeRequestsWhoseAnswersGoBack) {
  site_.Fill("");
  const auto sink = Query<IAdviseSink>(probe.site);
  const auto site = Query<IOleInPlaceSite>(probe.site);
  const auto frame = Query<IOleInPlaceFrame>(probe.site);
  const auto document = Query<IOleInPlaceUIWindow>(probe.site);
  gdi::Rect border;
  // Each call is made with its request refused and then accepted. DiscardUndoState succeeds either
  // way. Two rows make the same SetBorderSpace call, because it first asks whether the space is
  // free and then takes it, and the host can refuse at either step.
  const struct {
    int request;
    std::function<HRESULT()> call;
    HRESULT refused;
  } cases[] = {
      {kNotifyEnableModeless, [&] { return frame->EnableModeless(true); }, E_FAIL},
      {kNotifyTranslateAccelerator, [&] { return frame->TranslateAccelerator({}, 42); }, E_FAIL},
      {kNotifyStatusText, [&] { return frame->SetStatusText(nullptr); }, E_FAIL},
      {kNotifyContextHelp, [&] { return frame->ContextSensitiveHelp(true); }, E_FAIL},
      {kNotifyDeactivateAndUndo, [&] { return site->DeactivateAndUndo(); }, E_FAIL},
      {kNotifyScroll, [&] { return site->Scroll({}); }, E_NOTIMPL},
      {kNotifyDiscardUndoState, [&] { return site->DiscardUndoState(); }, S_OK},
      {kQueryDocumentBorder, [&] { return document->GetBorder(border); }, E_FAIL},
      {kQueryDocumentBorderSpace, [&] { return document->SetBorderSpace(nullptr); },
       INPLACE_E_NOTOOLSPACE},
      {kQueryTakeDocumentSpace, [&] { return document->SetBorderSpace(nullptr); },
       INPLACE_E_NOTOOLSPACE},
  };
  for (const auto& [request, call, refused] : cases) {
    site_.answers = {{request, -1}};
    EXPECT_EQ(call(), refused) << request;
    site_.answers.clear();
    EXPECT_EQ(call(), S_OK) << request;
  }
  EXPECT_EQ(site_.seen[kNotifyTranslateAccelerator].key.command, 42);

  site_.Take({});
  // Once the host has refused the space, the control must not go on to take it, so
  // kQueryTakeFrameSpace is looked for but not expected.
  site_.answers = {{kQueryFrameBorderSpace, 1}};
  frame->SetBorderSpace(&border);
  sink->OnDataChange(PictureFormat(), {});
  sink->OnRename(Moniker::OfFile("x"));
  EXPECT_THAT(site_.Take({kQueryTakeFrameSpace, kNotifyDataChanged, kNotifyMonikerChanged}),
              ElementsAre(kNotifyDataChanged, kNotifyMonikerChanged));

  // The references taken above keep the interfaces alive after the control is gone. Every call
  // must then fail by itself, even DiscardUndoState, which a refusing host could not make fail.
  site_.Destroy();
  for (const auto& [request, call, refused] : cases) EXPECT_EQ(call(), E_FAIL) << request;
}

}  // namespace
}  // namespace roi_test
