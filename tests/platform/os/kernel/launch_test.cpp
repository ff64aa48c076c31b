/*
 * Checks how DOS paths resolve to real files and how programs are started, using files made in a
 * temporary folder. The fixture points PATH at that folder, so a bare program name can find just
 * what a test installs there. One test replaces the spawn and looks at its arguments; others run
 * shell scripts that report through a named pipe, or compare the errno of a refused start.
 */
#include "kernel/launch.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "kernel/dos_path.h"
#include "kernel/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace kernel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(DosPathTest, ComponentsMatchExactlyOrElseIgnoringCase) {
  const support::TempFolder folder;
  // Both spellings exist side by side, so an exact match can be told from one that ignores case:
  // "Page.htm" must give its own file, while "page.htm" equals neither name and must give
  // PAGE.HTM.
  for (const char* name : {"My Site/Page.htm", "My Site/PAGE.HTM"}) folder.Write(name, "");
  const std::string root = ToDosPath(folder.Root());
  EXPECT_EQ(ToDosPath("/a/../B/c.htm"), "c:\\B\\c.htm");
  EXPECT_EQ(ResolveDosPath(root + "\\my site/Page.htm"), folder.Path("My Site/Page.htm"));
  EXPECT_EQ(ResolveDosPath(root + "\\x\\..\\MY SITE\\page.htm"), folder.Path("My Site/PAGE.HTM"));
  EXPECT_EQ(ResolveDosPath(root + "/my site/New.txt"), folder.Path("My Site/New.txt"));
  EXPECT_EQ(ResolveDosPath("d:\\tmp"), std::nullopt);
  // The length keeps the NUL and the "x" in the view; without it the text would end at the NUL and
  // name /tmp.
  EXPECT_EQ(ResolveDosPath(std::string_view("/tmp\0x", 6)), std::nullopt);

  fs::create_hard_link(folder.Path("My Site/Page.htm"), folder.Path("other"));
  EXPECT_TRUE(IsSameFile(root + "/my site/Page.htm", root + "/OTHER"));
  EXPECT_FALSE(IsSameFile(root + "/my site/PAGE.HTM", root + "/OTHER"));
}

TEST(DosPathTest, ATypedNameFindsItsUtf8FileUnlessOneHasItsVeryBytes) {
  const support::TempFolder folder;
  for (const char* name : {"Caf\xC3\xA9/\xC3\xBC.htm", "\xC3\xB1", "\xF1"}) folder.Write(name, "");
  const std::string root = ToDosPath(folder.Root());
  EXPECT_EQ(ResolveDosPath(root + "\\caf\xE9\\\xFC.HTM"), folder.Path("Caf\xC3\xA9/\xC3\xBC.htm"));
  // Byte F1 is the same letter that C3 B1 spells in UTF-8, and both files exist; the one with the
  // typed byte wins.
  EXPECT_EQ(ResolveDosPath(root + "\\\xF1"), folder.Path("\xF1"));
}

class LaunchTest : public testing::Test {
 protected:
  // Members are initialised before this body runs, so savedPath_ already holds the old PATH when
  // it is replaced.
  LaunchTest() { setenv("PATH", folder_.Root().c_str(), 1); }
  ~LaunchTest() override { setenv("PATH", savedPath_.c_str(), 1); }

