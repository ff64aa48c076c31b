// The example host, and with it the compiler over a real database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "kernel/file.h"
#include "kxdata/dbi.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/object_source.h"
#include "tests/support/command_line.h"
#include "tests/support/current_folder.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace kxscript::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

using Streams = support::ProgramStreams;

// Runs the built example program as a child process and judges it by its exit status, its listing
// and its messages. The fixture keeps one script and one database in a temporary folder: Run
// rewrites the script and puts its path behind the options, At builds the expected message lines
// from the same path, and Query works on the database directly. A test has to create its tables
// with Query before it passes the database to the program. Some tests also compile in this process
// through Host, to tell what the compiler reports from what the program makes of it.
const std::string kProgram = KX_BIN_DIR "/compile_script";

/// The number of the first line of `text` that holds `part`.
int LineOf(std::string_view text, std::string_view part) {
  const size_t at = text.find(part);
  EXPECT_NE(at, text.npos) << part;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// A line counts only with its line end: "a\nb" gives just "a". A message printed without a line
// end would therefore be missing from the result, and the comparison would fail.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

class CompileScript : public ::testing::Test {
 protected:
  /// Runs the program with these words.
  static Streams RunWords(const Texts& words) {
    Texts command = {kProgram};
    command.insert(command.end(), words.begin(), words.end());
    return support::RunProgramApart(command);
  }

  /// Compiles `source` from the file `script_`.
  Streams Run(Texts options, std::string_view source) {
    folder_.Write("mainwin.scr", source);
    // The FILE goes last, so an option that takes a value must bring it along in `options`.
    options.push_back(script_);
    return RunWords(options);
  }

  /// A message as the program prints it, without its line end.
  std::string At(int line, std::string_view text) const {
    return script_ + ":" + std::to_string(line) + ": " + std::string(text);
  }

  /// Runs SQL in the test's database and returns the last value that it selects.
  std::string Query(const char* sql) {
    sqlite3* database = nullptr;
    // SQLite creates the file if it is not there. The program refuses a missing database, so the
    // first Query of a test is also what makes one for it.
    sqlite3_open(database_.c_str(), &database);
    std::string value;
    // Called once for each row, so the last row's first column is what remains, and a statement
    // without rows leaves the string empty. The lambda captures nothing, because SQLite takes a
    // plain function pointer, and reaches the string through `kept`.
    const auto keep = [](void* kept, int, char** columns, char**) {
      *static_cast<std::string*>(kept) = columns[0];
      // Any other value would make sqlite3_exec stop with an error.
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(database, sql, keep, &value, nullptr), SQLITE_OK);
    sqlite3_close(database);
    return value;
  }

  // Must stay the first member: members are initialized in the order of their declaration, and the
  // two paths below are made from it.
  support::TempFolder folder_;
  const std::string script_ = folder_.Path("mainwin.scr");
  const std::string database_ = folder_.Path("test.db");
};

TEST_F(CompileScript, ListsTheCodeOnStdoutAndTheMessagesOnStderr) {
  const std::string script = "function int one()\nreturn 1\nend function\non open\nend on\n";
  Streams result = Run({}, script);
  EXPECT_EQ(result.status, 0);
  // The columns are the byte offset, the opcode's number, its name and its operands. Each word
  // takes two bytes: PushLong with two operands is three words, so the next instruction is at 6,
  // LongToInt with one operand ends at 10, and Return with two ends at 16.
  EXPECT_EQ(result.output,
            "script.one:\n"
            "     0  49 PushLong 1 0\n"
            "     6 139 LongToInt 1\n"
            "    10   0 Return 1 0\n"
            "    16   0 Return 0 1\n"
            "script.open:\n"
            "     0   0 Return 0 0\n");
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(Run({"--quiet"}, script).output, "");
  // Code that cannot be written is no success, whether the last write or an earlier one failed.
  support::ExpectReportsAFullStandardOutput(kProgram, {script_});
  std::string manyRoutines;
  // A routine's listing takes about 100 bytes, so 300 of them make some 30 KB. That is more than
  // an output stream usually buffers, and a write fails before the last one.
  for (int routine = 0; routine < 300; ++routine) {
    manyRoutines += "function int f" + std::to_string(routine) + "()\nreturn 1\nend function\n";
  }
  folder_.Write("mainwin.scr", manyRoutines);
  support::ExpectReportsAFullStandardOutput(kProgram, {script_});

  result = Run({}, InSubroutine("x = 1"));
  EXPECT_EQ(result.status, 1);
  // A script with an error gives no partial listing.
  EXPECT_EQ(result.output, "");
  // The line is 2 because InSubroutine puts the subroutine's head before the text.
  EXPECT_THAT(LinesOf(result.errors), ElementsAre(At(2, "Error C0015: Undefined variable: x")));

  // The source ends with its file, where no zero byte follows it.
  std::string pageLong = script;
  // Brings the file to exactly one page. A shorter file that is mapped into memory has zero bytes
  // up to the page's end, which would hide a read past the source. The added blank lines give no
  // code, so the listing must equal that of the short script.
  pageLong.resize(static_cast<size_t>(sysconf(_SC_PAGESIZE)), '\n');
  EXPECT_EQ(Run({}, pageLong).output, Run({}, script).output);

  // Wherever the zero comes, in the first piece that is read or a later one.
  for (const size_t blankLines : {0, 200'000}) {
    // The zero is added as a char, since a string literal would end at it. After 200,000 blank
    // lines it lies far behind the start of the file.
    result = Run({}, script + std::string(blankLines, '\n') + '\0' + "more");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, script_ + ": holds a zero byte\n");
  }
}

TEST_F(CompileScript, ShowsTheControlCharactersOfAMessageAndKeepsItToOneLine) {
  const std::string damaged = InSubroutine("long x\nx = \f1\nx = 1\r\n\x7f");
  Host host;
  EXPECT_FALSE(host.Compile(damaged));
  // The compiler's own message holds the raw form feed, so the \x0c expected below is the
  // program's work.
  EXPECT_THAT(host.messages, Contains(HasSubstr("Illegal symbol: \f")));

  const Streams result = Run({"--quiet"}, damaged);
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(LinesOf(result.errors), AllOf(Contains(At(3, "Error C0036: Illegal symbol: \\x0c")),
                                            Contains(At(5, "Error C0036: Illegal symbol: \\x7f"))));
  EXPECT_THAT(result.errors, Not(ContainsRegex("[\f\r\x7f]")));
}

TEST_F(CompileScript, AnswersHelpAndRefusesWhatItCannotDo) {
  const std::string usage = support::ExpectUsageHabits(kProgram, {});
  const std::string usageLine = LinesOf(usage).front();
  for (const char* option : {"--group", "--database FILE.db", "--quiet", "--help", "[--] FILE"}) {
    EXPECT_THAT(usageLine, HasSubstr(option));
  }
  EXPECT_THAT(LinesOf(usage), SizeIs(6));  // the usage and a line for each option
  // Help wins although an option comes before it, and the words behind it are not read: neither
  // the extra file nor the unknown option is reported.
  const Streams helpFirst = RunWords({"--quiet", "-h", "extra", "--loud"});
  EXPECT_EQ(helpFirst.status, 0);
  EXPECT_EQ(helpFirst.output, usage);
  const std::optional<std::string> docs =
      kernel::ReadFile(KX_TEST_SOURCE_DIR "/../../docs/kxscript.md");
  ASSERT_TRUE(docs);
  // The manual must quote the usage word for word, so a change to the one needs the same change in
  // the other.
  EXPECT_THAT(*docs, HasSubstr(usage));

  // The file exists, so that the words alone are at fault in the cases that follow.
  folder_.Write("mainwin.scr", "");
  const struct {
    Texts words;
    std::string mistake;
  } kWrongWords[] = {
      {{"--loud", script_}, "unknown option --loud"},
      {{"-g", script_}, "unknown option -g"},
      {{}, "no FILE given"},
      {{"--quiet"}, "no FILE given"},
      {{script_, "other.scr"}, "one FILE only, not also other.scr"},
      // What follows the first wrong word goes unread, help too.
      {{script_, "other.scr", "-h"}, "one FILE only, not also other.scr"},
      {{script_, "--database"}, "--database needs a FILE.db"},
      {{"-one.scr"}, "unknown option -one.scr"},
  };
  for (const auto& [words, mistake] : kWrongWords) {
    const Streams result = RunWords(words);
    // Status 2 is for a wrong command line. A file that cannot be used or compiled gives 1, and
    // its message comes without the usage.
    EXPECT_EQ(result.status, 2) << mistake;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, "compile_script: " + mistake + "\n" + usage);
  }

  // After "--" a word that begins with "-" is the FILE.
  const support::CurrentFolder inFolder(folder_.Root());
  folder_.Write("-one.scr", "function int one()\nreturn 1\nend function\n");
  const Streams dashed = RunWords({"--", "-one.scr"});
  EXPECT_EQ(dashed.status, 0) << dashed.errors;
  EXPECT_THAT(dashed.output, StartsWith("script.one:\n"));

  const std::string missing = folder_.Path("missing.scr");
  const std::string text = folder_.Write("notes.txt", "Not a database, but a note.\n");
  // The missing database must be reported, not created as SQLite would by default. Behind "--"
  // even the name of an option is taken as a FILE.
  const struct {
    Texts words;
    std::string message;
  } kUnusable[] = {
      {{missing}, missing + ": No such file or directory"},
      {{folder_.Root().string()}, folder_.Root().string() + ": Is a directory"},
      {{"--database", missing, script_}, missing + ": No such file or directory"},
      {{"--", "--quiet"}, "--quiet: No such file or directory"},
      {{"--database", text, script_}, text + ": file is not a database"},
  };
  for (const auto& [words, message] : kUnusable) {
    const Streams result = RunWords(words);
    EXPECT_EQ(result.status, 1) << message;
    EXPECT_EQ(result.errors, message + "\n");
  }
  support::ExpectRefusesAPipe(folder_.Path("pipe.scr"), {kProgram, folder_.Path("pipe.scr")});
}

