#include "kernel/code_page.h"
#include "kernel/task.h"
#include "kxoledlg/dialogs.h"
#include "tests/kxchart/roi/fixture.h"

namespace roi_test {
namespace {

using namespace ole;

Ref<IDataObject> ClipboardData() {
  Ref<IDataObject> data;
  EXPECT_EQ(OleGetClipboard(data), S_OK);
  return data;
}

/// Whether the control can paste, paste a link, and paste special.
std::vector<int> Abilities(HROICONTROL control, int16_t contents) {
  KXROI_CONTROLSETCONTENTSALLOWED(control, contents);
  std::vector<int> answers;
  for (const auto ask :
       {KXROI_CONTROLCANPASTE, KXROI_CONTROLCANPASTELINK, KXROI_CONTROLCANPASTESPECIAL}) {
    int16_t can = -1;
    EXPECT_EQ(ask(control, &can), 0);
    answers.push_back(can);
  }
  return answers;
}

using ClipboardTest = ControlTest;

TEST_F(ClipboardTest, ACopyOutlivesItsControlAndItsTask) {
  {
    const kernel::TaskScope otherTask(77);
    {
      Script script;
      Site source(frame_, script);
      source.Fill("first");
      ASSERT_EQ(KXROI_CONTROLCLIPBOARDCOPY(source), 0);
      source.Set("Text", Text("second"));
      ASSERT_EQ(KXROI_CONTROLCLIPBOARDCUT(source), 0);
      EXPECT_EQ(Of(KXROI_CONTROLCLIPBOARDCUT(source)), Codes(-4105, -1));
    }
    KXROI_TERM();
  }
  EXPECT_THAT(probe.notes, IsEmpty());
  EXPECT_THAT(Abilities(site_, kRoiEmbeddedOrLinked), ElementsAre(1, 0, 1));
  EXPECT_THAT(Abilities(site_, kRoiLinkedOnly), ElementsAre(0, 0, 0));
  EXPECT_EQ(Of(KXROI_CONTROLCLIPBOARDPASTELINK(site_)), Codes(-4033, -1));
  ASSERT_EQ(KXROI_CONTROLCLIPBOARDPASTE(site_), 0);
  EXPECT_EQ(site_.GetText(), "second");
}

TEST_F(ClipboardTest, OtherProgramsSeeTextAndBitmapAndCanReplaceTheCopy) {
  site_.Fill("");
  ASSERT_EQ(KXROI_CONTROLCLIPBOARDCOPY(site_), 0);
  {
    user::Clipboard desktop;
    EXPECT_EQ(desktop.GetText(), "Probe Note");
    EXPECT_EQ(gdi::GetPixel(gdi::Owned(desktop.GetBitmap()).get(), {100, 80}), kYellow);
    desktop.Empty();
    desktop.SetText("plain");
  }
  EXPECT_EQ(Of(KXROI_CONTROLCLIPBOARDPASTE(site_)), Codes(-4033, -1));
  EXPECT_FALSE(site_.HasObject());
  EXPECT_THAT(probe.notes, IsEmpty());
}

TEST_F(ClipboardTest, AServersItemIsPastedAsALinkOrACopy) {
  const std::string path = WriteNoteFile("café.nt", "item");
  ASSERT_EQ(site_.InsertFile(path, /*link=*/true), 0);
  ASSERT_EQ(site_.Activate(kRoiOpen), 0);
  const HWND editor = user::WindowFromPoint({600, 200});
  ASSERT_TRUE(support::ChooseMenuItem(editor, {"Note", "Copy"}));
  support::CloseWindow(editor);
  EXPECT_THAT(Abilities(site_, kRoiEmbeddedOnly), ElementsAre(1, 0, 1));
  EXPECT_THAT(Abilities(site_, kRoiLinkedOnly), ElementsAre(0, 1, 1));
  ASSERT_EQ(KXROI_CONTROLCLIPBOARDPASTELINK(site_), 0);
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), path + "!A1");

