/*
 * Takes embedded and linked objects through their life in a control: they are inserted, drawn,
 * activated, saved, moved between storages and files, and released. site_ plays the host, which
 * answers notifications and logs them, while probe shows the server's side with its live notes,
 * the calls it got and results forced on it. Take() also empties the log, so tests call it after
 * their setup to keep earlier notifications out of the next check. Many checks end by reopening a
 * storage or file, because only that proves what was really written.
 */
#include "kernel/code_page.h"
#include "kxoledlg/dialogs.h"
#include "ole/record.h"
#include "tests/kxchart/roi/fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/mutator.h"

namespace roi_test {
namespace {

// With a storage, name is a member inside it; with a null storage, name is the path of a file.
RoiResult SaveAs(HROICONTROL control, HROISTORAGE storage, std::string_view name) {
  const auto params = With({storage}, &ControlSaveAsParams::name, name);
  return KXROI_CONTROLSAVEAS(control, &params);
}

// The blob belongs to a pool that ends with this function, so the control has to take what it
// needs during the call.
RoiResult SetImage(HROICONTROL control, std::string_view image) {
  const kxcore::Storage memory;
  return KXROI_CONTROLSETBINARY(control, kxrun::CopyBlob(memory.MainPool(), image));
}

// The bytes belong to the control's blob, so they are copied by size, zeros included, before the
// blob is freed.
std::string ImageOf(HROICONTROL control) {
  BinaryBlob blob{};
  EXPECT_EQ(KXROI_CONTROLGETBINARY(control, &blob), 0);
  const std::string image(std::string_view(static_cast<const char*>(blob.bytes), blob.size));
  EXPECT_EQ(KXROI_CONTROLFREEBINARY(control, &blob), 0);
  return image;
}

TEST_F(ControlTest, AStoredObjectIsDrawnWithoutItsServer) {
  const HROISTORAGE storage = Opened("file", {.transacted = 1});
  site_.Fill("hi", storage);
  // Insertion reports a closing first, even though the control was empty until now.
  EXPECT_THAT(site_.Take({kNotifyClosed, kNotifyObjectInserted}),
              ElementsAre(kNotifyClosed, kNotifyObjectInserted));
  EXPECT_THAT(probe.calls, Contains("SetHostNames Host/Place"));
  const support::Canvas before = site_.Picture();
  ASSERT_EQ(KXROI_STORAGECLOSE(storage), 0);
  EXPECT_FALSE(site_.HasObject());
  EXPECT_THAT(probe.notes, IsEmpty());

  probe.started = 0;
  ASSERT_EQ(site_.Open(Opened("file")), 0);
  EXPECT_TRUE(site_.Picture().SamePixelsAs(before));
  EXPECT_EQ(before.At(100, 80), kYellow);
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETCLASSLONGNAME), "Probe Note");
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETCLASSSHORTNAME), "Note");
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETDOCFILENAME), folder_.Path("file"));
  EXPECT_EQ(probe.started, 0);
  // Reading a property needs the running server, so this has to come after the check that nothing
  // started it.
  EXPECT_EQ(site_.GetText(), "hi");
}

TEST_F(ControlTest, DrawsInTheUnitsOfAMappedContext) {
  site_.Fill("");
  const support::Canvas canvas({300, 200});
  gdi::SetMapMode(canvas.dc(), gdi::MapMode::LoMetric);
  // The units are tenths of a millimetre with y pointing up. 254 units are one inch, or 96 pixels
  // at 96 dots per inch, so 508 gives 192 and -381 gives 144. The call also writes the pixel
  // rectangle back into params.
  DrawParams params{canvas.dc(), {254, -254, 508, -381}};
  ASSERT_EQ(KXROI_CONTROLSHOW(site_, &params), 0);
  EXPECT_EQ(canvas.InkBounds(), (gdi::Rect{96, 96, 192, 144}));
  EXPECT_EQ(params.rect.bottom, 144);

  // Without a context nothing is drawn, but the rectangle is still converted from the same units.
  params = {nullptr, {0, 0, 254, -254}};
  EXPECT_EQ(KXROI_CONTROLSHOW(site_, &params), 0);
  EXPECT_EQ(params.rect.bottom, 96);
}