TEST_F(CompileScript, ChecksTheEmbeddedSqlAgainstTheDatabase) {
  Query("create table notes (text, level)");
  const std::string script = InSubroutine(
      "long k\nselect level into :k from nosuchtable;\nselect level into :k from notes;");
  Streams result = Run({"--database", database_}, script);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_THAT(LinesOf(result.errors),
              ElementsAre(At(3, "Database Warning C0038: no such table: nosuchtable")));
  EXPECT_EQ(Run({"--quiet"}, script).status, 0) << "Unchecked without a database";

  // The check reads an object's source as one script, and its lines are the file's.
  std::string object = kObjectSource;
  // The 10 characters of "from notes" are replaced within their line, so the other lines keep
  // their numbers.
  object.replace(object.find("from notes"), 10, "from nowhere");
  result = Run({"--group", "--quiet", "--database", database_}, object);
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(LinesOf(result.errors),
              ElementsAre(At(LineOf(object, "from nowhere"),
                             "Database Warning C0038: no such table: nowhere")));

  // What both the check and the compile report is printed once.
  const std::string positioned = InSubroutine(
      "declare c cursor for select level from notes;\nopen c;\n"
      "update notes set level = 1 where current of c;");
  result = Run({"--database", database_}, positioned);
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(
      LinesOf(result.errors),
      ElementsAre(At(4, "Database Warning C0054: Database command not supported for this DBMS"),
                  StartsWith(At(4, "Database Warning C0038: "))));
}

