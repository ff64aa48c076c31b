/*
 * Follows a linked note through saving, loading, editing and repair. The fixture writes a note
 * file, links its item A1 into a control and keeps the link in a storage; Reload then saves and
 * reopens it, which is when an automatic link looks at its source. Dialogs that come up on the way
 * are answered by steps queued beforehand, one for each dialog in the order of appearance. The
 * colour of the picture tells which state of the source the link shows: the file starts yellow,
 * and changes mostly turn it blue.
 */
#include "kernel/code_page.h"
#include "kxoledlg/dialogs.h"
#include "tests/kxchart/roi/fixture.h"

namespace roi_test {
namespace {

using namespace kxoledlg;
using support::Click;

class LinkTest : public ControlTest {
 protected:
  // The members below are initialised before this body runs, so the file and the storage already
  // exist here.
  LinkTest() { EXPECT_EQ(site_.InsertFile(path_, /*link=*/true, "A1", storage_), 0); }

  /// Saves and loads the link again. The progress dialog ends by itself; `repair` acts in the links
  /// dialog, to which the prompt about a missing source leads.
  void Reload(support::DialogScript::Step repair = nullptr, bool automatic = true) {
    ASSERT_EQ(KXROI_CONTROLSAVE(site_), 0);
    support::DialogScript dialogs;
    if (automatic) dialogs.Next([](HWND) {});
    if (repair) {
      dialogs.Next([](HWND prompt) { Click(prompt, kLinksButton); });
      dialogs.Next([&](HWND links) {
        // Points to a local of Reload, so ChangeSource can only be used from within a repair step.
        dialogs_ = &dialogs;
        repair(links);
        // A repair may have closed the dialog itself, and then there is no button left to press.
        if (user::IsWindowVisible(links)) Click(links, user::IDOK);
      });
    }
    ASSERT_EQ(site_.Open(storage_), 0);
  }

  void ChangeSource(HWND links, const std::string& name) {
    // The step is queued before the click, since the click is what brings up the dialog that it
    // answers.
    dialogs_->Next([&](HWND dialog) {
      user::SetDlgItemText(dialog, kFileField, name);
      Click(dialog, user::IDOK);
    });
    Click(links, kChangeSourceButton);
  }

  bool Shows(COLORREF color) { return site_.Picture().Count(color) > 0; }

  std::string path_ = WriteNoteFile("note.nt", "first");
  HROISTORAGE storage_ = Opened("document");
  support::DialogScript* dialogs_ = nullptr;
  support::MessageBoxLog boxes_;
};

TEST_F(LinkTest, FollowsItsFileWhenItIsLoaded) {
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), path_ + "!A1");
  EXPECT_THAT(probe.notes, IsEmpty());
  // Counts from zero to show that loading a link whose file has not changed starts no server.
  probe.started = 0;
  Reload();
  EXPECT_EQ(probe.started, 0);

  WriteNoteFile("note.nt", "second", kBlue);
  // Rewriting the file alone changes nothing; the control keeps its old picture until the link is
  // loaded again.
  EXPECT_TRUE(Shows(kYellow));
  Reload();
  EXPECT_TRUE(Shows(kBlue));
}

TEST_F(LinkTest, FollowsARunningSourceAtOnceAndIsNeverActiveInPlace) {
  ASSERT_EQ(site_.Activate(kRoiUiActivate), 0);
  EXPECT_THAT(site_.Take({kNotifyInPlaceActivating}), IsEmpty());
  // A link opens its editor in a window of its own, which is found by a point on the screen.
  const HWND editor = user::WindowFromPoint({600, 200});
  ASSERT_TRUE(support::ChooseMenuItem(editor, {"Note", "Next Colour"}));
  EXPECT_THAT(site_.Take({kNotifyViewChanged}), ElementsAre(kNotifyViewChanged));
  EXPECT_TRUE(Shows(kBlue));
  support::CloseWindow(editor);
  EXPECT_THAT(probe.notes, IsEmpty());
  // Closing the editor kept the new colour, unlike clearing the source object in the next test.
  Reload();
  EXPECT_TRUE(Shows(kBlue));
}

TEST_F(LinkTest, FollowsASourceThatSomebodyElseStartsAndDoesNotKeepItRunning) {
  // The script object runs the source from the same file, without any action of the link. The
  // embedded copy then loads that file once more, and this must not divert the link from the
  // running source.
  const RunObjectRef source = script_.NewObject(nullptr);
  script_.Call(KXROI_OPEN_OBJECT, source, {Text(path_.c_str())});
  Site copy(frame_, script_);
  ASSERT_EQ(copy.InsertFile(path_, /*link=*/false), 0);  // loads the file a second time
  script_.Set(source, "Color", kxrun::LongValue(kBlue));
  EXPECT_TRUE(Shows(kBlue));
  script_.Call(KXROI_CLEAR_OBJECT, source);
  // Neither the link nor the copy may hold a note once the script has let go of its own.
  EXPECT_THAT(probe.notes, IsEmpty());

  // The change was never saved.
  Reload();
  EXPECT_TRUE(Shows(kYellow));
}