TEST_F(ControlTest, AnIconStandsForTheObjectAndOpensInItsOwnWindow) {
  KXROI_CONTROLSETDISPLAYTYPE(site_, kRoiShowIcon);
  // An empty control has nothing to show differently, so changing the display type asks for no
  // repaint.
  EXPECT_THAT(site_.Take({kNotifyRepaint}), IsEmpty());
  site_.Fill("hi");
  EXPECT_EQ(site_.Picture().Count(kYellow), 0);
  EXPECT_FALSE(site_.Picture().InkBounds().IsEmpty());
  ASSERT_EQ(site_.Activate(kRoiInPlaceActivate), 0);
  // Verb -2 is OLE's "open": an icon has no room for editing in place, so the request turns into a
  // separate window.
  EXPECT_THAT(probe.calls, Contains("DoVerb -2"));

  site_.Take({});
  KXROI_CONTROLSETDISPLAYTYPE(site_, kRoiShowContent);
  KXROI_CONTROLSETDISPLAYTYPE(site_, kRoiShowContent);
  EXPECT_THAT(site_.Take({kNotifyRepaint}), ElementsAre(kNotifyRepaint));
  EXPECT_GT(site_.Picture().Count(kYellow), 0);
}

TEST_F(ControlTest, AnOpenObjectIsShadedUntilItsUserClosesIt) {
  const HROISTORAGE storage = Opened("file");
  site_.Fill("a", storage);
  const int plain = site_.Picture().Count(kYellow);
  ASSERT_EQ(site_.Activate(kRoiOpen), 0);
  EXPECT_LT(site_.Picture().Count(kYellow), plain * 0.95);

  site_.Take({});
  const HWND editor = user::WindowFromPoint({600, 200});
  ASSERT_EQ(user::GetWindowText(editor), "Note in Place");
  ASSERT_TRUE(support::ChooseMenuItem(editor, {"Note", "Next Colour"}));
  support::CloseWindow(editor);
  EXPECT_THAT(site_.Take({kNotifyViewChanged, kNotifySaved, kNotifyClosedByServer}),
              ElementsAre(kNotifyViewChanged, kNotifySaved, kNotifyClosedByServer));
  // The count equals the unshaded one from the start, which shows both that the shading is gone
  // and that the new colour has arrived.
  EXPECT_EQ(site_.Picture().Count(kBlue), plain);
  EXPECT_THAT(probe.notes, IsEmpty());
  EXPECT_EQ(site_.GetText(), "a");

  // Opening the member again proves that the new picture was stored and not just kept in the
  // control.
  ASSERT_EQ(site_.Open(storage), 0);
  EXPECT_EQ(site_.Picture().Count(kBlue), plain);
}

TEST_F(ControlTest, VerbsReportTheServersRefusals) {
  EXPECT_EQ(Of(site_.Activate(kRoiShow)), Codes(-4105, -1));
  site_.Fill("");
  EXPECT_EQ(Of(site_.Activate(7)), Codes(-6055, -9));
  EXPECT_EQ(Of(site_.Activate(kRoiDoVerb, 5)), Codes(-4107, -2));
  // Success and failure do not follow the sign of the server's answer. OLEOBJ_S_CANNOT_DOVERB_NOW
  // is a success code in OLE, yet it has to be reported as a refusal, while S_FALSE counts as
  // done.
  const std::pair<ole::HRESULT, Codes> cases[] = {{ole::E_NOTIMPL, {-4109, -3}},
                                                  {ole::OLEOBJ_E_NOVERBS, {-4108, -4}},
                                                  {ole::OLEOBJ_S_CANNOT_DOVERB_NOW, {-4106, -5}},
                                                  {ole::E_FAIL, {-4110, -9}},
                                                  {ole::S_FALSE, {0, 0}}};
  for (const auto& [answer, expected] : cases) {
    probe.forced["DoVerb"] = answer;
    EXPECT_EQ(Of(site_.Activate(kRoiShow)), expected);
  }
}

