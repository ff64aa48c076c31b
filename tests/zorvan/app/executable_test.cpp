#include <gmock/gmock.h>

#include <filesystem>

#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace zorvan {
namespace {

using testing::HasSubstr;

/// Runs a copy of the built program, so that its settings land in the temporary folder. The
/// libraries lie beside its folder, as they do where it is installed.
class ExecutableTest : public testing::Test {
 protected:
  ExecutableTest() {
    std::filesystem::create_directory(folder_.Path("bin"));
    std::filesystem::copy(KX_BIN_DIR "/zorvan", folder_.Path("bin/zorvan"));
    std::filesystem::create_directory_symlink(KX_LIB_DIR, folder_.Path("lib"));
  }

  /// Starts it in the folder, without a display, and returns what scripted_user.cpp printed.
  std::string Run(const std::string& page, const std::string& script) const {
    const support::ProgramResult result = support::RunProgram(
        {"env", "--chdir", folder_.Root(), "--unset", "QT_QPA_PLATFORM",
         "QT_PLUGIN_PATH=" KX_TEST_PLUGIN_DIR, "QT_QPA_GENERIC_PLUGINS=scripted_user",
         "QT_LOGGING_RULES=*=false", "USER_SCRIPT=" + script, folder_.Path("bin/zorvan"), page});
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
  }

  support::TempFolder folder_;
};

TEST_F(ExecutableTest, BrowsesFromARelativeArgumentAndReturnsThereNextTime) {
  folder_.Write("My Site/Index.html",
                "<title>First</title><body bgcolor=#00FF00><a href=NEXT.HTM>The next page</a>");
  folder_.Write("My Site/next.htm", "<title>Second</title><body bgcolor=#0000FF>Here");
  EXPECT_THAT(Run("my site/INDEX.html",
                  "caption; pixel 200 200; click 30 22; caption; pixel 200 200; keys Ctrl+H;"
                  "caption; keys Return; keys Esc; keys Alt+Left; caption; keys Ctrl+Q"),
              HasSubstr("Tamrin - [First]\n#00ff00\nTamrin - [Second]\n#0000ff\nHot List\n"
                        "Tamrin - [First]\n"));
  EXPECT_THAT(folder_.Read("bin/hotlist.lst"), testing::EndsWith("NEXT.HTM Second\n"));
  EXPECT_THAT(Run("", "caption; keys Ctrl+Q"), HasSubstr("Tamrin - [First]\n"));
}

TEST_F(ExecutableTest, OpensTheDesktopsOwnDialogs) {
  folder_.Write("bin/homepage.htm", "<title>Home [*]\tpage</title>Text");
  EXPECT_THAT(Run("",
                  "keys F1; caption; keys Return; keys Ctrl+O; caption; keys Esc;"
                  "keys Alt+F,V; caption; keys Esc; caption; keys Alt+F,X"),
              HasSubstr("Tamrin\nFile Open\nPrint Preview\nTamrin - [Home [*] page]\n"));
}

}  // namespace
}  // namespace zorvan