  std::string Install(std::string_view name, std::string_view script = "") {
    const std::string path = folder_.Write(name, script);
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  std::string savedPath_ = std::getenv("PATH");
  support::TempFolder folder_;
  std::string file_ = folder_.Write("-a;b c.wri", "");
};

TEST_F(LaunchTest, ClassicProgramsStandForTheDesktopsOwn) {
  std::vector<std::string> started;
  const auto recorder = spawnSeam.Override([&](const auto& arguments) {
    started = arguments;
    return true;
  });
  // A program that happens to be called "write" must not be taken for write.exe, which is why the
  // next start still fails.
  Install("write");
  const std::string opener = Install("xdg-open");
  EXPECT_FALSE(StartProgram("write.exe", file_));
  EXPECT_FALSE(StartProgram("unknown.exe", file_, DesktopOpener::Allowed));
  EXPECT_TRUE(StartProgram("write.exe", file_, DesktopOpener::Allowed));
  EXPECT_THAT(started, ElementsAre(opener, file_));

  const std::string editor = Install("gedit");
  EXPECT_TRUE(StartProgram("write.exe", file_, DesktopOpener::Allowed));
  EXPECT_THAT(started, ElementsAre(editor, file_));
  EXPECT_FALSE(StartProgram(" ", editor));
  EXPECT_FALSE(StartProgram("gedit", editor));
  EXPECT_FALSE(StartProgram("gedit", folder_.Path("missing")));

  const std::string player = Install("aplay");
  EXPECT_TRUE(PlaySound(file_));
  EXPECT_THAT(started, ElementsAre(player, file_));
}

TEST_F(LaunchTest, AProgramReallyStartsWithTheFileAsOneArgumentAndLeavesNoChild) {
  const std::string pipe = folder_.Path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  Install("Recorder", "#!/bin/sh\necho \"$#:$1:$2\" > " + pipe + "\n");
  ASSERT_TRUE(StartProgram("recorder  -v", file_));
  // Opening a named pipe for reading waits until the script opens it for writing, so no polling is
  // needed.
  std::ifstream output(pipe);
  std::string line;
  std::getline(output, line);
  EXPECT_EQ(line, "2:-v:" + file_);
  // The answer -1 means that there is no child at all; 0 would mean one still running.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(LaunchTest, AProgramIsStartedWithTheFileSizeSignalAsThisProcessHadIt) {
  const std::string pipe = folder_.Path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  Install("recorder",
          "#!/bin/sh\nwhile read -r field value; do\n"
          "  [ \"$field\" = SigIgn: ] && echo \"$field $value\" > " +
              pipe + "\ndone < /proc/$$/status\n");
  FailWritesBeyondFileSizeLimit();
  ASSERT_TRUE(StartProgram("recorder", file_));
  std::signal(SIGXFSZ, SIG_DFL);
  std::ifstream output(pipe);
  std::string field;
  uint64_t ignored = 0;
  output >> field >> std::hex >> ignored;
  EXPECT_EQ(field, "SigIgn:");
  // The mask holds signal n at bit n - 1. Where SIGXFSZ is 25, an ignored one would show as
  // 0x1000000, and the shift by 24 would leave 1.
  EXPECT_EQ(ignored >> (SIGXFSZ - 1) & 1, 0U);
}

TEST_F(LaunchTest, AProgramThatCannotBeStartedSaysWhy) {
  fs::permissions(Install("unrunnable"), fs::perms::owner_read | fs::perms::owner_write);
  // Executable, but neither a binary nor a script with an interpreter line; ENOEXEC shows that it
  // is not handed to a shell instead.
  Install("garbage", "not a program\n");
  Install("orphan", "#!" + folder_.Path("missing") + "\n");
  const std::pair<std::string, int> cases[] = {
      {"notepad.exe", ENOENT},
      {"unknown", ENOENT},
      {folder_.Path("missing"), ENOENT},
      {"unrunnable", EACCES},
      {folder_.Path("unrunnable"), EACCES},
      {"garbage -v", ENOEXEC},
      {"orphan", ENOENT},
  };
  for (const auto& [command, error] : cases) {
    errno = 0;
    EXPECT_FALSE(StartProgram(command, file_)) << command;
    EXPECT_EQ(errno, error) << command;
  }
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(LaunchTest, AStandInThatCannotRunIsDeniedWhateverIsSoughtAfterIt) {
  fs::permissions(Install("mousepad"), fs::perms::owner_read | fs::perms::owner_write);
  for (const DesktopOpener opener : {DesktopOpener::Forbidden, DesktopOpener::Allowed}) {
    errno = 0;
    // No opener is installed, so a search that went on would end in ENOENT and hide the real
    // cause.
    EXPECT_FALSE(StartProgram("notepad.exe", file_, opener));
    EXPECT_EQ(errno, EACCES);
  }
}

}  // namespace
}  // namespace kernel