TEST_F(ControlTest, SelectingKeepsOneVerbMenuInTheHostsMenu) {
  site_.Fill("");
  const HMENU menu = frame_.groups[0].popup;
  SelectParams params{1, 1, menu, 0, 500, 1};
  ASSERT_EQ(KXROI_CONTROLSELECT(site_, &params), 0);
  ASSERT_EQ(KXROI_CONTROLADDVERBSTOMENU(site_, &params), 0);
  // Selecting has already added the verb menu, so adding it again has to replace it: one entry for
  // the verbs and one for the host.
  ASSERT_EQ(user::GetMenuItems(menu).size(), 2);
  ASSERT_TRUE(support::ChooseMenuItem(frame_.window, {"Window", "Note Object", "Open"}));
  EXPECT_THAT(frame_.commands, ElementsAre(501));

  params.selected = 0;
  ASSERT_EQ(KXROI_CONTROLSELECT(site_, &params), 0);
  // Deselecting leaves a greyed entry in place, so the host's own item keeps its position.
  // Clearing the control below has to do the same.
  EXPECT_EQ(user::GetMenuItems(menu).at(0).flags, user::MF_GRAYED);
  EXPECT_EQ(user::GetMenuItems(menu).at(1).text, "Host Item");

  params.selected = 1;
  ASSERT_EQ(KXROI_CONTROLSELECT(site_, &params), 0);
  ASSERT_EQ(KXROI_CONTROLCLEAR(site_), 0);
  EXPECT_EQ(user::GetMenuItems(menu).at(0).flags, user::MF_GRAYED);
}

TEST_F(ControlTest, ControlAndObjectFollowEachOthersSizeWhenTheHostAgrees) {
  user::MoveWindow(site_.window, {5, 6, 55, 56});
  site_.Fill("");
  EXPECT_THAT(site_.Take({kNotifyObjectRect}), IsEmpty());
  site_.followsSize = true;
  site_.Set("Text", Text("changed"));
  // The object is 5080 hundredths of a millimetre wide, which is 2 inches or 192 pixels. The left
  // edge stays at 5.
  EXPECT_EQ(site_.seen[kNotifyObjectRect].rect.right, 5 + 192);
  site_.Picture();
  EXPECT_EQ(probe.notes.at(0)->content().extent, (ole::SIZEL{5080, 2540}));

  ASSERT_EQ(site_.InsertClass(support::kRecomposingClass), 0);
  // This class takes on the size of its window: 96 by 48 pixels are 1 by half an inch, or 2540 by
  // 1270 hundredths of a millimetre.
  user::MoveWindow(site_.window, {5, 6, 101, 54});
  site_.Picture();
  EXPECT_EQ(probe.notes.at(0)->content().extent, (ole::SIZEL{2540, 1270}));
}

TEST_F(ControlTest, AFailedInsertionEmptiesTheControlAndSparesTheMember) {
  const HROISTORAGE storage = Opened("file");
  site_.Fill("kept", storage);
  // The object has to be in the member before the failures start, since they empty the control and
  // only the stored copy can show that the member was spared.
  ASSERT_EQ(KXROI_CONTROLSAVE(site_), 0);
  site_.Take({});
  EXPECT_EQ(Of(site_.InsertClass("No.Such", storage)), Codes(-4101, -1));
  // A second closing takes the place of the insertion notice when the new object cannot be made.
  EXPECT_THAT(site_.Take({kNotifyClosed, kNotifyObjectInserted}),
              ElementsAre(kNotifyClosed, kNotifyClosed));
  EXPECT_EQ(Of(site_.InsertFile(folder_.Path("none"), false, "", storage)), Codes(-4094, -1));
  EXPECT_EQ(Of(site_.InsertFile(folder_.Write("t", "text"), false, "", storage)), Codes(-6077, -9));
  EXPECT_EQ(Of(site_.InsertClass(support::kNoteClass, storage, "")), Codes(-6075, -9));
  EXPECT_EQ(Of(site_.Open(storage, "none")), Codes(-6031, -9));
  EXPECT_EQ(Of(site_.Open(NewStorage())), Codes(-4071, -2));
  EXPECT_FALSE(site_.HasObject());

  ASSERT_EQ(site_.Open(storage), 0);
  EXPECT_EQ(site_.GetText(), "kept");
}

