/*
 * Runs the built programs under a file size limit and checks their exit status, their exact
 * message and the folder they leave behind. The files made first, without a limit, serve as the
 * reference: each limited run has to fail, and the names and contents must then match what was
 * recorded. prlimit sets the limit for the command it starts, so the test program's own writes are
 * not affected.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

using testing::UnorderedElementsAreArray;

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

/// A limit on the size of the files that a program writes, as a batch system or a sandbox sets
/// one, says that a write fails as a full disk does: the program is not ended by the system's
/// signal, which a shell leaves at its default.
TEST(UnderAFileSizeLimit, EachProgramSaysThatAFileIsTooLargeAndKeepsWhatWasThere) {
  const support::TempFolder folder;
  const std::string note = folder.Path("note.ole");
  const std::string picture = folder.Path("graph.png");
  ASSERT_EQ(support::RunProgram({KX_BIN_DIR "/embed_note", note, "old"}).status, 0);
  ASSERT_EQ(support::RunProgram({KX_BIN_DIR "/show_graph", "--png", picture}).status, 0);
  std::string script;
  // The source stays near 33 KB: 4,000 lines of 8 bytes and a little more. What must outgrow the
  // limit of 65,536 bytes is the listing made from it.
  for (int routine = 0; routine < 20; ++routine) {
    script += "subroutine s" + std::to_string(routine) + "(int i, long l)\n";
    for (int line = 0; line < 200; ++line) script += "  i = l\n";
    script += "end subroutine\n";
  }
  folder.Write("script.scr", script);
  const std::vector<std::string> kept = Names(folder.Root());
  const std::string oldNote = folder.Read("note.ole");
  const std::string oldPicture = folder.Read("graph.png");

  // With its closing null this takes 131,072 bytes, the most that Linux accepts as one argument
  // with 4 KiB pages, and twice the limit of 65,536.
  const std::string longNote(131'071, 'n');
  const struct {
    std::string limit;  ///< In bytes.
    std::vector<std::string> command;
    std::string output;
  } kCases[] = {
      {"65536", {KX_BIN_DIR "/embed_note", note, longNote}, note + ": File too large\n"},
      {"65536",
       {KX_BIN_DIR "/embed_note", folder.Path("new.ole"), longNote},
       folder.Path("new.ole") + ": File too large\n"},
      {"8192", {KX_BIN_DIR "/show_graph", "--png", picture}, picture + ": File too large\n"},
      {"8192",
       {KX_BIN_DIR "/show_graph", "--png", folder.Path("new.png")},
       folder.Path("new.png") + ": File too large\n"},
      {"65536",
       {"sh", "-c", R"(exec "$0" "$1" > "$1.lst")", KX_BIN_DIR "/compile_script",
        folder.Path("script.scr")},
       "compile_script: write error: File too large\n"},
  };
  // In the shell case the words after the script become $0 and $1, and exec puts the compiler in
  // the shell's place, so the status checked is the compiler's own.
  for (const auto& [limit, command, output] : kCases) {
    std::vector<std::string> limited = {"prlimit", "--fsize=" + limit};
    limited.insert(limited.end(), command.begin(), command.end());
    support::StartedProgram program(limited);
    const support::ProgramResult run = program.Wait();
    EXPECT_EQ(run.status, 1) << command.front() << ", -1 when the signal ended it";
    EXPECT_EQ(run.output, output);
  }
  // The shell creates the listing before the compiler runs, so that file remains. new.ole and
  // new.png must not, nor any temporary file.
  std::vector<std::string> expected = kept;
  expected.push_back("script.scr.lst");
  EXPECT_THAT(Names(folder.Root()), UnorderedElementsAreArray(expected));
  EXPECT_EQ(folder.Read("note.ole"), oldNote);
  EXPECT_EQ(folder.Read("graph.png"), oldPicture);
}

}  // namespace