TEST_F(CompileScript, CompilesAnObjectAgainstADatabase) {
  Query("create table notes (text, level)");
  const Streams result = Run({"--group", "--database", database_}, kObjectSource);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  // With --group the headings begin with the object's name, where a plain script has "script".
  EXPECT_THAT(result.output, AllOf(HasSubstr("mainwin.clicked:\n"), HasSubstr("mainwin.twice:\n"),
                                   HasSubstr("   9 SqlOpen ")));
}

TEST_F(CompileScript, SqliteChecksStatementsWithoutRunningThem) {
  // The row has the id 0, so a delete that was really run with k at zero would remove it, and the
  // count at the end would show that.
  Query("create table t (id, a, b, born); insert into t values (0, 1, 2, null)");
  const kxcore::Storage storage;
  DbiContext* connection =
      DBI_LOGIN(storage.Manager(), "SQLite", nullptr, nullptr, nullptr, nullptr);
  DBI_CONNECT(connection, database_.c_str(), nullptr, nullptr, nullptr);
  // The connect call's result is not looked at here. Whether it worked is read from the
  // connection, which also holds the message.
  ASSERT_FALSE(DBI_ERRORSQL(connection)) << connection->message;

  Host host({.connection = connection});
  const std::string script = InSubroutine(R"(long k, x; date d
      select a, b into :x, :k from t where id = :k and born < :d;
      delete from t where id = :k;
      declare c cursor for select a from t;
      fetch last c into :x;
      delete from nowhere;)");
  EXPECT_TRUE(host.Compile(script));
  EXPECT_FALSE(host.Check(script));
  EXPECT_THAT(host.messages, ElementsAre(AllOf(HasSubstr("(0007): Database Warning C0038: "),
                                               HasSubstr("nowhere"))));
  // Committing makes the last query meaningful: a change made by a statement that had run would
  // now be kept, and visible to the separate connection that Query opens.
  DBI_COMMIT(connection);
  DBI_DISCONNECT(connection);
  EXPECT_EQ(Query("select count(*) from t"), "1");
}

