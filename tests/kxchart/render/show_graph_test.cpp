#include <gmock/gmock.h>

#include "tests/support/command_line.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kProgram = KX_BIN_DIR "/show_graph";

TEST(ShowGraphProgram, DrawsImportedDataIntoAPictureFile) {
  const support::TempFolder folder;
  const std::string data = folder.Path("sales.txt");
  const std::string picture = folder.Path("sales.png");

  EXPECT_EQ(support::RunProgram({kProgram, "--png", picture, data}).output,
            data + ": No such file or directory\n");
  EXPECT_FALSE(folder.Has("sales.png"));

  folder.Write("sales.txt", "North\tJan\t10\nNorth\tFeb\t20\nSouth\tJan\t5\n");
  EXPECT_EQ(support::RunProgram({kProgram, "--type", "7", "--png", picture, data}).status, 0);
  EXPECT_GT(folder.Read("sales.png").size(), 2000U);
}

TEST(ShowGraphProgram, SaysWhyItHasNothingToDraw) {
  const support::TempFolder folder;
  const std::string picture = folder.Path("out.png");
  const struct {
    const char* name;
    const char* bytes;
    const char* failure;
  } kCases[] = {
      {"sales.csv", "North,Jan,10\n", " is not a .txt file"},
      {"empty.txt", "", " holds no line of a series, a category and a value"},
      {"short.txt", "North\tJan\n", " holds no line of a series, a category and a value"},
  };
  for (const auto& [name, bytes, failure] : kCases) {
    const std::string data = folder.Write(name, bytes);
    const support::ProgramResult run = support::RunProgram({kProgram, "--png", picture, data});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.output, "show_graph: " + data + failure + "\n");
  }
  EXPECT_EQ(support::RunProgram({kProgram, "--png", picture, folder.Root()}).output,
            folder.Root().string() + ": Is a directory\n");
  EXPECT_FALSE(folder.Has("out.png"));
}

TEST(ShowGraphProgram, KeepsTheHabitsOfACommandLine) {
  support::ExpectUsageHabits(
      kProgram,
      {{"--type", "17"}, {"--type", "six"}, {"--png"}, {"--colour", "red"}, {"a.txt", "b.txt"}});
}

TEST(ShowGraphProgram, SaysInOneLineThatTheNamedDisplayCannotBeOpened) {
  const std::string display = support::UnservedDisplay();
  const support::ProgramStreams result =
      support::RunProgramApart(support::OnDisplay(display, {kProgram}));
  EXPECT_EQ(result.status, 1) << "-1 when it aborted";
  EXPECT_EQ(result.errors, "show_graph: cannot open the display \"" + display + "\"\n");
  EXPECT_EQ(result.output, "");
}

}  // namespace
