#include <gmock/gmock.h>

#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kProgram = KX_BIN_DIR "/show_graph";

TEST(ShowGraphProgram, DrawsImportedDataIntoAPictureFile) {
  const support::TempFolder folder;
  const std::string data = folder.Path("sales.txt");
  const std::string picture = folder.Path("sales.png");

  const support::ProgramResult missing = support::RunProgram({kProgram, "--png", picture, data});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.output, testing::HasSubstr("sales.txt"));
  EXPECT_FALSE(folder.Has("sales.png"));

  folder.Write("sales.txt", "North\tJan\t10\nNorth\tFeb\t20\nSouth\tJan\t5\n");
  EXPECT_EQ(support::RunProgram({kProgram, "--type", "7", "--png", picture, data}).status, 0);
  EXPECT_GT(folder.Read("sales.png").size(), 2000U);
  EXPECT_EQ(support::RunProgram({kProgram, "--type", "17"}).status, 2);
}

}  // namespace
