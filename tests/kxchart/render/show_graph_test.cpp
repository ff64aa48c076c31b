/*
 * Runs the show_graph program as a separate process and checks its exit status, its messages and
 * the picture files that it leaves. Each test works in a temporary folder, writes a data file of
 * tab-separated lines there, and names the picture with --png. Where it matters which stream a
 * message goes to, RunProgramApart keeps the errors apart from the output. OpenCount watches the
 * data file from outside to see how often it is opened.
 */
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/command_line.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

// KX_BIN_DIR is a string literal from the build, joined to the name at compile time.
const std::string kProgram = KX_BIN_DIR "/show_graph";

/// Counts how often a file is opened, by anyone, from now on.
class OpenCount {
 public:
  // Watching the closes too keeps each open apart, as like events in a row come as one.
  explicit OpenCount(const std::string& path) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(inotify_add_watch(watch_, path.c_str(), IN_OPEN | IN_CLOSE), 0) << path;
  }
  // The object owns the descriptor and closes it, so a copy would close it twice.
  OpenCount(const OpenCount&) = delete;
  OpenCount& operator=(const OpenCount&) = delete;
  ~OpenCount() { close(watch_); }

  // Takes in what has queued up since the last call and returns the total so far. The descriptor
  // doesn't block, so read fails once the queue is empty, and that ends the loop.
  int Get() {
    // The bytes are read as inotify_event structures, so the buffer needs their alignment.
    alignas(inotify_event) std::array<char, 4096> events{};
    for (ssize_t size; (size = read(watch_, events.data(), events.size())) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(&events[at]);
        if (event->mask & IN_OPEN) ++opened_;
        // Events vary in size: each header is followed by len bytes of name, and the next event
        // starts after those.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opened_;
  }

 private:
  int watch_;
  int opened_ = 0;
};

TEST(ShowGraphProgram, DrawsImportedDataIntoAPictureFile) {
  const support::TempFolder folder;
  const std::string data = folder.Path("sales.txt");
  const std::string picture = folder.Path("sales.png");

  // The data file doesn't exist yet, so the program must name it and leave no picture behind.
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
  constexpr std::string_view kNotShown = "; the lines from here on are not shown";
  const struct {
    const char* name;
    const char* bytes;
    std::string before;  ///< What comes before the file's name.
    // The whole expected message is before, the path, after and a line end. Messages about a
    // particular line begin with its number, as in ":1:", while those about the whole file don't.
    std::string after;
  } kCases[] = {
      {"sales.csv", "North,Jan,10\n", "", ": not a .txt file"},
      {"empty.txt", "", "", ": no line of a series, a category and a value"},
      {"blank.txt", "\n \r\n", "", ": no line of a series, a category and a value"},
      {"short.txt", "North\tJan\n", "",
       ":1: not a series, a category and a value separated by tabs" + std::string(kNotShown)},
      {"header.txt", "Series\tCategory\tValue\nNorth\tJan\t10\n", "",
       ":1: the value \"Value\" is not a number" + std::string(kNotShown)},
  };
  for (const auto& [name, bytes, before, after] : kCases) {
    const std::string data = folder.Write(name, bytes);
    const support::ProgramResult run = support::RunProgram({kProgram, "--png", picture, data});
    // When the very first line can't be taken nothing is left to draw, so the status is 1. With at
    // least one good line above, as in the next test, it is 0.
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.output, before + data + after + "\n");
  }
  EXPECT_EQ(support::RunProgram({kProgram, "--png", picture, folder.Root()}).output,
            folder.Root().string() + ": Is a directory\n");
  // None of the runs above may have left a picture, not even an empty one.
  EXPECT_FALSE(folder.Has("out.png"));
}