TEST_F(ControlTest, TheInsertDialogMakesAClassOrAFileAndCancellingKeepsTheObject) {
  support::DialogScript dialogs;
  // The handler has to be queued before the insertion, because that call does not return until the
  // dialog is closed.
  dialogs.Next([](HWND dialog) {
    EXPECT_FALSE(user::IsWindowEnabled(user::GetDlgItem(dialog, kxoledlg::kLinkBox)));
    support::ChooseItem(dialog, kxoledlg::kClassList, support::kPlainClass);
    support::Click(dialog, user::IDOK);
  });
  ASSERT_EQ(site_.InsertFile("", false), 0);
  dialogs.Next([](HWND dialog) { support::Click(dialog, user::IDCANCEL); });
  // Cancelling gives a positive code, unlike the failures, and the object from the first dialog
  // stays.
  EXPECT_EQ(Of(site_.InsertFile("", false)), Codes(1, 1));
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETCLASSLONGNAME), support::kPlainClass);

  const std::string path = WriteNoteFile("café.nt", "item");
  support::MessageBoxLog boxes;
  // The wrong name brings up a message and leaves the dialog open, so the same handler can correct
  // it. The path is UTF-8 while the field takes ANSI text, which matters for the accented letter.
  const auto insertFile = [&](HWND dialog) {
    support::Click(dialog, kxoledlg::kFromFileButton);
    support::ReplaceText(dialog, kxoledlg::kFileField, "missing");
    support::Click(dialog, user::IDOK);
    EXPECT_THAT(boxes.Take(), ElementsAre("The file missing cannot be found."));
    user::SetDlgItemText(dialog, kxoledlg::kFileField, kernel::Utf8ToAnsi(path));
    support::Click(dialog, user::IDOK);
  };
  for (const int16_t contents : {kRoiEmbeddedOrLinked, kRoiLinkedOnly}) {
    KXROI_CONTROLSETCONTENTSALLOWED(site_, contents);
    dialogs.Next(insertFile);
    ASSERT_EQ(site_.InsertFile("", false), 0);
    EXPECT_EQ(site_.GetText(), "whole");
    EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETLINKITEM), contents == kRoiLinkedOnly ? path : "");
  }
}

TEST_F(ControlTest, SaveAsMovesTheObjectOrLeavesItWhereItWas) {
  const HROISTORAGE first = Opened("first");
  const HROISTORAGE second = Opened("second");
  EXPECT_EQ(Of(SaveAs(site_, first, "o1")), Codes(-6061, -9));
  site_.Fill("one", first);
  // The object already lives in o1, and member names ignore case, so this saves it onto itself.
  EXPECT_EQ(SaveAs(site_, first, "O1"), 0);
  EXPECT_EQ(Of(SaveAs(site_, second, "a/b")), Codes(-6065, -9));
  EXPECT_EQ(Of(SaveAs(site_, NewStorage(), "o2")), Codes(-6064, -9));
  EXPECT_EQ(Of(SaveAs(site_, nullptr, folder_.Path("no/folder"))), Codes(-6069, -9));
  probe.forced["Save"] = ole::E_FAIL;
  EXPECT_EQ(Of(SaveAs(site_, second, "failed")), Codes(-6028, -9));
  probe.forced.clear();
  // "two" is committed to the first storage, while "three" below is set afterwards and travels
  // with the move. Reopening the first one must therefore still give "two".
  site_.Set("Text", Text("two"));
  ASSERT_EQ(KXROI_STORAGESAVE(first), 0);

  site_.Set("Text", Text("three"));
  ASSERT_EQ(SaveAs(site_, second, "o2"), 0);
  // The object has moved to the second storage, so closing the first must not empty the control.
  ASSERT_EQ(KXROI_STORAGECLOSE(first), 0);
  const std::string path = folder_.Path("own");
  ASSERT_EQ(SaveAs(site_, nullptr, path), 0);
  site_.Set("Text", Text("four"));
  ASSERT_EQ(SaveAs(site_, nullptr, path), 0);

  ASSERT_EQ(site_.Open(Opened("first")), 0);
  EXPECT_EQ(site_.GetText(), "two");
  ASSERT_EQ(site_.Open(second, "o2"), 0);
  EXPECT_EQ(site_.GetText(), "three");
  ASSERT_EQ(site_.Open(nullptr, path), 0);
  EXPECT_EQ(site_.GetText(), "four");
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETDOCFILENAME), path);
}

