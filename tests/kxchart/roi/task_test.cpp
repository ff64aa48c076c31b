#include "kernel/task.h"
#include "kernel/module.h"
#include "ole/drag_drop.h"
#include "ole/registry.h"
#include "tests/kxchart/roi/fixture.h"

namespace roi_test {
namespace {

RoiResult Packed(int facility, int userCode) {
  return static_cast<RoiResult>(uint32_t(facility) << 16 | uint16_t(userCode));
}

TEST_F(TaskTest, UsesAreCountedAndCreatingCountsTheFirst) {
  EXPECT_EQ(KXROI_TERM(), 0);
  const HROISTORAGE storage = NewStorage();
  ASSERT_EQ(KXROI_INIT(), 0);
  EXPECT_EQ(Of(KXROI_TERM()), Codes(1, 99));
  EXPECT_EQ(Open(storage, "file"), 0);
}

TEST_F(TaskTest, TheFiftyFirstTaskWaitsForAFreeEntry) {
  const auto as = [](HTASK task, auto call) {
    const kernel::TaskScope scope(task);
    return Of(call());
  };
  for (HTASK task = 101; task <= 150; ++task) ASSERT_EQ(as(task, KXROI_INIT), Codes(0, 0));
  HROISTREAM stream = nullptr;
  EXPECT_EQ(as(151, KXROI_INIT), Codes(-4003, -99));
  EXPECT_EQ(as(151, [&] { return KXROI_STREAMCREATE(&stream); }), Codes(-4003, -99));
  as(120, KXROI_TERM);
  EXPECT_EQ(as(151, KXROI_INIT), Codes(0, 0));
  for (HTASK task = 101; task <= 151; ++task) EXPECT_EQ(as(task, KXROI_TERM), Codes(0, 0));
}

TEST_F(TaskTest, EndingATaskClosesWhatItLeftWithoutCallingItsHost) {
  struct Host {
    Frame frame;
    int requests = 0;
  } host;
  ControlCreateParams params{.userData = &host};
  params.notify = [](NotifyRequest* request, void* data) {
    Host& self = *static_cast<Host*>(data);
    ++self.requests;
    if (request->code == kQueryWindow) request->data.window = self.frame.document;
    if (request->code == kQueryFrameWindow) request->data.window = self.frame.window;
    return 0;
  };
  const HROISTORAGE storage = Opened("file");
  Write(storage, "a", "kept");
  OpenedStream(storage, "open");
  HROICONTROL control = nullptr;
  HROIDISPATCHER dispatcher = nullptr;
  const auto insert = With({.storage = storage, .objectName = "o1"},
                           &ControlInsertClassParams::progId, support::kNoteClass);
  ActivateParams activate{kRoiUiActivate};
  ASSERT_EQ(KXROI_CONTROLCREATE(&params, &control), 0);
  KXROI_CONTROLSETDISPLAYTYPE(control, kRoiShowContent);
  ASSERT_EQ(KXROI_CONTROLINSERTCLASS(control, &insert), 0);
  ASSERT_EQ(KXROI_CONTROLSETISDROPTARGET(control, 1), 0);
  ASSERT_EQ(KXROI_CONTROLACTIVATE(control, &activate), 0);
  ASSERT_EQ(KXROI_DISPATCHERCREATE(&dispatcher), 0);
  ASSERT_EQ(KXROI_DISPATCHEROPENNEW(dispatcher, &support::kNoteClass), 0);
  ASSERT_NE(user::GetMenu(host.frame.window), host.frame.bar);

  host.requests = 0;
  EXPECT_EQ(KXROI_TERM(), 0);
  EXPECT_EQ(host.requests, 0);
  EXPECT_EQ(ole::Counted::LiveCount(), 0);
  EXPECT_EQ(user::GetMenu(host.frame.window), host.frame.bar);
  EXPECT_TRUE(Failed(ole::RevokeDragDrop(host.frame.document)));
  EXPECT_EQ(Read(Opened("file"), "a"), "kept");
}

TEST(ErrorMessage, ShowsFailuresOnlyAndHasATextForEveryCode) {
  support::MessageBoxLog boxes;
  for (const RoiResult result : {0, Packed(1, 1), Packed(4001, 1)}) {
    EXPECT_EQ(KXROI_ERRORMESSAGE(nullptr, result), 0);
  }
  EXPECT_EQ(KXROI_ERRORMESSAGE(nullptr, -4008), 1);
  EXPECT_EQ(KXROI_ERRORMESSAGE(nullptr, Packed(-6001, -99)), 1);
  EXPECT_EQ(boxes.requests.at(0).caption, "KX Remote Object");
  EXPECT_THAT(boxes.Take(), ElementsAre("Facility Error:\n 4008 - Invalid Parameter - Null "
                                        "KXROICONTROL Pointer!\n\nUser Error:\n0",
                                        "Facility Error:\n 6001 - This program requires a newer "
                                        "version of OLE!\n\nUser Error:\n-99"));

  for (const auto& [first, last] : {Codes(-4001, -4149), Codes(-6001, -6140)}) {
    for (int code = first; code >= last; --code) KXROI_ERRORMESSAGE(nullptr, Packed(code, -9));
  }
  EXPECT_THAT(boxes.Take(), Not(Contains(testing::HasSubstr("- !"))));
}

TEST(Exports, AreFoundByOrdinalAndByName) {
  const kernel::Library library("KXCHART.DLL");
  EXPECT_EQ(library.Find<void>(uint16_t{502}), reinterpret_cast<void*>(KXROI_INIT));
  EXPECT_EQ(library.Find<void>(uint16_t{704}), reinterpret_cast<void*>(KXROI_CREATE_OBJECT));
  EXPECT_NE(library.Find<void>("KXIOLEDROPTARGET::DROP"), nullptr);
}

TEST(ReportPaths, MoveToTheNewDirectory) {
  const std::string keys[] = {R"(Tandric.Report.040\shell\print\command)",
                              R"(Tandric.Report.040\shell\open\command)",
                              R"(Tandric.Report.040\protocol\StdFileEditing\server)",
                              R"(CLSID\{7E41B301-5C2A-11CE-A3F0-0040A7C2B519}\DefaultIcon)",
                              R"(CLSID\{7E41B301-5C2A-11CE-A3F0-0040A7C2B519}\LocalServer)",
                              R"(CLSID\{7E41B311-5C2A-11CE-A3F0-0040A7C2B519}\LocalServer)",
                              R"(CLSID\{7E41B302-5C2A-11CE-A3F0-0040A7C2B519}\LocalServer)"};
  const ole::RegistryKey& root = ole::HKEY_CLASSES_ROOT;
  ole::RegSetValue(root, keys[6], "RPT.EXE");
  KXROI_OLEUPDATEREPMINTPATH("D:");
  EXPECT_EQ(ole::RegQueryValue(root, keys[6]), R"(D:\RPT.EXE)");
  EXPECT_EQ(ole::RegQueryValue(root, keys[2]), std::nullopt);

  const std::string tooLong(250, 'd');
  const struct {
    const char* old;
    const char* directory;
    std::string expected;
  } cases[] = {
      {R"(C:\OLD\RPT.EXE /Automation)", R"(D:\NEW)", R"(D:\NEW\RPT.EXE /Automation)"},
      {R"(C:\OLD\RPT.EXE)", R"(D:\NEW\)", R"(D:\NEW\RPT.EXE)"},
      {R"(C:RPT.EXE  /p %1)", "", "RPT.EXE  /p %1"},
      {R"(C:\MY FILES\RPT.EXE)", "D:", R"(D:\MY FILES\RPT.EXE)"},
      {"/old/rpt -x", "/opt/new", "/opt/new/rpt -x"},
      {"/old/rpt", nullptr, kernel::ModuleDirectory() / "rpt"},
      {"  ", "D:", "  "},
      {R"(C:\RPT.EXE)", tooLong.c_str(), R"(C:\RPT.EXE)"},
  };
  for (const auto& [old, directory, expected] : cases) {
    for (const std::string& key : keys) ole::RegSetValue(root, key, old);
    EXPECT_EQ(KXROI_OLEUPDATEREPMINTPATH(directory), 0);
    for (const std::string& key : keys) EXPECT_EQ(ole::RegQueryValue(root, key), expected);
  }
}

}  // namespace
}  // namespace roi_test
