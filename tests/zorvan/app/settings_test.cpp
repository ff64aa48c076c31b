/*
 * Checks how the settings file is read, written and patched, mostly by comparing the whole text.
 * Reading goes through a pair of paths: the user's own file comes first and the installed one
 * serves while that is absent. Writing and patching go to the user's path, and patching turns off
 * the switch for saving on exit while the rest of the text stays as it was.
 */
#include "zorvan/app/settings.h"

#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace zorvan {
namespace {

class SettingsTest : public testing::Test {
 protected:
  Settings Read(std::string_view text) {
    folder_.Write("tamrin.ini", text);
    return ReadSettings(file_);
  }

  support::TempFolder folder_;
  // Built from folder_, so it must be declared after it.
  UserFile file_{folder_.Path("tamrin.ini"), folder_.Path("share/tamrin.ini")};
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsAreWritten) {
  EXPECT_TRUE(WriteSettings(ReadSettings(file_), file_.path));
  EXPECT_EQ(folder_.Read("tamrin.ini"), R"([Tamrin media file extensions]
.avi mplayer.exe
.mov mplayer.exe
.wri write.exe
.txt notepad.exe

[Homepage]
homepage.htm

[Hot list]
hotlist.lst

[HTML Source File Editor]
notepad.exe

[Fonts]
normal "Times New Roman"-11-400-0-0
header1 "Times New Roman"-18-700-0-0
header2 "Times New Roman"-16-700-0-0
header3 "Times New Roman"-14-700-0-0
header4 "Times New Roman"-12-700-0-0
header5 "Times New Roman"-11-700-0-0
header6 "Times New Roman"-10-700-0-1
fixedwidth "fixedsys"-11-400-0-0
terminal "fixedsys"-9-400-0-0

[Save Settings on Exit]
yes

)");
}

TEST_F(SettingsTest, ValuesAreReadInLowerCaseFromTheirSections) {
  const Settings settings = Read(
      "[tamrin media file extensions]\r\n.MPEG MpegPlay.exe -f\r\n.doc  \r\n[modem]\r\nhayes\r\n"
      "; [FONTS]\r\nheader2\t\"Arial\"-20-400-1\r\nnormal Courier-9\r\nheader22 \"x\"-1\r\n"
      "[save settings on exit]\r\nno\r\n[Homepage]\r\nfirst.htm\r\nx\r\nIndex.HTM");
  // The last of the three lines under the heading counts, and it is read in lower case.
  EXPECT_EQ(settings.HomePage, "index.htm");
  EXPECT_FALSE(settings.SaveSettingsOnExit);
  // The heading counts even behind "; ". Of the three font lines, "header2" is the one taken:
  // "normal" lacks the quotes round its face and keeps the default, and "header22" must not pass
  // for header2.
  EXPECT_THAT(settings.Font(FontRole::Header2), testing::FieldsAre("arial", 20, 400, 1, 0));
  // 20 points at 96 dots per inch are 20 * 96 / 72 = 26.67 pixels, cut to 26. The minus sign makes
  // Windows take it as character height.
  EXPECT_EQ(settings.Font(FontRole::Header2).LogFont(96).lfHeight, -26);
  EXPECT_EQ(settings.Font(FontRole::Normal).face, "Times New Roman");
  // Extensions are cut to three letters on both sides, so ".MPEG" is kept as ".mpe" and still
  // matches "Film.Mpeg".
  EXPECT_THAT(settings.FindMedia("Film.Mpeg"),
              testing::Pointee(testing::FieldsAre(".mpe", "mpegplay.exe -f")));
  EXPECT_EQ(settings.FindMedia("blank-command.doc"), nullptr);
  // A file that is there replaces the default media table, so .avi has no entry here.
  EXPECT_EQ(settings.FindMedia("no-defaults.avi"), nullptr);
  EXPECT_EQ(settings.FindMedia("e"), nullptr);
}

TEST_F(SettingsTest, AMalformedMediaLineStopsTheReadingAndProtectsTheFile) {
  // ".avi" has no command after it, and reading ends there: the home page below is never reached
  // and keeps its default. Writing then reports success but leaves the file alone, since these
  // settings would overwrite what was not read.
  const std::string text = "[tamrin media file extensions]\n.avi\n[homepage]\nmine.htm\n";
  const Settings settings = Read(text);
  EXPECT_EQ(settings.HomePage, "homepage.htm");
  EXPECT_TRUE(WriteSettings(settings, file_.path));
  EXPECT_EQ(folder_.Read("tamrin.ini"), text);
}

// A settings file that is there has no default media entries, so the switch alone would lose them.
TEST_F(SettingsTest, WithoutAFilePatchingRecordsTheSwitchWithTheDefaults) {
  EXPECT_TRUE(WriteSettings(ReadSettings(file_), folder_.Path("defaults.ini")));
  std::string expected = folder_.Read("defaults.ini");
  // The switch is the last section, so the last "yes" is its value; 4 is the length of "yes" with
  // its line end.
  expected.replace(expected.rfind("yes\n"), 4, "no\n");
  EXPECT_TRUE(PatchSaveSettings(file_));
  EXPECT_EQ(folder_.Read("tamrin.ini"), expected);

  const Settings next = ReadSettings(file_);
  EXPECT_FALSE(next.SaveSettingsOnExit);
  EXPECT_EQ(next.MediaTable.size(), 4);
  // Patching a file that already says "no" must leave it exactly as it is.
  EXPECT_TRUE(PatchSaveSettings(file_));
  EXPECT_EQ(folder_.Read("tamrin.ini"), expected);
}

TEST_F(SettingsTest, PatchingChangesOnlyTheSwitch) {
  // The three cases are a value replaced under a heading in other capitals, a section added after
  // a last line without a line end, and a value put in where the heading has none.
  const std::pair<const char*, const char*> kCases[] = {
      {"[Port]\nCOM1\n[SAVE settings on exit]\nyes\nRest\n",
       "[Port]\nCOM1\n[SAVE settings on exit]\nno\nRest\n"},
      {"[Port]\nCOM1", "[Port]\nCOM1\n[Save Settings on Exit]\nno\n\n"},
      {"[save settings on exit]\n[Port]\n", "[save settings on exit]\nno\n[Port]\n"},
  };
  for (const auto& [before, after] : kCases) {
    folder_.Write("tamrin.ini", before);
    EXPECT_TRUE(PatchSaveSettings(file_));
    EXPECT_EQ(folder_.Read("tamrin.ini"), after);
  }
}

TEST_F(SettingsTest, TheInstalledFileIsReadUntilTheUserHasOne) {
  folder_.Write("share/tamrin.ini", "[Homepage]\nshared.htm\n[Save Settings on Exit]\nyes\n");
  EXPECT_EQ(ReadSettings(file_).HomePage, "shared.htm");
  // The installed text is carried over into the user's file with the switch changed. The shared
  // copy keeps its "yes", and later reads take the user's file.
  EXPECT_TRUE(PatchSaveSettings(file_));
  EXPECT_EQ(folder_.Read("tamrin.ini"), "[Homepage]\nshared.htm\n[Save Settings on Exit]\nno\n");
  EXPECT_EQ(folder_.Read("share/tamrin.ini"),
            "[Homepage]\nshared.htm\n[Save Settings on Exit]\nyes\n");
  EXPECT_FALSE(ReadSettings(file_).SaveSettingsOnExit);
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsSaidToBeSo) {
  // Below a file, no folder can be made, whoever runs the test.
  folder_.Write("share/tamrin.ini", "[Port]\nCOM1\n");
  // Reading still works through the installed file, so the two failures below come from the
  // writing.
  const UserFile unwritable{folder_.Write("file", "") + "/tamrin.ini", file_.installed};
  EXPECT_FALSE(WriteSettings(ReadSettings(unwritable), unwritable.path));
  EXPECT_FALSE(PatchSaveSettings(unwritable));
}

}  // namespace
}  // namespace zorvan
