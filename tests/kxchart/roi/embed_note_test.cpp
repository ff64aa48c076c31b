/*
 * Runs the embed_note program as a child process and checks its exit status, its exact output and
 * the files that it leaves. A note passes between the processes through the disk: the program
 * writes it, and the fixture's site then opens the same file in this process, or the other way
 * round. A storage that a test leaves open makes the program report the file as in use, so tests
 * close theirs before a run unless that refusal is what they want. Helpers wrap the command line
 * to cap the size of files or to delay one opening, which brings about failures that depend on
 * space or timing.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/kxchart/roi/fixture.h"
#include "tests/support/command_line.h"
#include "tests/support/program.h"

namespace roi_test {
namespace {

using EmbedNoteTest = ControlTest;

// The compiler joins the two parts, so KX_BIN_DIR has to be defined as a string literal.
const std::string kProgram = KX_BIN_DIR "/embed_note";

// Puts the program in front, so callers list only its own arguments. Tests that need `env`,
// `timeout` or a wrapper before the program build the whole command with kProgram instead.
support::ProgramResult EmbedNote(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kProgram);
  return support::RunProgram(arguments);
}

/// `command` as it runs where no file may grow past that many bytes, as if the disk were full, and
/// a write beyond fails in place of ending the program.
std::vector<std::string> WithFilesUpTo(const char* bytes, std::vector<std::string> command) {
  // After `-c` and its script, sh takes the next argument as $0, so the limit lands there and "$@"
  // is the command alone: a limit of "1000" runs `prlimit --fsize=1000 program file text`. An
  // ignored signal stays ignored across exec, so the trap still holds in the program, where the
  // write then fails with "File too large".
  command.insert(command.begin(),
                 {"sh", "-c", R"(trap '' XFSZ && exec prlimit --fsize="$0" "$@")", bytes});
  return command;
}

/// `command` as it runs held for two seconds as it opens `path` for the `nth` time, or tries to,
/// so that another program can act on the file meanwhile.
std::vector<std::string> HeldAtOpening(const std::string& path, int nth,
                                       std::vector<std::string> command) {
  // The sanitizers' leak check cannot run in a traced program.
  const char* sanitizing = std::getenv("ASAN_OPTIONS");
  // The variable may be unset, and a string cannot be built from a null pointer. The leak option
  // comes last so that it wins over an earlier setting of the same name.
  const std::string options = std::string(sanitizing ? sanitizing : "") + ":detect_leaks=0";
  // strace counts the delay in microseconds, so 2000000 is the two seconds. Its trace goes to
  // /dev/null, since the tests compare the whole output of a run. `env` stands after strace, so
  // the changed sanitizer options reach only the traced command.
  command.insert(command.begin(),
                 {"strace", "-f", "-qq", "-o", "/dev/null", "-P", path, "-e", "trace=openat", "-e",
                  "inject=openat:delay_enter=2000000:when=" + std::to_string(nth), "env",
                  "ASAN_OPTIONS=" + options});
  return command;
}

// Tries the wrapper on a command that does nothing, so a status other than 0 means that strace is
// absent or may not trace here.
bool CanHoldPrograms() { return support::RunProgram(HeldAtOpening("/", 1, {"true"})).status == 0; }

/// Waits until `done` holds, or the program ends; whether it came to hold.
bool WaitUntil(support::StartedProgram& program, const std::function<bool()>& done) {
  // Polls every millisecond. An end of the program stops the wait, so a run that fails early does
  // not hang the test.
  while (program.Running()) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more, as the condition may have come true between the last look and the end of the
  // program.
  return done();
}

// The names directly in `folder`, without descending. A directory iterator promises no order, so
// they are sorted to compare with a fixed list.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

TEST_F(EmbedNoteTest, WritesANoteThatAnotherProcessShowsAndReads) {
  // The "--" ends the options, so "-hi" is taken as the text of the note although it begins with a
  // dash.
  const support::ProgramResult run = EmbedNote({folder_.Path("file"), "--", "-hi"});
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(site_.Open(Opened("file"), "Note"), 0);
  EXPECT_EQ(site_.Picture().At(100, 80), kYellow);
  EXPECT_EQ(site_.GetText(), "-hi");

  // This process has the file open now, to embed into or to show.
  for (const std::vector<std::string>& arguments :
       {std::vector{folder_.Path("file"), std::string("again")}, {folder_.Path("file")}}) {
    const support::ProgramResult refused = EmbedNote(arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, folder_.Path("file") + ": in use by another program\n");
  }
}

TEST_F(EmbedNoteTest, ACompoundFileWithoutANoteIsNamedForIt) {
  // Closing matters in each of these setups: a file still open here would be refused as in use
  // before its contents were looked at.
  ASSERT_EQ(KXROI_STORAGECLOSE(Opened("empty")), 0);
  const HROISTORAGE stream = Opened("stream");
  // The name is right but belongs to a stream, so finding a member called "Note" is not enough for
  // the program.
  Write(stream, "Note", "a stream, not a note");
  ASSERT_EQ(KXROI_STORAGECLOSE(stream), 0);
  const HROISTORAGE other = Opened("other");
  Opened("note1", {.parent = other, .create = 1});
  ASSERT_EQ(KXROI_STORAGECLOSE(other), 0);
  const HROISTORAGE classless = Opened("classless");
  // A storage of the right name with nothing in it. It is found, so the message differs from that
  // of a missing note.
  Opened("Note", {.parent = classless, .create = 1});
  ASSERT_EQ(KXROI_STORAGECLOSE(classless), 0);
  const std::pair<const char*, const char*> kCases[] = {
      {"empty", "holds no note named \"Note\""},
      {"stream", "holds no note named \"Note\""},
      {"other", "holds no note named \"Note\""},
      {"classless", "its \"Note\" is no note that can be read"},
  };
  for (const auto& [name, reason] : kCases) {
    const std::string file = folder_.Path(name);
    const std::string bytes = folder_.Read(name);
    // Should the program show a window after all, `timeout` ends it after 30 seconds with status
    // 124, and the test fails instead of hanging.
    const support::ProgramResult run = support::RunProgram({"timeout", "30", kProgram, file});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.output, file + ": " + reason + "\n");
    EXPECT_EQ(folder_.Read(name), bytes);
  }
}

TEST_F(EmbedNoteTest, ALinkStaysALinkAndIsWrittenWhereItLeadsOrNamedWithTheReason) {
  std::filesystem::create_directories(folder_.Path("a"));
  std::filesystem::create_directories(folder_.Path("b"));
  std::filesystem::create_directories(folder_.Path("home/.config"));
  std::filesystem::create_directories(folder_.Path("dotfiles"));
  const std::string note = folder_.Path("a/d.ole");
  const std::string intoNothing = folder_.Path("a/nowhere.ole");
  // A relative link is resolved from the folder that holds it, so this one leads from a/ to
  // b/missing.ole. The folder b exists and the file does not, which lets the program create it
  // through the link.
  std::filesystem::create_symlink("../b/missing.ole", note);
  // Here the folder is missing too, and the program is expected to report that and not to create
  // the folder.
  std::filesystem::create_symlink("../nodir/x.ole", intoNothing);
  // A dotfile manager's link, made before the folder that it leads to.
  const std::string config = folder_.Path("home/.config/korbex");
  std::filesystem::create_symlink("../../dotfiles/korbex", config);
  const support::ProgramResult written = EmbedNote({note, "hi"});
  EXPECT_EQ(written.status, 0) << written.output;
  const support::ProgramResult refused = EmbedNote({intoNothing, "hi"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, intoNothing + ": No such file or directory\n");
  // Without XDG_CONFIG_HOME the registry goes under .config in HOME, and so through the korbex
  // link into dotfiles/korbex, a folder that the run has to make first.
  const support::ProgramResult registered =
      support::RunProgram({"env", "-u", "XDG_CONFIG_HOME", "HOME=" + folder_.Path("home"), kProgram,
                           folder_.Path("other.ole"), "hi"});
  EXPECT_EQ(registered.status, 0) << registered.output;

  for (const std::string& link : {note, intoNothing, config}) {
    // is_symlink looks at the link itself and not at its target, so it would notice a link that
    // had been replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
  }
  EXPECT_FALSE(folder_.Has("nodir"));
  EXPECT_TRUE(folder_.Has("dotfiles/korbex/reg.dat"));
  ASSERT_EQ(site_.Open(Opened("b/missing.ole"), "Note"), 0);
  EXPECT_EQ(site_.GetText(), "hi");
}

TEST_F(EmbedNoteTest, NamesARegistryThatCannotBeWrittenWithTheReason) {
  // The configuration folder is a plain file here, so no korbex folder can be made in it.
  const std::string notAFolder = folder_.Write("config", "");
  const support::ProgramResult run = support::RunProgram(
      {"env", "XDG_CONFIG_HOME=" + notAFolder, kProgram, folder_.Path("file"), "hi"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, notAFolder + "/korbex/reg.dat: Not a directory\n");
  // The note's own path was writable, but a run that could not register its server must not leave
  // a note file either.
  EXPECT_FALSE(folder_.Has("file"));
}

TEST_F(EmbedNoteTest, WithoutADisplayANoteIsNotShownAndTheExitSaysWhy) {
  ASSERT_EQ(EmbedNote({folder_.Path("file"), "hi"}).status, 0);
  ASSERT_EQ(KXROI_STORAGECLOSE(Opened("empty")), 0);
  folder_.Write("junk", "not a compound file");
  const std::string home = folder_.Path("home");
  // The folder has to exist before the check below, as is_empty throws for a missing path.
  std::filesystem::create_directory(home);
  // What is wrong with the file is said first, as the file is read before a window is wanted.
  const std::pair<const char*, std::string> kCases[] = {
      {"file", "embed_note: cannot show a window, since no display is named\n"},
      {"junk", folder_.Path("junk") + ": not a compound file\n"},
      {"empty", folder_.Path("empty") + ": holds no note named \"Note\"\n"},
      {"missing", folder_.Path("missing") + ": No such file or directory\n"},
  };
  for (const auto& [name, said] : kCases) {
    // With XDG_CONFIG_HOME unset, a registration would land in `home`, where the check for
    // emptiness finds it. QT_QPA_PLATFORM is unset as well, since it could choose a platform that
    // needs no display.
    const support::ProgramResult run = support::RunProgram(
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "-u",
         "XDG_CONFIG_HOME", "HOME=" + home, "timeout", "30", kProgram, folder_.Path(name)});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.output, said);
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the server was registered for " << name;
  }
}

TEST_F(EmbedNoteTest, AFileThatCannotBeShownIsNamedForWhatItIs) {
  const std::string missing = folder_.Path("missing");
  EXPECT_EQ(EmbedNote({missing}).output, missing + ": No such file or directory\n");
  // Asking to show a missing file must not create it.
  EXPECT_FALSE(folder_.Has("missing"));

  const std::string folder = folder_.Path("folder");
  std::filesystem::create_directory(folder);
  // The first element fixes the type of the list, so the inner braces after it are read as a
  // vector of strings too. The two commands show and write, and both must name the folder in the
  // same way.
  for (const std::vector<std::string>& arguments : {std::vector{folder}, {folder, "hi"}}) {
    const support::ProgramResult run = EmbedNote(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, folder + ": Is a directory\n");
  }
}

TEST_F(EmbedNoteTest, ADamagedNoteIsNamedWithWhatIsWrongAndKeptAsItIs) {
  ASSERT_EQ(EmbedNote({folder_.Path("note"), "hi"}).status, 0);
  const std::string note = folder_.Read("note");
  std::string farDirectory = note;
  // A compound file's header keeps that sector number in bytes 48 to 51, lowest byte first. With
  // 0x70 in byte 49 the number is at least 0x7000, or 28672 sectors.
  farDirectory[49] = '\x70';  // the directory's first sector lies far beyond the end
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } kCases[] = {
      {"half", note.substr(0, note.size() / 2), "a damaged compound file"},
      {"changed", farDirectory, "a damaged compound file"},
      {"junk", "not a compound file", "not a compound file"},
  };
  for (const auto& [name, bytes, problem] : kCases) {
    const std::string file = folder_.Write(name, bytes);
    // Shown on the tests' screen, which nobody sees, were it taken.
    for (const std::vector<std::string>& arguments : {std::vector{file}, {file, "new"}}) {
      std::vector<std::string> command = {"timeout", "30", kProgram};
      command.insert(command.end(), arguments.begin(), arguments.end());
      const support::ProgramResult run = support::RunProgram(command);
      EXPECT_EQ(run.status, 1) << name;
      EXPECT_EQ(run.output, file + ": " + problem + "\n");
    }
    // Compared after both commands, so neither may have touched the file.
    EXPECT_EQ(folder_.Read(name), bytes);
  }
}

TEST_F(EmbedNoteTest, AFileThatCannotBeWrittenIsNamedWithTheReasonAndKeepsItsNote) {
  const std::string kept = folder_.Path("kept");
  ASSERT_EQ(EmbedNote({kept, "old"}).status, 0);
  const std::string notAFolder = folder_.Write("plain", "text");
  const std::string loop = folder_.Path("loop");
  // The link names itself, so following it never ends and the system gives up with an error.
  std::filesystem::create_symlink("loop", loop);
  const std::string dangling = folder_.Path("dangling");
  // Nothing called "nowhere" exists, so writing through this link would create it, and a failed
  // run has to take it away again.
  std::filesystem::create_symlink("nowhere", dangling);
  const std::string fresh = folder_.Path("fresh");
  const std::string big(100'000, 'x');
  const struct {
    std::string file;
    std::string text;
    const char* limit;  ///< The bytes of the largest file, where files are held to a size.
    std::string reason;
  } kCases[] = {
      {folder_.Path("missing/note.ole"), "hi", nullptr, "No such file or directory"},
      {notAFolder + "/note.ole", "hi", nullptr, "Not a directory"},
      {loop, "hi", nullptr, "Too many levels of symbolic links"},
      {fresh, "hi", "1000", "File too large"},  // not even an empty note file
      {dangling, "hi", "1000", "File too large"},
      {fresh, big, "8000", "File too large"},
      {kept, big, "8000", "File too large"},
  };
  // The cases share one folder and `fresh` occurs twice, so a file left by the first such run
  // would already be there for the second.
  for (const auto& [file, text, limit, reason] : kCases) {
    const std::vector<std::string> command = {kProgram, file, text};
    const support::ProgramResult run =
        support::RunProgram(limit != nullptr ? WithFilesUpTo(limit, command) : command);
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.output, file + ": " + reason + "\n");
  }
  // The full list also rules out "fresh", "nowhere", "missing" and any temporary file. The
  // dangling link itself must survive.
  EXPECT_THAT(Names(folder_.Root()), ElementsAre("dangling", "kept", "loop", "plain"));
  ASSERT_EQ(site_.Open(Opened("kept"), "Note"), 0);
  EXPECT_EQ(site_.GetText(), "old");
}

TEST_F(EmbedNoteTest, OnAFullDiskSaysSoAndLeavesNothingBehind) {
  if (!support::CanMountOwnFileSystem()) GTEST_SKIP() << "no file system can be mounted here";
  // A file system of 64 KB that only the commands see, and a read-only one within it.
  const std::string disk = folder_.Path("disk");
  std::filesystem::create_directory(disk);
  // The script sees the disk as $0, the program as $1, 100,000 characters as $2, the copy as $3
  // and another note file as $4. A small note is written and copied first, while there is room.
  // The long text cannot fit in 64 KB, whether for that note or a new one. Then the registry fails
  // twice, on the read-only file system and after the filler has used up the space. The listing at
  // the end is printed only if cmp finds the first note unchanged.
  std::vector<std::string> command = {"sh",
                                      "-c",
                                      R"("$1" "$0/note" old && cp "$0/note" "$3"
         "$1" "$0/note" "$2"
         "$1" "$0/new" "$2"
         mkdir "$0/home" "$0/readonly" && mount -t tmpfs -o ro tmpfs "$0/readonly"
         env -u XDG_CONFIG_HOME HOME="$0/readonly" "$1" "$4" hi
         head -c 100000 /dev/zero > "$0/filler" 2> /dev/null
         env -u XDG_CONFIG_HOME HOME="$0/home" "$1" "$4" hi
         cmp "$0/note" "$3" && ls -A "$0" "$0/home")",
                                      disk,
                                      kProgram,
                                      std::string(100'000, 'x'),
                                      folder_.Path("copy"),
                                      folder_.Path("other")};
  const support::ProgramResult run =
      support::RunProgram(support::WithOwnFileSystem(disk, "size=64k", command));
  // The four messages come in the order of the runs, followed by the listing. It has no "new", and
  // `ls -A` would also show a .config left behind in home.
  EXPECT_EQ(run.output, disk + "/note: No space left on device\n" + disk +
                            "/new: No space left on device\n" + disk +
                            "/readonly/.config/korbex/reg.dat: Read-only file system\n" + disk +
                            "/home/.config/korbex/reg.dat: No space left on device\n" + disk +
                            ":\nfiller\nhome\nnote\nreadonly\n\n" + disk + "/home:\n");
  // This note file lies outside the small disk, so only the registry stood in its way, and still
  // no file may remain.
  EXPECT_FALSE(folder_.Has("other"));
}

TEST_F(EmbedNoteTest, ARunThatFailsTakesBackOnlyTheFileThatItMade) {
  if (!CanHoldPrograms()) GTEST_SKIP() << "no program can be traced here";
  const std::string note = folder_.Path("n.ole");
  const std::string config = folder_.Path("config");
  const struct {
    const char* meanwhile;
    int nth;  ///< The opening of the note's name at which the run is held.
  } kCases[] = {
      // Held where it would make the file, after a look found none.
      {"another makes the note", 1},
      // Held after it made the file, before it opens that.
      {"another opens the file that this run made", 2},
  };
  for (const auto& [meanwhile, nth] : kCases) {
    SCOPED_TRACE(meanwhile);
    // Both are removed for each case because they are the signs waited for below. Leftovers of the
    // first case would end the second wait at once.
    std::filesystem::remove(note);
    std::filesystem::remove_all(config);
    support::StartedProgram run(
        HeldAtOpening(note, nth, {"env", "XDG_CONFIG_HOME=" + config, kProgram, note, "late"}));
    // Once its server is registered, it is a moment from the opening where it is held.
    const auto ready = [&] {
      std::error_code missing;
      // On an error file_size returns the largest possible number, which is also above 0, so the
      // error code has to be checked after it.
      return nth == 1 ? folder_.Has("config/korbex/reg.dat")
                      : std::filesystem::file_size(note, missing) > 0 && !missing;
    };
    ASSERT_TRUE(WaitUntil(run, ready)) << run.Wait().output;
    // Gives the run time to get from the sign to the held opening, and stays well within the two
    // seconds of the hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The other has the file open, as a run has while it writes its note.
    const HROISTORAGE other = Opened("n.ole");
    // `other` stays open until the run has ended, so the delayed opening meets a file in use.
    const support::ProgramResult failed = run.Wait();
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.output, note + ": in use by another program\n");
    ASSERT_TRUE(folder_.Has("n.ole")) << "the file was taken from the other";
    // Surviving by name is not enough: the other side must still be able to store a note through
    // its open storage, close it and read it back.
    Site site(frame_, script_);
    site.Fill("first", other);
    ASSERT_EQ(KXROI_STORAGECLOSE(other), 0);
    ASSERT_EQ(site.Open(Opened("n.ole"), "o1"), 0);
    EXPECT_EQ(site.GetText(), "first");
  }
}

TEST_F(EmbedNoteTest, LeavesNothingBehindWhenTheDisplayCannotBeOpened) {
  ASSERT_EQ(EmbedNote({folder_.Path("file"), "hi"}).status, 0);
  const std::string home = folder_.Path("home");
  std::filesystem::create_directory(home);
  const std::string display = support::UnservedDisplay();
  // A display is named here, unlike in the test without one, so the run gets as far as trying to
  // open it. Only the error stream is compared.
  const support::ProgramStreams shown = support::RunProgramApart(support::OnDisplay(
      display,
      {"env", "--unset", "XDG_CONFIG_HOME", "HOME=" + home, kProgram, folder_.Path("file")}));
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.errors, "embed_note: cannot open the display \"" + display + "\"\n");
  EXPECT_TRUE(std::filesystem::is_empty(home));
}

TEST(EmbedNoteProgram, KeepsTheHabitsOfACommandLine) {
  // The three command lines have no arguments, one more than a file and a text, and an option in
  // front of the file. No fixture is needed, so this is a plain TEST.
  support::ExpectUsageHabits(kProgram, {{}, {"a.ole", "text", "more"}, {"--colour", "a.ole"}});
}

}  // namespace
}  // namespace roi_test