TEST(ShowGraphProgram, DrawsTheLinesBeforeTheFirstThatItCannotTakeAndNamesThatLine) {
  const support::TempFolder folder;
  const std::string data = folder.Path("sales.txt");
  const std::string picture = folder.Path("sales.png");
  // The picture of `bytes`, and what the program said; the title is the file's name, the same.
  const auto draw = [&](std::string_view bytes, const char* type) {
    // Both versions go through the same file name because the name is the title in the picture,
    // and different titles would make the pictures differ.
    folder.Write("sales.txt", bytes);
    // Removes the picture of the previous call, so that what is read below can only come from this
    // run.
    std::remove(picture.c_str());
    const support::ProgramStreams run =
        support::RunProgramApart({kProgram, "--type", type, "--png", picture, data});
    EXPECT_EQ(run.status, 0) << run.errors;
    return std::pair(folder.Has("sales.png") ? folder.Read("sales.png") : "", run.errors);
  };
  // Blank lines at the end pass without a complaint, but one with data after it ends the drawing.
  // The byte 0x1A also ends the data, silently. The first line settles whether categories are text
  // or numbers: after "x" a "5" is refused, and after "2" a "Jan" is. The row with a zero byte
  // gives its length, since a plain literal would stop at that byte.
  const struct {
    std::string bytes;
    std::string kept;  ///< The lines that are drawn.
    const char* type;
    std::string complaint;  ///< After "FILE:".
  } kCases[] = {
      {"a\tx\t1\na\tz\t3\n\n", "a\tx\t1\na\tz\t3\n", "6", ""},
      {"a\tx\t1\r\na\tz\t3\r\n\r\n \t\n\t\t\n", "a\tx\t1\na\tz\t3\n", "6", ""},
      {"a\tx\t1\n\x1A\nb\ty\t2\n", "a\tx\t1\n", "6", ""},
      {"a\tx\t1\na\ty\tabc\na\tz\t3\n", "a\tx\t1\n", "6",
       "2: the value \"abc\" is not a number like those above it"},
      {"a\tx\t1\na\t5\t2\n", "a\tx\t1\n", "6",
       "2: the category \"5\" is not text like those above it"},
      {"a\tx\t1\na y 2\na\tz\t3\n", "a\tx\t1\n", "6", "2: blanks in place of tabs"},
      {"a\tx\t1\na\ty\n", "a\tx\t1\n", "6",
       "2: not a series, a category and a value separated by tabs"},
      {"a\tx\t1\n\na\tz\t3\n", "a\tx\t1\n", "6", "2: a blank line"},
      {std::string("a\tx\t1\na\ty\t2\0a\tz\t3\n", 17), "a\tx\t1\na\ty\t2\n", "6", "2: a zero byte"},
      {"1\t2\t3\n1\tJan\t4\n", "1\t2\t3\n", "13",
       "2: the category \"Jan\" is not a number like those above it"},
  };
  for (const auto& [bytes, kept, type, complaint] : kCases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    // The lines that should survive are drawn first, on their own and without a complaint. The
    // full file must then give the same picture, byte for byte.
    const auto [expected, none] = draw(kept, type);
    EXPECT_EQ(none, "");
    const auto [drawn, said] = draw(bytes, type);
    // Two missing pictures would both read as "" and compare equal, so the size is checked as
    // well.
    EXPECT_GT(drawn.size(), 2000U);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(said, complaint.empty()
                        ? ""
                        : data + ":" + complaint + "; the lines from here on are not shown\n");
  }
}

// What it says of the file is of the bytes that it drew, since it reads them only once.
TEST(ShowGraphProgram, OpensItsDataFileOnce) {
  const support::TempFolder folder;
  const std::string picture = folder.Path("out.png");
  // The cases cover a file drawn whole, one drawn in part, one refused at its first line and one
  // without data. The count must be 1 on each of these paths, so reopening the file to word a
  // complaint would fail.
  const struct {
    const char* bytes;
    int status;
    std::string complaint;  ///< After "FILE".
  } kCases[] = {
      {"a\tx\t1\na\tz\t3\n", 0, ""},
      {"a\tx\t1\na\ty\tabc\n", 0,
       ":2: the value \"abc\" is not a number like those above it; the lines from here on are not "
       "shown\n"},
      {"a\tx\n", 1,
       ":1: not a series, a category and a value separated by tabs; the lines from here on are not "
       "shown\n"},
      {"\n", 1, ": no line of a series, a category and a value\n"},
  };
  for (const auto& [bytes, status, complaint] : kCases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::string data = folder.Write("sales.txt", bytes);
    // The watch starts after Write, whose own opening of the file would otherwise be counted.
    OpenCount opened(data);
    const support::ProgramStreams run =
        support::RunProgramApart({kProgram, "--png", picture, data});
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.errors, complaint.empty() ? "" : data + complaint);
    EXPECT_EQ(opened.Get(), 1);
  }
}

