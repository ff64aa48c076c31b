#include "tests/kxchart/roi/fixture.h"
#include "tests/support/command_line.h"
#include "tests/support/program.h"

namespace roi_test {
namespace {

using EmbedNoteTest = ControlTest;

const std::string kProgram = KX_BIN_DIR "/embed_note";

support::ProgramResult EmbedNote(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kProgram);
  return support::RunProgram(arguments);
}

TEST_F(EmbedNoteTest, WritesANoteThatAnotherProcessShowsAndReads) {
  const support::ProgramResult run = EmbedNote({folder_.Path("file"), "--", "-hi"});
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(site_.Open(Opened("file"), "Note"), 0);
  EXPECT_EQ(site_.Picture().At(100, 80), kYellow);
  EXPECT_EQ(site_.GetText(), "-hi");

  // This process has the file open now.
  const support::ProgramResult refused = EmbedNote({folder_.Path("file"), "again"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.output,
              testing::MatchesRegex("embed_note: Facility Error: 4136 - "
                                    "KXROICONTROL Open failed.* User Error: -?[0-9]+\n"));
}

TEST_F(EmbedNoteTest, NamesARegistryThatCannotBeWrittenWithTheReason) {
  const std::string notAFolder = folder_.Write("config", "");
  const support::ProgramResult run = support::RunProgram(
      {"env", "XDG_CONFIG_HOME=" + notAFolder, kProgram, folder_.Path("file"), "hi"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, notAFolder + "/korbex/reg.dat: Not a directory\n");
  EXPECT_FALSE(folder_.Has("file"));
}

TEST_F(EmbedNoteTest, WithoutADisplayANoteIsNotShownAndTheExitSaysWhy) {
  ASSERT_EQ(EmbedNote({folder_.Path("file"), "hi"}).status, 0);
  const std::string home = folder_.Path("home");
  std::filesystem::create_directory(home);
  const support::ProgramResult run = support::RunProgram(
      {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "-u",
       "XDG_CONFIG_HOME", "HOME=" + home, "timeout", "30", kProgram, folder_.Path("file")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "embed_note: cannot show a window, since no display is named\n");
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "the server was registered";
}

TEST_F(EmbedNoteTest, AFileThatCannotBeShownIsNamedForWhatItIs) {
  const std::string missing = folder_.Path("missing");
  EXPECT_EQ(EmbedNote({missing}).output, missing + ": No such file or directory\n");
  EXPECT_FALSE(folder_.Has("missing"));

  const std::string folder = folder_.Path("folder");
  std::filesystem::create_directory(folder);
  for (const std::vector<std::string>& arguments : {std::vector{folder}, {folder, "hi"}}) {
    const support::ProgramResult run = EmbedNote(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, folder + ": Is a directory\n");
  }

  const support::ProgramResult junk = EmbedNote({folder_.Write("junk", "not a compound file")});
  EXPECT_EQ(junk.status, 1);
  EXPECT_EQ(junk.output,
            "embed_note: Facility Error: 4070 - File is not a storage! User Error: -1\n");
}

TEST_F(EmbedNoteTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  const std::string notAFolder = folder_.Write("plain", "text");
  const struct {
    std::string file;
    std::string reason;
  } kCases[] = {
      {folder_.Path("missing/note.ole"), "No such file or directory"},
      {notAFolder + "/note.ole", "Not a directory"},
  };
  for (const auto& [file, reason] : kCases) {
    const support::ProgramResult run = EmbedNote({file, "hi"});
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.output, file + ": " + reason + "\n");
  }
}

TEST_F(EmbedNoteTest, LeavesNothingBehindWhenTheDisplayCannotBeOpened) {
  ASSERT_EQ(EmbedNote({folder_.Path("file"), "hi"}).status, 0);
  const std::string home = folder_.Path("home");
  std::filesystem::create_directory(home);
  const std::string display = support::UnservedDisplay();
  const support::ProgramStreams shown = support::RunProgramApart(support::OnDisplay(
      display,
      {"env", "--unset", "XDG_CONFIG_HOME", "HOME=" + home, kProgram, folder_.Path("file")}));
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.errors, "embed_note: cannot open the display \"" + display + "\"\n");
  EXPECT_TRUE(std::filesystem::is_empty(home));
}

TEST(EmbedNoteProgram, KeepsTheHabitsOfACommandLine) {
  support::ExpectUsageHabits(kProgram, {{}, {"a.ole", "text", "more"}, {"--colour", "a.ole"}});
}

}  // namespace
}  // namespace roi_test
