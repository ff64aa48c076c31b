#include <gtest/gtest.h>

#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

using support::RunProgram;

testing::AssertionResult Succeeds(const std::vector<std::string>& command) {
  const support::ProgramResult result = RunProgram(command);
  return testing::AssertionResult(result.status == 0) << result.output;
}

TEST(Package, ServesACProgramOutsideTheTree) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "an ordinary program cannot load sanitized libraries";
#endif
  const support::TempFolder folder;
  const std::string prefix = folder.Path("prefix");
  const std::string build = folder.Path("build");
  ASSERT_TRUE(Succeeds({KX_CMAKE, "--install", KX_BIN_DIR "/..", "--prefix", prefix}));
  ASSERT_TRUE(Succeeds({KX_CMAKE, "-G", "Ninja", "-S", KX_TEST_SOURCE_DIR "/package", "-B", build,
                        "-DCMAKE_PREFIX_PATH=" + prefix}));
  ASSERT_TRUE(Succeeds({KX_CMAKE, "--build", build}));

  EXPECT_EQ(RunProgram({build + "/host", folder.Path("new.db")}).output,
            "sum 39.98\ndatabase error 0\nreserved 1\nseries 3\nconnected 1\n");
  EXPECT_TRUE(Succeeds({prefix + "/bin/compile_script",
                        folder.Write("a.scr", "subroutine s()\ncommit;\nend subroutine\n")}));
  EXPECT_TRUE(folder.Has("prefix/bin/zorvan"));
  EXPECT_TRUE(folder.Has("prefix/bin/homepage.htm"));
}

}  // namespace