TEST_F(ControlTest, SaveAsFromAMemberThatIsGoneLeavesItsTargetAlone) {
  const HROISTORAGE storage = Opened("file");
  Write(storage, "target", "kept");
  site_.Fill("", storage);
  // With its member gone the object has no source to copy. That has to be noticed before the
  // target is replaced.
  ASSERT_EQ(KXROI_STORAGEMEMBERDELETE(storage, "o1"), 0);
  EXPECT_EQ(Of(SaveAs(site_, storage, "target")), Codes(-6066, -9));
  EXPECT_EQ(Read(storage, "target"), "kept");
}

TEST_F(ControlTest, ASaveAsToAFileThatFailsLeavesNoNewFileAndTheOldOneAsItWas) {
  const std::string old = folder_.Path("old");
  site_.Fill("old");
  ASSERT_EQ(SaveAs(site_, nullptr, old), 0);
  const std::string kept = folder_.Read("old");
  const HROISTORAGE storage = Opened("storage");
  const std::string large(200'000, 'x');
  std::optional<support::FileSizeLimit> room;
  const struct {
    const char* why;
    std::function<void()> fail;
    Codes codes;
  } kCases[] = {
      {"the object cannot be copied",
       [&] { ASSERT_EQ(KXROI_STORAGEMEMBERDELETE(storage, "o1"), 0); },
       {-6070, -9}},
      {"the object cannot be saved", [] { probe.forced["Save"] = ole::E_FAIL; }, {-6028, -9}},
      {"the file cannot be written",
       [&] {
         site_.Set("Text", Text(large.c_str()));
         // The text of 200,000 bytes cannot fit under a limit of 65,536, so writing breaks off
         // partway.
         room.emplace(64 * 1024);
       },
       {-6071, -9}},
  };
  for (const auto& [why, fail, codes] : kCases) {
    for (const std::string& target : {old, folder_.Path("new")}) {
      SCOPED_TRACE(std::string(why) + ", " + target);
      // Each failure damages the member or the object, so every pass starts from a new one.
      site_.Fill("failed", storage);
      fail();
      EXPECT_EQ(Of(SaveAs(site_, nullptr, target)), codes);
      // The limit and the forced result have to be lifted before the next pass fills the control
      // again.
      room.reset();
      probe.forced.clear();
      // remove() returns false when there was no such file, so this checks its absence and also
      // clears the way for the next pass.
      EXPECT_FALSE(std::filesystem::remove(folder_.Path("new")));
      EXPECT_EQ(folder_.Read("old"), kept);
    }
  }
}

TEST_F(ControlTest, AnObjectThatCameWhileItsStorageWasClosedCanBeSavedIntoIt) {
  const HROISTORAGE storage = NewStorage();
  site_.Fill("late", storage);
  // The object came while the storage had no file, so it has no document name and cannot be saved
  // there until the storage is opened.
  EXPECT_EQ(site_.Ask(KXROI_CONTROLSYSGETDOCFILENAME), "");
  EXPECT_EQ(Of(SaveAs(site_, storage, "o1")), Codes(-6064, -9));
  ASSERT_EQ(Open(storage, "file"), 0);
  ASSERT_EQ(SaveAs(site_, storage, "o1"), 0);
  ASSERT_EQ(site_.Open(storage), 0);
  EXPECT_EQ(site_.GetText(), "late");
}

TEST_F(ControlTest, AStorageTakesItsControlsAlongAndStaysOpenWhenOneFailsToSave) {
  const HROISTORAGE storage = Opened("old");
  site_.Fill("moved", storage);
  const auto params = With({}, &StorageSaveAsParams::name, folder_.Path("new"));
  ASSERT_EQ(KXROI_STORAGESAVEAS(storage, &params), 0);
  site_.Set("Text", Text("later"));
  Write(storage, "stream", "saved");
  probe.forced["Save"] = ole::E_FAIL;
  // The failing object must not hold back the rest: the stream already reaches the file, and the
  // storage stays open so that the second attempt can still save the object.
  EXPECT_EQ(Of(KXROI_STORAGECLOSE(storage)), Codes(-6028, -9));
  EXPECT_THAT(folder_.Read("new"), testing::HasSubstr("saved"));
  probe.forced.clear();
  ASSERT_EQ(KXROI_STORAGECLOSE(storage), 0);

  ASSERT_EQ(site_.Open(Opened("new")), 0);
  EXPECT_EQ(site_.GetText(), "later");
}

TEST_F(ControlTest, AnObjectTravelsAsABlob) {
  Site other(frame_, script_);
  EXPECT_EQ(ImageOf(site_), "");
  site_.Fill("binary");
  ASSERT_EQ(SetImage(other, ImageOf(site_)), 0);
  EXPECT_EQ(other.GetText(), "binary");

  other.Set("Text", Text("scripted"));
  constexpr auto kControl = kxrun::InstanceSelector::Control;
  const RunValue blob =
      script_.Call(KXROI_CONTROLSYSGETOBJECTDATA, script_.Wrap(HROICONTROL{other}, kControl))
          .value.value();
  EXPECT_TRUE(
      script_
          .Call(KXROI_CONTROLSYSSETOBJECTDATA, script_.Wrap(HROICONTROL{site_}, kControl), {blob})
          .served);
  EXPECT_EQ(site_.GetText(), "scripted");

  EXPECT_EQ(SetImage(site_, ""), 0);
  EXPECT_FALSE(site_.HasObject());
  // A missing blob is an error, and in the next call, where both are missing, the control is
  // reported before the record.
  EXPECT_EQ(KXROI_CONTROLSETBINARY(site_, nullptr), -4074);
  EXPECT_EQ(KXROI_CONTROLGETBINARY(nullptr, nullptr), -4008);
}

TEST_F(ControlTest, ADamagedBlobLoadsOrIsRefused) {
  site_.Fill("whole");
  const std::string image = ImageOf(site_);
  EXPECT_EQ(SetImage(site_, image.substr(0, image.size() / 2)), -6131);
  support::Mutator mutator(16);
  for (int round = 0; round < 600; ++round) {
    // Every round starts from the intact image, so damage does not add up. Even rounds mutate it
    // as a whole; odd rounds overwrite one byte from offset 512 to 911, which gets past the header
    // checks.
    std::string damaged = round % 2 == 0 ? mutator.Mutate(image) : image;
    // The streams follow the header.
    if (round % 2 != 0) damaged[512 + mutator.Below(400)] = char(mutator.Below(256));
    const RoiResult result = SetImage(site_, damaged);
    EXPECT_THAT(result, testing::AnyOf(0, -6128, -6131));
    // An image that was accepted also has to survive being drawn.
    if (site_.HasObject()) site_.Picture();
  }
}

TEST_F(ControlTest, AnOle1FileIsConvertedOnRequest) {
  kernel::ByteWriter out;
  out.Put<uint32_t>(0x0501);
  out.Put<uint32_t>(2);
  for (const char* field : {support::kOle1Class, "", ""}) {
    ole::PutCounted(out, ole::TextToBlock(field));
  }
  ole::PutCounted(out, "old text");
  // The last byte is dropped, so the data ends before its stated length. The refused conversion
  // must leave the file as it was.
  const std::string cut = out.Bytes().substr(0, out.Size() - 1);
  EXPECT_EQ(Of(site_.Open(nullptr, folder_.Write("cut", cut), 1)), Codes(-4058, -9));
  EXPECT_EQ(folder_.Read("cut"), cut);
  EXPECT_EQ(Of(site_.Open(nullptr, folder_.Path("missing"), 1)), Codes(-4126, -1));

  const std::string path = folder_.Write("old", out.Bytes());
  EXPECT_EQ(Of(site_.Open(nullptr, path)), Codes(-4057, -1));
  ASSERT_EQ(site_.Open(nullptr, path, 1), 0);
  // The request for conversion is no longer needed, because the call before it rewrote the file
  // itself.
  ASSERT_EQ(site_.Open(nullptr, path), 0);
  EXPECT_GT(site_.Picture().Count(kYellow), 0);
  EXPECT_EQ(site_.GetText(), "error 539");
  ASSERT_EQ(site_.Activate(kRoiInPlaceActivate), 0);
  EXPECT_THAT(probe.calls, Contains("DoVerb -2"));
  EXPECT_EQ(probe.notes.at(0)->content().text, "old text");
}

TEST_F(ControlTest, ClearingAnswersForTheHostAndDestroyingDoesNotAsk) {
  site_.answers[kNotifyClosed] = -4001;
  // The host's negative answer becomes the result, even for an empty control.
  EXPECT_EQ(Of(KXROI_CONTROLCLEAR(site_)), Codes(-4001, -9));
  Site mute(frame_, script_);
  EXPECT_EQ(KXROI_CONTROLSETNOTIFY(mute, nullptr, nullptr), 0);
  mute.Fill("");
  // Without a notification function the call reports an error, but the control is emptied all the
  // same.
  EXPECT_EQ(Of(KXROI_CONTROLCLEAR(mute)), Codes(-4018, -9));
  EXPECT_FALSE(mute.HasObject());

  site_.Fill("");
  site_.Take({});
  site_.Destroy();
  EXPECT_THAT(site_.Take({kNotifyClosed}), IsEmpty());
  // The script's object outlives the control, so reading from it has to raise an error instead of
  // reaching the destroyed one.
  EXPECT_EQ(site_.GetText(), "error 539");
  EXPECT_EQ(Of(KXROI_CONTROLSAVE(nullptr)), Codes(-4008, -1));
  EXPECT_EQ(Of(KXROI_CONTROLCLIPBOARDCUT(nullptr)), Codes(-4008, -9));
}

TEST_F(ControlTest, TheHostMayEmptyTheControlFromAnyRequest) {
  site_.followsSize = true;
  const HROISTORAGE storage = Opened("file");
  // The request codes are consecutive, so the loop tries every one between the two ends.
  for (int request = kNotifyRepaint; request <= kNotifyFocusKilled; ++request) {
    SCOPED_TRACE(request);
    ASSERT_EQ(site_.InsertClass(support::kRecomposingClass, storage), 0);
    // The host clears the control while the control is still inside its own call. After each
    // notification the control therefore has to check whether its object is still there.
    site_.reactions = {{request, [&] { KXROI_CONTROLCLEAR(site_); }}};
    const support::Canvas canvas({10, 10});
    DrawParams draw{canvas.dc(), {0, 0, 10, 10}};
    user::MoveWindow(site_.window, gdi::Rect::At({}, {50 + request, 50}));
    // Results are ignored from here on, because the object may already be gone at any of these
    // steps. They run through drawing, activation, change, saving and deactivation to provoke as
    // many requests as possible.
    KXROI_CONTROLSHOW(site_, &draw);
    site_.Activate(kRoiUiActivate);
    script_.Call(KXROI_SET_PROPERTY, site_.variable.content.object, {Text("Text"), Text("x")});
    KXROI_STORAGESAVE(storage);
    KXROI_CONTROLINPLACEDEACTIVATE(site_);
    site_.Activate(kRoiOpen);
    KXROI_CONTROLCLEAR(site_);
    site_.reactions.clear();
    EXPECT_THAT(probe.notes, IsEmpty());
    // Editing in place can swap the frame's menu bar, so the host's own has to be back even when
    // the object vanished midway.
    EXPECT_EQ(user::GetMenu(frame_.window), frame_.bar);
  }
}

}  // namespace
}  // namespace roi_test
