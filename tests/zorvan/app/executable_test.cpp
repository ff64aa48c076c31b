#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/command_line.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace zorvan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr std::string_view kUsageLine = "Usage: zorvan [-h | --help] [--] [PAGE]\n";

/// Runs a copy of the built program, installed as in a prefix of its own: the libraries and the
/// data lie beside its folder. Its user's home is the folder "home".
class ExecutableTest : public testing::Test {
 protected:
  ExecutableTest() {
    std::filesystem::create_directory(folder_.Path("bin"));
    std::filesystem::copy(KX_BIN_DIR "/zorvan", program_);
    std::filesystem::create_directory_symlink(KX_LIB_DIR, folder_.Path("lib"));
  }

  /// Starts it in the folder, offscreen, and returns what scripted_user.cpp printed. Offscreen is
  /// asked for, since the script answers the dialogs that would otherwise end at once. `wrapper`
  /// is the command that runs it, if any, such as one from support::WithOwnFileSystem.
  std::string Run(const std::vector<std::string>& arguments, const std::string& script,
                  const std::string& settings = "XDG_CONFIG_HOME=",
                  const std::vector<std::string>& wrapper = {}) const {
    std::vector<std::string> command = {"env",
                                        "--chdir",
                                        folder_.Root(),
                                        "QT_QPA_PLATFORM=offscreen",
                                        "HOME=" + folder_.Path("home"),
                                        settings,
                                        "XDG_CACHE_HOME=",
                                        "QT_PLUGIN_PATH=" KX_TEST_PLUGIN_DIR,
                                        "QT_QPA_GENERIC_PLUGINS=scripted_user",
                                        "QT_LOGGING_RULES=*=false",
                                        "USER_SCRIPT=" + script,
                                        program_};
    command.insert(command.begin(), wrapper.begin(), wrapper.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    const support::ProgramResult result = support::RunProgram(command);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
  }

  /// What it writes on one of its streams, dropping the other. Were Qt started, the platform that
  /// does not exist would end the program at once.
  support::ProgramResult Answer(bool onStandardError, std::vector<std::string> arguments) const {
    std::vector<std::string> command = {
        "env",
        "QT_QPA_PLATFORM=nowhere",
        "sh",
        "-c",
        std::string("exec \"$0\" \"$@\" ") + (onStandardError ? "2>&1 >/dev/null" : "2>/dev/null"),
        program_};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return support::RunProgram(command);
  }

  std::vector<std::string> FilesIn(std::string_view name) const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path(name))) {
      if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder_.Root()));
    }
    std::ranges::sort(files);
    return files;
  }

  support::TempFolder folder_;
  std::string program_ = folder_.Path("bin/zorvan");
};

TEST_F(ExecutableTest, BrowsesFromARelativeArgumentAndReturnsThereNextTime) {
  folder_.Write("My Site/Index.html",
                "<title>First</title><body bgcolor=#00FF00><a href=NEXT.HTM>The next page</a>");
  folder_.Write("My Site/next.htm", "<title>Second</title><body bgcolor=#0000FF>Here");
  EXPECT_THAT(Run({"my site/INDEX.html"},
                  "caption; pixel 200 200; click 30 22; caption; pixel 200 200; keys Ctrl+H;"
                  "caption; keys Return; keys Esc; keys Alt+Left; caption; keys Ctrl+Q"),
              HasSubstr("Tamrin - [First]\n#00ff00\nTamrin - [Second]\n#0000ff\nHot List\n"
                        "Tamrin - [First]\n"));
  EXPECT_THAT(folder_.Read("home/.config/zorvan/hotlist.lst"),
              testing::EndsWith("NEXT.HTM Second\n"));
  EXPECT_THAT(Run({}, "caption; keys Ctrl+Q"), HasSubstr("Tamrin - [First]\n"));
  folder_.Write("-h.htm", "<title>Dashed</title>");
  EXPECT_THAT(Run({"--", "-h.htm"}, "caption; keys Ctrl+Q"), HasSubstr("Tamrin - [Dashed]\n"));
  EXPECT_THAT(FilesIn("bin"), ElementsAre("bin/zorvan"));
  EXPECT_THAT(FilesIn("home/.config/zorvan"),
              ElementsAre("home/.config/zorvan/hotlist.lst", "home/.config/zorvan/tamrin.ini"));
}