  const auto pasteSpecial = [&](int choice, int button) {
    support::DialogScript dialogs;
    dialogs.Next([&](HWND dialog) {
      EXPECT_EQ(user::GetDlgItemText(dialog, kxoledlg::kSourceText),
                kernel::Utf8ToAnsi(path) + "!A1");
      support::Click(dialog, choice);
      support::Click(dialog, button);
    });
    return Of(KXROI_CONTROLCLIPBOARDPASTESPECIAL(site_, &frame_.window));
  };
  ASSERT_EQ(pasteSpecial(kxoledlg::kPasteButton, user::IDOK), Codes(0, 0));
  EXPECT_EQ(pasteSpecial(kxoledlg::kPasteLinkButton, user::IDCANCEL), Codes(1, 1));
  EXPECT_EQ(site_.GetText(), "item");
  ASSERT_EQ(pasteSpecial(kxoledlg::kPasteLinkButton, user::IDOK), Codes(0, 0));
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), path + "!A1");

  // The copy of a link is a link again, whichever way it is pasted. It is offered as one where
  // the control takes links.
  ASSERT_EQ(KXROI_CONTROLCLIPBOARDCOPY(site_), 0);
  EXPECT_EQ(ListFormats(*ClipboardData()).size(), 7);
  EXPECT_THAT(Abilities(site_, kRoiEmbeddedOnly), ElementsAre(1, 0, 1));
  EXPECT_THAT(Abilities(site_, kRoiLinkedOnly), ElementsAre(0, 1, 1));
  for (const auto paste : {KXROI_CONTROLCLIPBOARDPASTELINK, KXROI_CONTROLCLIPBOARDPASTE}) {
    ASSERT_EQ(paste(site_), 0);
    EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), path + "!A1");
    OleFlushClipboard();
  }
}

TEST_F(ClipboardTest, TheCopyRendersItsFormatsAndItsEnumeratorOutlivesASecondCopy) {
  site_.Fill("");
  ASSERT_EQ(KXROI_CONTROLCLIPBOARDCOPY(site_), 0);
  const Ref<IDataObject> data = ClipboardData();
  const Bytes descriptor = Fetch<Bytes>(*data, ObjectDescriptorFormat()).value();
  EXPECT_EQ(OBJECTDESCRIPTOR::FromBlock(descriptor).value().sourceOfCopy, "Host");
  STGMEDIUM block = Bytes(descriptor.size() - 1, '\0');
  EXPECT_EQ(data->GetDataHere(ObjectDescriptorFormat(), block), E_FAIL);
  EXPECT_EQ(data->GetDataHere(kTextFormat, block), S_OK);
  EXPECT_EQ(TextFromBlock(std::get<Bytes>(block)), "Probe Note");
  EXPECT_EQ(data->GetData({user::CF_TEXT, DVASPECT_CONTENT, TYMED_ISTREAM}, block), DV_E_FORMATETC);

  Ref<IEnumFORMATETC> formats;
  Ref<IEnumFORMATETC> clone;
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, formats), E_FAIL);
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats), S_OK);
  ASSERT_EQ(KXROI_CONTROLCLIPBOARDCOPY(site_), 0);
  EXPECT_EQ(formats->Skip(5), S_FALSE);
  EXPECT_EQ(formats->Skip(3), S_OK);
  ASSERT_EQ(formats->Clone(clone), S_OK);
  FORMATETC buffer[4];
  uint32_t fetched = 0;
  EXPECT_EQ(clone->Next(buffer, &fetched), S_OK);
  EXPECT_EQ(fetched, 2);
  EXPECT_EQ(buffer[1], kTextFormat);
  EXPECT_EQ(clone->Next(buffer, &fetched), S_FALSE);
  formats = clone = nullptr;
  EXPECT_EQ(KXROI_CONTROLCLIPBOARDPASTE(site_), 0);
}

class DragTest : public ControlTest {
 protected:
  static constexpr gdi::Point kOverSource{20, 20};
  static constexpr gdi::Point kOverTarget{260, 20};

  DragTest() {
    site_.Fill("dragged");
    EXPECT_EQ(KXROI_CONTROLSETISDROPTARGET(site_, 1), 0);
    EXPECT_EQ(KXROI_CONTROLSETISDROPTARGET(target_, 1), 0);
    support::Settle();
  }

  /// Queues the mouse's way to a point of the document window.
  void MoveTo(gdi::Point point, int keys = 0) const {
    for (const int dx : {-1, 0}) {
      user::PostMessage(frame_.document, user::WM_MOUSEMOVE, user::MK_LBUTTON | keys,
                        user::PointParam({point.x + dx, point.y}));
    }
  }

  void DropAt(gdi::Point point, int keys = 0) const {
    MoveTo(point, keys);
    user::PostMessage(frame_.document, user::WM_LBUTTONUP, keys, user::PointParam(point));
  }

  Codes Drag() { return Of(KXROI_CONTROLDODRAGDROP(site_)); }

  Site target_{frame_, script_, Site::kPosition.Moved(230, 0)};
};