TEST_F(CompileScript, PlacesTheMessagesOfAnObjectInItsFile) {
  std::string object = kObjectSource;
  // The added line shifts those behind it, so the expected file line is looked up in the changed
  // text.
  object.insert(object.find("  return n * 2"), "  zz = 1\n");
  Streams result = Run({"--group"}, object);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  // Two counts meet in this message: the prefix gives the line in the file, the end gives the line
  // within the function's block.
  EXPECT_THAT(LinesOf(result.errors),
              ElementsAre(At(LineOf(object, "zz = 1"),
                             "Error C0015: Undefined variable: zz at "
                             "line 3 of function twice of object mainwin")));

  // A source that is not made of blocks has no line to blame.
  result = Run({"--group"}, "on open\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, script_ + ": Error C0114: Error scanning object source entry.\n");
}

TEST_F(CompileScript, PrintsARepeatedMessageOnceAndHowManyMoreCame) {
  std::string object = kObjectSource;
  object.insert(object.find("  return n * 2"), "  zz = 1\n  zz = 2\n  zz = 3\n");
  const int zz = LineOf(object, "zz = 1");
  const struct {
    Texts options;
    std::string source;
    std::vector<std::string> lines;
  } kCases[] = {
      {{},
       InSubroutine("x = 1\ny = 1\nx = 2\nx = 3"),
       {At(2, "Error C0015: Undefined variable: x"),
        script_ + ": the same message 2 more times, from line 4 to 5",
        At(3, "Error C0015: Undefined variable: y")}},
      {{},
       InSubroutine("x = 1; x = 2"),
       {At(2, "Error C0015: Undefined variable: x"),
        script_ + ": the same message once more, at line 2"}},
      // In a block the message names its line in the block, which does not make it another.
      {{"--group"},
       object,
       {At(zz, "Error C0015: Undefined variable: zz at line 3 of function twice of object mainwin"),
        script_ + ": the same message 2 more times, from line " + std::to_string(zz + 1) + " to " +
            std::to_string(zz + 2)}},
  };
  for (const auto& [options, source, lines] : kCases) {
    const Streams result = Run(options, source);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(LinesOf(result.errors), lines);
  }
}

TEST_F(CompileScript, AnOverlongRoutineGivesAFewLinesThatNameItsTrueLines) {
  std::string routine = "subroutine s()\nlong x\n";
  for (int i = 0; i < 200'000; ++i) routine += "x = x + 1\n";
  routine += "end subroutine\n";

  Host host;
  EXPECT_FALSE(host.Compile(routine));
  const auto tooLarge = std::ranges::count_if(
      host.messages, [](const std::string& text) { return text.find("C0111") != text.npos; });
  // The compiler must report the error more than twice, or there would be no "more times" for the
  // program to print.
  ASSERT_GT(tooLarge, 2);

  const Streams result = Run({}, routine);
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> lines = LinesOf(result.errors);
  ASSERT_THAT(lines, SizeIs(3));
  EXPECT_THAT(lines[0], MatchesRegex(".*:[0-9]+: Error C0111: Maximum script size exceeded"));
  // The first message is printed in full, so the note counts one less than the compiler reported.
  EXPECT_THAT(lines[1], MatchesRegex(".*: the same message " + std::to_string(tooLarge - 1) +
                                     " more times, from line [0-9]+ to 200003"));
  EXPECT_EQ(lines[2], At(200'003,
                         "Error C0023: Script is too large: Divide script into multiple "
                         "events or functions"));
}

TEST_F(CompileScript, NamesLinesPast65535AsTheyAre) {
  const std::string beforeIt(65'997, '\n');
  const struct {
    std::string source;
    std::vector<std::string> lines;
  } kCases[] = {
      {beforeIt + InSubroutine("zz = 1"), {At(65'999, "Error C0015: Undefined variable: zz")}},
      // Where the compiler's text names a line, it can name none past 65535.
      {beforeIt + "\n\n\n/* open\n",
       {At(66'002, "Error C0035: Unclosed comment beginning at line 65535 or later"),
        At(66'002, "Error C0031: Syntax error")}},
      {"\n\n/* open\n",
       {At(4, "Error C0035: Unclosed comment beginning at line: 3"),
        At(4, "Error C0031: Syntax error")}},
  };
  for (const auto& [source, lines] : kCases) {
    const Streams result = Run({"--quiet"}, source);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(LinesOf(result.errors), lines);
  }
}

TEST_F(CompileScript, RefusesAFileThatIsNoScriptWithLittleMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer reserves more address space than the program is given here";
#endif
  // A gigabyte that takes no room on the disk, as a disk image mistaken for a script may be, and
  // a text larger than the memory that the program is given: 64 MB.
  const std::string image = folder_.Write("disk.img", "");
  // Extends the empty file to one gigabyte, which reads as zeros. Its very first byte is reason
  // enough to refuse it, so the size must not matter.
  std::filesystem::resize_file(image, uintmax_t{1} << 30);
  // 80 MB of line ends hold no zero byte, so this file gets past that check and fails on its size
  // alone.
  const std::string blank = folder_.Write("blank.scr", std::string(size_t{80} << 20, '\n'));
  const struct {
    std::string file;
    std::string message;
  } kCases[] = {
      {image, image + ": holds a zero byte\n"},
      {blank, blank + ": too large to be read\n"},
  };
  for (const auto& [file, message] : kCases) {
    // ulimit -v counts in units of 1024 bytes, so 65536 of them are 64 MB. The limit stays in
    // force across exec, which puts the program in the shell's place, with "$0" as its path and
    // "$@" as its words.
    const Streams result = support::RunProgramApart(
        {"sh", "-c", "ulimit -v 65536 && exec \"$0\" \"$@\"", kProgram, "--quiet", file});
    EXPECT_EQ(result.status, 1) << file;
    // The message must be the whole of the errors, which rules out a report of an uncaught
    // exception.
    EXPECT_EQ(result.errors, message);
  }
}

TEST_F(CompileScript, ASourceCutShortWhileItCompilesEndsItWithAnExitStatus) {
  // Some megabytes, which take a while to compile.
  std::string script;
  for (int routine = 0; routine < 30'000; ++routine) {
    script += "function long f" + std::to_string(routine) + "(long n)\nlong total, i\n" +
              "for i = 1 to n\n  if i > 10 then\n    total = total + i * 2\n  end if\nnext\n" +
              "return total\nend function\n";
  }
  // An editor that saves in place cuts the file short first, at some moment of the compile.
  for (const int delay : {10, 20, 40}) {
    // Written anew for each delay, since the round before left the file at 100 bytes.
    folder_.Write("mainwin.scr", script);
    // Cuts the file from a second thread, because this one is busy waiting for the program. The
    // delay runs from just before the program starts.
    std::thread editor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      std::filesystem::resize_file(script_, 100);
    });
    const support::ProgramResult result = support::RunProgram({kProgram, "--quiet", script_});
    // Joined before the next round writes the file, so that a late cut cannot hit the new text. A
    // std::thread must also be joined before it is destroyed.
    editor.join();
    // The cut may come before, during or after the reading, so success and refusal are both right.
    // Death by a signal is not, such as the SIGBUS that follows when a mapped page behind the
    // file's new end is touched.
    EXPECT_THAT(result.status, ::testing::AnyOf(0, 1)) << delay << " ms: " << result.output;
  }
}

}  // namespace
}  // namespace kxscript::testing