TEST_F(ExecutableTest, ShowsAPageGivenAsAFileUrlAndKeepsItAsTheHomePage) {
  folder_.Write("My Site/page.htm", "<title>Asked for</title>");
  const std::string url = "file://localhost" + folder_.Path("My%20Site/page.htm");
  EXPECT_THAT(Run({url}, "caption; keys Ctrl+Q"), HasSubstr("Tamrin - [Asked for]\n"));
  EXPECT_THAT(Run({}, "caption; keys Ctrl+Q"), HasSubstr("Tamrin - [Asked for]\n"));
}

TEST_F(ExecutableTest, OpensTheDesktopsOwnDialogsOverItsInstalledHomePage) {
  folder_.Write("share/zorvan/homepage.htm", "<title>Home [*]\tpage</title>Text");
  EXPECT_THAT(Run({},
                  "keys F1; caption; keys Return; keys Ctrl+O; caption; keys Esc;"
                  "keys Alt+F,V; caption; keys Esc; caption; keys Alt+F,X"),
              HasSubstr("Tamrin\nFile Open\nPrint Preview\nTamrin - [Home [*] page]\n"));
}

TEST_F(ExecutableTest, SaysOnceThatSettingsWhichCannotBeWrittenAreLost) {
  folder_.Write("share/zorvan/homepage.htm", "<title>Home</title>");
  // No folder can be made below a file, whoever runs the test.
  const std::string config = folder_.Write("config", "");
  // A second message would be left open, and the program would not end.
  const std::string script = "caption; keys Ctrl+Q; message; keys Return";
  EXPECT_THAT(Run({}, script, "XDG_CONFIG_HOME=" + config),
              HasSubstr("Tamrin - [Home]\nCouldn't save the settings in " + config +
                        "/zorvan/tamrin.ini: Not a directory.\n"));

  // Nor on a disk that takes no writes, where the settings folder cannot be made at all.
  if (!support::CanMountOwnFileSystem()) GTEST_SKIP() << "no file system can be mounted here";
  const std::string readOnly = folder_.Path("readonly");
  std::filesystem::create_directory(readOnly);
  EXPECT_THAT(Run({}, script, "XDG_CONFIG_HOME=" + readOnly,
                  support::WithOwnFileSystem(readOnly, "ro", {})),
              HasSubstr("Tamrin - [Home]\nCouldn't save the settings in " + readOnly +
                        "/zorvan/tamrin.ini: Read-only file system.\n"));
}

