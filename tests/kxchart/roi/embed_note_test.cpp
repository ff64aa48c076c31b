#include "tests/kxchart/roi/fixture.h"
#include "tests/support/program.h"

namespace roi_test {
namespace {

using EmbedNoteTest = ControlTest;

support::ProgramResult EmbedNote(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), KX_BIN_DIR "/embed_note");
  return support::RunProgram(arguments);
}

TEST_F(EmbedNoteTest, WritesANoteThatAnotherProcessShowsAndReads) {
  const support::ProgramResult run = EmbedNote({folder_.Path("file"), "hi"});
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(site_.Open(Opened("file"), "Note"), 0);
  EXPECT_EQ(site_.Picture().At(100, 80), kYellow);
  EXPECT_EQ(site_.GetText(), "hi");

  // This process has the file open now.
  const support::ProgramResult refused = EmbedNote({folder_.Path("file"), "again"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.output, testing::HasSubstr("4136 - KXROICONTROL Open failed"));
}

TEST_F(EmbedNoteTest, ShowingAMissingFileFailsAndMakesNone) {
  EXPECT_EQ(EmbedNote({folder_.Path("missing")}).status, 1);
  EXPECT_FALSE(folder_.Has("missing"));
}

}  // namespace
}  // namespace roi_test