// A script reaches what the link is bound to. A note takes scripts; its items take none, which
// leaves the control's dispatcher without an object.
TEST_F(LinkTest, AScriptReachesTheSourceThatTheLinkBindsWhereThatTakesScripts) {
  const std::string whole = WriteNoteFile("whole.nt", nullptr);
  const auto insert = [&](const std::string& path, const std::string& item) {
    // The path and the item are captured by value because the closure runs later, in the loop,
    // when the strings built for this call are gone.
    return [&, path, item] { ASSERT_EQ(site_.InsertFile(path, true, item, storage_), 0); };
  };
  // The server copies a note's first item, or the whole note when it has none.
  const auto paste = [&](const std::string& path) {
    return [&, path] {
      ASSERT_EQ(site_.InsertFile(path, /*link=*/true), 0);
      ASSERT_EQ(site_.Activate(kRoiOpen), 0);
      const HWND editor = user::WindowFromPoint({600, 200});
      ASSERT_TRUE(support::ChooseMenuItem(editor, {"Note", "Copy"}));
      // The editor is closed before pasting, so the link has to be made from what stays on the
      // clipboard.
      support::CloseWindow(editor);
      ASSERT_EQ(KXROI_CONTROLCLIPBOARDPASTELINK(site_), 0);
    };
  };
  const struct {
    std::function<void()> link;
    std::string source;
    std::string text;
    Codes read;
  } cases[] = {
      {insert(whole, ""), whole, "whole", {0, 0}},
      {insert(path_, "A1"), path_ + "!A1", "error 539", {-4076, -9}},
      {paste(whole), whole, "whole", {0, 0}},
      {paste(path_), path_ + "!A1", "error 539", {-4076, -9}},
  };
  const DispatchPropertyParams params{script_.context().CallRecord(), nullptr, "Text"};
  // Fetched once, before the loop replaces the object four times. The same dispatcher must reach
  // whatever the control is linked to at the time.
  const HROIDISPATCHER dispatcher = script_.DispatcherOf(site_.variable.content.object);
  for (const auto& [link, source, text, read] : cases) {
    link();
    ASSERT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), source);
    // Making the link leaves no note running, and reading the text binds the source and starts
    // one. The next case finds none again, so a new link has to release the source of the old one.
    EXPECT_THAT(probe.notes, IsEmpty());
    EXPECT_EQ(site_.GetText(), text) << source;
    EXPECT_EQ(probe.notes.size(), 1) << source;
    EXPECT_EQ(Of(KXROI_DISPATCHERGETPROPERTY(dispatcher, &params)), read) << source;
    // Removes the value that the property call left in the context before the next case.
    script_.context().TakeReturnValue();
  }
}

TEST_F(LinkTest, AnAutomaticLinkIsNotLoadedWhereTheHostNamesNoWindowForItsDialogs) {
  ASSERT_EQ(KXROI_CONTROLSAVE(site_), 0);
  // The host refuses to name its window, so loading fails and leaves the control empty. The same
  // storage loads once the answer is given, so the failed attempt has not harmed it.
  site_.answers[kQueryWindow] = 1;
  EXPECT_EQ(Of(site_.Open(storage_)), Codes(-4019, -9));
  EXPECT_FALSE(site_.HasObject());
  site_.answers.clear();
  support::DialogScript dialogs;
  dialogs.Next([](HWND) {});
  ASSERT_EQ(site_.Open(storage_), 0);
  EXPECT_TRUE(Shows(kYellow));
}

TEST_F(LinkTest, AMissingFileOrItemIsReported) {
  // The user code tells the cases apart: -2 for an item that the file lacks, -1 for a missing
  // file.
  EXPECT_EQ(Of(site_.InsertFile(path_, true, "Z9")), Codes(-4095, -2));
  EXPECT_EQ(Of(site_.InsertFile(folder_.Path("none"), true)), Codes(-4094, -1));
}

TEST_F(LinkTest, TheUserRedirectsALinkWhoseFileHasMoved) {
  std::filesystem::remove(path_);
  const std::string moved = WriteNoteFile("déplacé.nt", "second", kBlue);
  Reload([&](HWND links) {
    const HWND list = user::GetDlgItem(links, kLinkList);
    EXPECT_THAT(ItemsOf(list), ElementsAre("note.nt!A1   (Note, Unavailable)"));
    // A source that cannot be found brings up a message, and the dialog stays usable for a second
    // try.
    ChangeSource(links, "nowhere!A1");
    EXPECT_THAT(boxes_.Take(), ElementsAre("The source of the link is unavailable."));
    // The dialogs work with ANSI text while paths are UTF-8, so the accented name is converted for
    // the dialog and compared unconverted below.
    ChangeSource(links, kernel::Utf8ToAnsi(moved) + "!A1");
    EXPECT_THAT(ItemsOf(list),
                ElementsAre(kernel::Utf8ToAnsi("déplacé.nt!A1   (Note, Automatic)")));
  });
  EXPECT_TRUE(Shows(kBlue));
  // No repair step is queued this time: the new source was saved with the link, so no prompt may
  // appear.
  Reload();
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), moved + "!A1");
}

TEST_F(LinkTest, ABrokenLinkKeepsItsPictureAndAsksNoMore) {
  std::filesystem::remove(path_);
  // Answers the message box that breaking a link brings up.
  boxes_.answer = user::IDYES;
  Reload([](HWND links) { Click(links, kBreakButton); });
  Reload();
  EXPECT_TRUE(Shows(kYellow));
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), "");
}

TEST_F(LinkTest, AManualLinkIsUpdatedOnRequestOnly) {
  // The file has to be missing at first, because only the prompt about a missing source leads to
  // the links dialog, where the link is made manual.
  std::filesystem::remove(path_);
  Reload([&](HWND links) {
    Click(links, kManualButton);
    WriteNoteFile("note.nt", "second", kBlue);
    Click(links, kUpdateButton);
    Click(links, kOpenButton);
  });
  support::CloseWindow(user::WindowFromPoint({600, 200}));
  WriteNoteFile("note.nt", "third", kYellow);
  // The file is yellow again, but a manual link does not look at it when loaded. No progress
  // dialog is expected, and the picture stays at the blue of the last update.
  Reload(nullptr, /*automatic=*/false);
  EXPECT_TRUE(Shows(kBlue));
}

}  // namespace
}  // namespace roi_test