TEST_F(ExecutableTest, UnderAFileSizeLimitSaysThatAFileIsTooLargeAndKeepsWhatWasThere) {
  std::string page = "<title>Long</title>";
  std::string hotList;
  for (int line = 0; line < 3000; ++line) {
    page += "<p>The paragraph " + std::to_string(line) + " of a long page";
    hotList +=
        "c:\\site\\page" + std::to_string(line) + ".htm The page " + std::to_string(line) + "\n";
  }
  folder_.Write("long.htm", page);
  folder_.Write("config/zorvan/hotlist.lst", hotList);
  const std::string settings = "XDG_CONFIG_HOME=" + folder_.Path("config");
  const std::vector<std::string> limit = {"prlimit", "--fsize=65536"};
  // The page as text beside it, and the hot list with the page added, are larger than that.
  EXPECT_EQ(Run({"long.htm"}, "keys Alt+F,A; keys Return; message; keys Return; keys Ctrl+Q",
                settings, limit),
            "Save as ASCII failed: File too large.\n");
  EXPECT_EQ(
      Run({"long.htm"}, "keys Ctrl+H; keys Return; message; keys Return; keys Esc; keys Ctrl+Q",
          settings, limit),
      "Couldn't save the hot list in " + folder_.Path("config/zorvan/hotlist.lst") +
          ": File too large.\n");
  EXPECT_EQ(folder_.Read("config/zorvan/hotlist.lst"), hotList);
  // The settings, at the end, beyond a limit that is smaller still.
  const std::string ini = folder_.Read("config/zorvan/tamrin.ini");
  EXPECT_EQ(
      Run({"long.htm"}, "keys Ctrl+Q; message; keys Return", settings, {"prlimit", "--fsize=100"}),
      "Couldn't save the settings in " + folder_.Path("config/zorvan/tamrin.ini") +
          ": File too large.\n");
  EXPECT_EQ(folder_.Read("config/zorvan/tamrin.ini"), ini);
  EXPECT_THAT(FilesIn("."),
              ElementsAre("./bin/zorvan", "./config/QtProject.conf", "./config/zorvan/hotlist.lst",
                          "./config/zorvan/tamrin.ini", "./long.htm"));
}

TEST_F(ExecutableTest, AnswersItsCommandLineWithoutADisplay) {
  for (const char* help : {"-h", "--help"}) {
    const support::ProgramResult result = Answer(false, {"page.htm", help});
    EXPECT_EQ(result.status, 0) << help;
    EXPECT_THAT(result.output, StartsWith(kUsageLine)) << help;
  }
  const std::pair<std::vector<std::string>, std::string> kWrongArguments[] = {
      {{"-x", "--help"}, "zorvan: unknown option -x\n"},
      {{"a.htm", "b.htm"}, "zorvan: one PAGE at most, not also b.htm\n"},
      {{"--", "-a.htm", "--help"}, "zorvan: one PAGE at most, not also --help\n"},
  };
  for (const auto& [arguments, complaint] : kWrongArguments) {
    const support::ProgramResult result = Answer(true, arguments);
    EXPECT_EQ(result.status, 2) << complaint;
    EXPECT_THAT(result.output, StartsWith(complaint + std::string(kUsageLine)));
  }
  EXPECT_FALSE(folder_.Has("home"));
}

TEST_F(ExecutableTest, SaysThatItsHelpWasNotWrittenOnAFullDisk) {
  support::ExpectReportsAFullStandardOutput(program_, {"--help"});
}

TEST_F(ExecutableTest, SaysInOneLineThatTheNamedDisplayCannotBeOpened) {
  const std::string display = support::UnservedDisplay();
  std::filesystem::create_directory(folder_.Path("home"));
  const support::ProgramStreams result = support::RunProgramApart(
      support::OnDisplay(display, {"env", "--unset", "XDG_CONFIG_HOME", "--unset", "XDG_CACHE_HOME",
                                   "HOME=" + folder_.Path("home"), program_}));
  EXPECT_EQ(result.status, 1) << "-1 when it aborted";
  EXPECT_EQ(result.errors, "zorvan: cannot open the display \"" + display + "\"\n");
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path("home")));
}

TEST_F(ExecutableTest, SaysInOneLineThatNoWindowCanBeShownWhereNoDisplayIsNamed) {
  std::filesystem::create_directory(folder_.Path("home"));
  const support::ProgramStreams result = support::RunProgramApart(
      {"env", "--unset", "DISPLAY", "--unset", "WAYLAND_DISPLAY", "--unset", "QT_QPA_PLATFORM",
       "--unset", "XDG_CONFIG_HOME", "--unset", "XDG_CACHE_HOME", "HOME=" + folder_.Path("home"),
       "timeout", "30", program_});
  EXPECT_EQ(result.status, 1) << "124 when it waited";
  EXPECT_EQ(result.errors, "zorvan: cannot show a window, since no display is named\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path("home")));
}

}  // namespace
}  // namespace zorvan