TEST(ShowGraphProgram, SaysWhyItCannotWriteThePicture) {
  const support::TempFolder folder;
  const std::string data = folder.Write("sales.txt", "North\tJan\t10\n");
  // A path that ends in a slash means a directory whether it exists or not, so "new/" gets the
  // same answer as the folder itself. /dev/full exists and can be opened, but it is a device, so
  // it is refused before any data goes to it.
  const std::pair<std::string, std::string> kCases[] = {
      {folder.Root().string() + "/", "Is a directory"},
      {folder.Path("new/"), "Is a directory"},
      {folder.Path("missing/out.png"), "No such file or directory"},
      {"/dev/full", "not a regular file"},
  };
  for (const auto& [picture, reason] : kCases) {
    const support::ProgramStreams run =
        support::RunProgramApart({kProgram, "--png", picture, data});
    EXPECT_EQ(run.status, 1) << picture;
    EXPECT_EQ(run.errors, picture + ": " + reason + "\n");
  }
  // Refusing "new/" must not create it as a side effect.
  EXPECT_FALSE(folder.Has("new"));
}

TEST(ShowGraphProgram, APictureThatIsALinkStaysOneAndIsWrittenWhereItLeads) {
  const support::TempFolder folder;
  const std::string data = folder.Write("sales.txt", "North\tJan\t10\n");
  std::filesystem::create_directory(folder.Path("pictures"));
  const std::string picture = folder.Path("out.png");
  const std::string intoNothing = folder.Path("lost.png");
  // Neither target exists yet, and both are relative to the folder that holds the link. "pictures"
  // is there, so the file can be created through the first link. "missing" isn't, so the second
  // link leads nowhere and is refused.
  std::filesystem::create_symlink("pictures/sales.png", picture);
  std::filesystem::create_symlink("missing/sales.png", intoNothing);

  EXPECT_EQ(support::RunProgramApart({kProgram, "--png", picture, data}).status, 0);
  const support::ProgramStreams refused =
      support::RunProgramApart({kProgram, "--png", intoNothing, data});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errors, intoNothing + ": No such file or directory\n");
  // A program that wrote a new file and renamed it over the given path would replace the link.
  // Both links must survive, the one that worked and the one that was refused.
  EXPECT_TRUE(std::filesystem::is_symlink(picture));
  EXPECT_TRUE(std::filesystem::is_symlink(intoNothing));
  EXPECT_GT(folder.Read("pictures/sales.png").size(), 2000U);
  EXPECT_FALSE(folder.Has("missing"));
}

TEST(ShowGraphProgram, KeepsTheHabitsOfACommandLine) {
  support::ExpectUsageHabits(
      kProgram,
      {{"--type", "17"}, {"--type", "six"}, {"--png"}, {"--colour", "red"}, {"a.txt", "b.txt"}});
}

TEST(ShowGraphProgram, SaysInOneLineThatTheNamedDisplayCannotBeOpened) {
  const std::string display = support::UnservedDisplay();
  // Without --png the program turns to the display, here one that nothing serves. It must end by
  // itself with status 1 and put its one line on the error stream, leaving the output empty.
  const support::ProgramStreams result =
      support::RunProgramApart(support::OnDisplay(display, {kProgram}));
  EXPECT_EQ(result.status, 1) << "-1 when it aborted";
  EXPECT_EQ(result.errors, "show_graph: cannot open the display \"" + display + "\"\n");
  EXPECT_EQ(result.output, "");
}

}  // namespace