TEST_F(DragTest, CopiesWithTheControlKeyAndMovesWithout) {
  DropAt(kOverTarget, user::MK_CONTROL);
  EXPECT_EQ(Drag(), Codes(0, 0));
  EXPECT_EQ(target_.GetText(), "dragged");
  EXPECT_THAT(site_.Take({kNotifyFeedbackCopy}), Not(IsEmpty()));
  EXPECT_THAT(
      target_.Take({kNotifyDragEnter, kNotifyDragLeave, kNotifyDrop, kNotifyObjectInserted}),
      ElementsAre(kNotifyDragEnter, kNotifyDrop, kNotifyObjectInserted));
  EXPECT_EQ(target_.seen[kNotifyDrop].point.x,
            user::ClientToScreen(frame_.document, kOverTarget).x);

  site_.Set("Text", Text("moved"));
  DropAt(kOverTarget);
  EXPECT_EQ(Drag(), Codes(4002, 2));
  EXPECT_EQ(target_.GetText(), "moved");
  EXPECT_EQ(Drag(), Codes(-4105, -1));
}

TEST_F(DragTest, TheTargetsHostMayRefillOrDestroyTheSource) {
  target_.reactions[kNotifyObjectInserted] = [&] { site_.Fill("next"); };
  DropAt(kOverTarget);
  EXPECT_EQ(Drag(), Codes(4002, 2));
  EXPECT_EQ(site_.GetText(), "next");

  target_.reactions[kNotifyDragEnter] = [&] { site_.Destroy(); };
  DropAt(kOverTarget);
  EXPECT_EQ(Drag(), Codes(4002, 2));
  EXPECT_TRUE(target_.HasObject());
}

TEST_F(DragTest, NothingMovesUnlessATargetTakesIt) {
  MoveTo(kOverTarget);
  user::PostMessage(frame_.document, user::WM_KEYDOWN, user::VK_ESCAPE);
  EXPECT_EQ(Drag(), Codes(4001, 1));
  EXPECT_THAT(target_.Take({kNotifyDragLeave}), ElementsAre(kNotifyDragLeave));

  site_.Take({});
  DropAt(kOverSource);
  EXPECT_EQ(Drag(), Codes(0, 0));
  EXPECT_THAT(site_.Take({kNotifyDragEnter, kNotifyFeedbackMove}), IsEmpty());
  DropAt(kOverTarget, user::MK_CONTROL | user::MK_SHIFT);
  EXPECT_EQ(Drag(), Codes(0, 0));
  for (const int refused : {kNotifyDragEnter, kNotifyDragOver, kNotifyDrop}) {
    target_.answers = {{refused, -1}};
    DropAt(kOverTarget);
    EXPECT_EQ(Drag(), Codes(0, 0)) << refused;
  }
  EXPECT_TRUE(site_.HasObject());
  EXPECT_FALSE(target_.HasObject());
}

TEST_F(DragTest, ATargetIsRevokedWithoutItsHostAndCanBeTriedAgain) {
  target_.answers[kQueryWindow] = 1;
  EXPECT_EQ(KXROI_CONTROLSETISDROPTARGET(target_, 0), 0);
  EXPECT_EQ(Of(KXROI_CONTROLSETISDROPTARGET(target_, 1)), Codes(-6081, -9));
  EXPECT_EQ(Of(KXROI_CONTROLSETISDROPTARGET(target_, 1)), Codes(-6081, -9));
  target_.answers.clear();
  DropAt(kOverTarget);
  EXPECT_EQ(Drag(), Codes(0, 0));

  EXPECT_EQ(KXROI_CONTROLSETISDROPTARGET(target_, 1), 0);
  DropAt(kOverTarget);
  EXPECT_EQ(Drag(), Codes(4002, 2));
}

TEST_F(DragTest, AServersItemIsDroppedAsALink) {
  const std::string path = WriteNoteFile("note.nt", "item");
  ASSERT_EQ(site_.InsertFile(path, /*link=*/true), 0);
  ASSERT_EQ(site_.Activate(kRoiOpen), 0);
  const HWND editor = user::WindowFromPoint({600, 200});
  user::PostMessage(editor, user::WM_LBUTTONDOWN, user::MK_LBUTTON, user::PointParam({5, 5}));
  user::PostMessage(editor, user::WM_MOUSEMOVE, user::MK_LBUTTON, user::PointParam({15, 5}));
  DropAt(kOverTarget, user::MK_CONTROL | user::MK_SHIFT);
  support::Settle();
  EXPECT_EQ(target_.Ask(KXROI_CONTROLSYSGETLINKITEM), path + "!A1");
  support::CloseWindow(editor);
}

}  // namespace
}  // namespace roi_test
