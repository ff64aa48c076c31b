// Trace lines and the files of the debug options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kernel/bytes.h"
#include "kernel/format.h"
#include "kernel/profile.h"
#include "kxcore/settings.h"
#include "kxrun/constant_pool.h"
#include "kxscript/scanner.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/listing.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace kxscript::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;

/// The lines of `levels` from the first one that begins with `from` to the first one after it that
/// begins with `to`, both included.
Texts Excerpt(const Host& host, std::initializer_list<int> levels, std::string_view from,
              std::string_view to) {
  Texts lines;
  for (const Host::TraceLine& line : host.trace) {
    // Lines of the chosen levels stay in the order in which they were traced, which TraceOf,
    // taking one level, cannot show.
    if (std::ranges::find(levels, line.level) == levels.end()) continue;
    // Only the search for the start is held to `from`; once a line is taken, the ones after it
    // follow whatever they begin with. Without a start the result is empty.
    if (lines.empty() && !line.text.starts_with(from)) continue;
    lines.push_back(line.text);
    // The first line never ends the excerpt, even if it begins with `to` as well. If no later line
    // does, the excerpt runs to the end of the trace.
    if (lines.size() > 1 && line.text.starts_with(to)) break;
  }
  return lines;
}

// The dumps are written under bare names, so each test works in a temporary folder of its own.
class Tracing : public ::testing::Test {
 protected:
  support::TempFolder folder_;
  support::CurrentFolder current_{folder_.Root()};
};

TEST_F(Tracing, FollowsTheCompileAtEveryLevel) {
  FakeDatabase database;
  Host host({.connection = &database.context, .traced = true, .debugOptions = {17}});
  EXPECT_THAT(host.TraceOf(4), Contains("Compiler temp subpool:\n"));
  EXPECT_THAT(host.TraceOf(5), Contains("Parser ptree subpool:\n"));
  // Drops the lines of the start, checked above, so that the counts below are about the compile
  // alone.
  host.trace.clear();
  // Each part of the body is there for some trace line: the real and the integer for the replaced
  // constant, len and '' for calls and strings, the insert for SQL, and the last line for a syntax
  // error and an illegal symbol.
  host.Compile(InSubroutine("real R\nR = 1 / 2e0 + len('')\ninsert 7;\n) ?"));

  EXPECT_THAT(host.TraceOf(0), Contains("(0005): Error C0031: Syntax error\n"));
  EXPECT_THAT(host.TraceOf(4), Contains(StartsWith("Free Subpool: SP = ")).Times(1));
  EXPECT_THAT(host.TraceOf(4),
              Contains(ContainsRegex(
                  "^Allocation: SP = .{4}, Addr = [0-9a-f]{4}:[0-9a-f]{4}, Len = [ 0-9]{6}\n")));
  EXPECT_THAT(
      host.TraceOf(10),
      IsSupersetOf({"state = 0\n", "Token from lexer = 258\n", "   Calling semantic function 0\n",
                    "'otherwise' token found\n", "Error case 0: Error detected\n",
                    "'error' token found\n", "Error case 3: Recovery discards char 346\n",
                    "Exiting parser: GR_SUCCESS\n"}));
  EXPECT_THAT(host.TraceOf(11),
              IsSupersetOf({"Token = SUBROUTINE\n", "Token = LPAREN\n", "Token = CR\n",
                            "Token = IDENT = \"R\"\n", "Token = FLOAT_TOKEN = 2\n",
                            "Token = Illegal symbol - ?\n"}));
  EXPECT_THAT(host.TraceOf(14), IsSupersetOf({"Set Lex String: R\n", "Get Lex Integer: 1\n",
                                              "Lex input: R\n", "End of Lex input\n"}));
  EXPECT_THAT(host.TraceOf(15), Contains("Stack pointer (yyps) at 0 = 0\n"));
  EXPECT_THAT(host.TraceOf(17),
              IsSupersetOf({"Add       pcode #0 (LoadLocal, 0) at line 3\n",
                            "Replacing pcode #6 (PushReal, 0, 16256) at line 3\n"}));
  EXPECT_THAT(host.TraceOf(17), Contains(StartsWith("Appending pcode #20 (PushString, ")));
  EXPECT_THAT(host.TraceOf(17), Contains(ContainsRegex("#[0-9]+ .Return, 0, 0. no line\n")));
  // Looks at the very first line of the level, so the order counts here, unlike in the superset
  // checks above.
  EXPECT_EQ(host.TraceOf(18).front(), "Calling dispatch function: cm_func_init (0)\n");
  EXPECT_THAT(host.TraceOf(60), ElementsAre("SQL: insert 7 \n"));
}

TEST_F(Tracing, ShowsTheParserStackGrowing) {
  Host host({.traced = true});
  host.trace.clear();
  // Every open parenthesis stays on the parser stack until it is closed, so 150 of them outgrow
  // its first size. The script itself is valid and gives no message; one reallocation has to be
  // enough.
  host.Compile("int i = " + std::string(150, '(') + "1" + std::string(150, ')'));
  EXPECT_THAT(host.messages, IsEmpty());
  EXPECT_THAT(host.TraceOf(5), Contains("Reallocation:\n").Times(1));
  EXPECT_THAT(host.TraceOf(5), Contains(ContainsRegex("^Allocation  : SP = .*Len =    600\n")));
}

// In the first case recovery tries the states 595, 507, 389 and 282, with one lookup each: 592,
// 308, -744 and 312. The negative sum has no yyact line after it, and its state is popped at once.
// The last lookup leads to state 414, where the excerpt ends.
TEST_F(Tracing, LooksUpTheErrorTokenOnceInEachStateThatRecoveryTries) {
  const struct {
    const char* body;
    Texts steps;
    const char* message;
  } cases[] = {
      {"int x\nx = )\nx = 1",
       {"yyn += yychar(256) = 592\n", "yyn = yyact[yyn] = 975\n",
        "error recovery pops state 595, uncovers 507\n", "yyn += yychar(256) = 308\n",
        "yyn = yyact[yyn] = 168\n", "error recovery pops state 507, uncovers 389\n",
        "yyn += yychar(256) = -744\n", "error recovery pops state 389, uncovers 282\n",
        "yyn += yychar(256) = 312\n", "yyn = yyact[yyn] = 414\n", "'error' token found\n",
        "state = 414\n"},
       "Error C0031"},
      // An action fails after the semicolon, and recovery passes over the rule that waits for
      // one; what it looks up to choose is not shown.
      {"delete from t where current of nosuch;\nint k",
       {"yyn += yychar(256) = 290\n", "yyn = yyact[yyn] = 632\n",
        "error recovery pops state 531, uncovers 433\n", "yyn += yychar(256) = -744\n",
        "error recovery pops state 433, uncovers 282\n", "yyn += yychar(256) = 312\n",
        "yyn = yyact[yyn] = 414\n", "'error' token found\n", "state = 414\n"},
       "Error C0039"},
  };
  for (const auto& [body, steps, message] : cases) {
    FakeDatabase database;
    Host host({.connection = &database.context, .traced = true});
    host.Compile(InSubroutine(body));
    // Compares the whole run of lines, so a second lookup in a state would show up as an extra
    // step.
    EXPECT_EQ(Excerpt(host, {10, 15}, "yyn += yychar(256)", "state = "), steps) << body;
    // Exactly one message: recovery must not bring further errors from the rest of the body.
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr(message))) << body;
  }
}

TEST_F(Tracing, ShowsEachNoOpRemovedOnItsOwn) {
  const std::string script = InSubroutine("long n\nn++\nn++");
  Host host({.traced = true, .debugOptions = {83}});
  ASSERT_TRUE(host.Compile(script));
  // The offsets are in bytes: AddressOfLocal with its operand takes 4, an instruction without
  // operands 2. So each n++ takes 8 here, and the second starts at @8. The two NoOperation lines
  // match the two pairs of cm_remove_pcode lines.
  EXPECT_THAT(
      Excerpt(host, {17, 80}, "Pcode Stream before removing noops.", "Pcode Stream after"),
      ElementsAre(
          "Pcode Stream before removing noops.\n",
          "Pcode @0 (AddressOfLocal), opcode: 282, operand1: 0\n",
          "Pcode @4 (NoOperation), opcode: 289\n", "Pcode @6 (IncrementLong), opcode: 245\n",
          "Pcode @8 (AddressOfLocal), opcode: 282, operand1: 0\n",
          "Pcode @12 (NoOperation), opcode: 289\n", "Pcode @14 (IncrementLong), opcode: 245\n",
          "Pcode @16 (Return), opcode: 0, operand1: 0, operand2: 0\n", "Entering cm_remove_pcode\n",
          "Leaving cm_remove_pcode\n", "Entering cm_remove_pcode\n", "Leaving cm_remove_pcode\n",
          "Pcode Stream after removing noops.\n"));

  // Without the option, right after each closing return is added; code without merges has none.
  Host plain({.traced = true});
  // The added subroutine has a declaration and no statement, so there is nothing to merge in it.
  ASSERT_TRUE(plain.Compile(script + "subroutine t()\nint i\nend subroutine\n"));
  const Texts pcode = plain.TraceOf(17);
  // The last eight lines cover both closing returns: the first is followed by two removals, one
  // for each n++, the second by none. Taking them from the end requires at least eight lines of
  // this level.
  EXPECT_THAT(
      Texts(pcode.end() - 8, pcode.end()),
      ElementsAre("Entering add_pcode\n", "Leaving add_pcode\n", "Entering cm_remove_pcode\n",
                  "Leaving cm_remove_pcode\n", "Entering cm_remove_pcode\n",
                  "Leaving cm_remove_pcode\n", "Entering add_pcode\n", "Leaving add_pcode\n"));
  // Counted over the whole level, which shows that no removal happened before those last eight
  // lines.
  EXPECT_THAT(pcode, Contains("Entering cm_remove_pcode\n").Times(2));
}

TEST_F(Tracing, ShowsEachCharacterWhenTheLexerFirstLooksAtIt) {
  Host host({.traced = true});
  host.trace.clear();
  host.Compile("int i");
  Texts lines;
  for (const Host::TraceLine& line : host.trace) {
    // Two levels are gathered together because the test is about how characters and tokens
    // alternate. The blank after `int` is looked at before the token is given, as it ends the
    // word; the `i` only afterwards.
    if (line.level == 11 || line.level == 14) lines.push_back(line.text);
  }
  // The minimum keeps a short trace short; a plain resize to nine would fill it up with empty
  // lines.
  lines.resize(std::min<size_t>(lines.size(), 9));
  // The source is read ahead, but the word after a token is not seen before the token is.
  EXPECT_THAT(lines,
              ElementsAre("Lex input: i\n", "Lex input: n\n", "Lex input: t\n", "Lex input:  \n",
                          "Set Lex String: int\n", "Token = IDENT = \"int\"\n", "Lex input: i\n",
                          "End of Lex input\n", "Set Lex String: i\n"));
}

TEST_F(Tracing, IsSilentWithoutItsSwitch) {
  // Many debug options are set but the trace switch is not, and the undefined zz makes the compile
  // report an error. Neither may leave a trace line.
  Host host({.debugOptions = {17, 30, 31, 80, 84, 85, 86}});
  host.Compile(InSubroutine("int i\ni = zz"));
  EXPECT_THAT(host.trace, IsEmpty());
}

TEST_F(Tracing, FollowsTheScanner) {
  Host host({.traced = true});
  // Runs the scanner by itself, with the debug settings and storage of the host, so the compiler's
  // own lexer adds nothing to level 71.
  SCN_SOURCE(SCN_INIT(&host.debug, host.storage.Manager()), ReaderOf("GLOBAL a, b! 'c' 1.5"));
  // The reserved word is reported in lower case though written in capitals, the comma is passed
  // over with a note, and `b!` is one token. A CR closes the list although the text given here has
  // no line end.
  EXPECT_THAT(host.TraceOf(71),
              ElementsAre("Reserved Token = global\n", "Token = IDENT = \"a\"\n",
                          "Misc Character Ignored \",\"\n", "Token = ENUM_TOKEN\n",
                          "Token = SQ_STRING\n", "Token = DECIMAL_TOKEN\n", "Token = CR\n"));
  EXPECT_THAT(host.TraceOf(18), ElementsAre("Calling dispatch function: scn_begin_var_decl (9)\n",
                                            "Calling dispatch function: scn_end_var_decl (8)\n"));
}

TEST_F(Tracing, DumpsTheGrammarsOrDoesNotStart) {
  Host host({.traced = true, .debugOptions = {12, 72}});
  // This dump is there once the host has started; the scanner's own, read below, is looked for
  // only after SCN_INIT.
  EXPECT_THAT(
      folder_.Read("dump_out"),
      AllOf(StartsWith("yynprod     = 655\r\nyylast      = "),
            HasSubstr("\r\nfunmap  loc =         96, len =       1310\r\n"),
            HasSubstr("\r\n\r\nfunmap:\r\n    -1     -1     -1 "),
            HasSubstr("\r\n\r\ntoknames:\r\nSUBROUTINE      FUNCTION        ON_EVT          "
                      "END             \r\nAND ")));
  ASSERT_NE(SCN_INIT(&host.debug, host.storage.Manager()), nullptr);
  EXPECT_THAT(folder_.Read("scandump"), StartsWith("yynprod     = 84\r\n"));

  // A folder under the name of each dump makes it impossible to create the file. The dump of the
  // first start has to be removed before the folder can take its name.
  for (const char* dump : {"dump_out", "scandump"}) {
    std::filesystem::remove(dump);
    std::filesystem::create_directory(dump);
  }
  Host refused({.traced = true, .debugOptions = {12, 72}});
  EXPECT_EQ(refused.compiler, nullptr);
  EXPECT_EQ(SCN_INIT(&refused.debug, refused.storage.Manager()), nullptr);
  // Both refused starts must have given back what they had taken: the usage equals that of a
  // manager with nothing in use.
  EXPECT_EQ(kxcore::TotalUsage(refused.storage.Manager()), kxcore::PoolUsage{});
}

TEST_F(Tracing, CountsOpcodePairsOverAllRoutines) {
  const std::string script = InSubroutine("long n\nn++\nn++");
  Host host({.traced = true, .debugOptions = {80, 82, 83, 84}});
  ASSERT_TRUE(host.Compile(script));
  // The first compile has no XFORM_FILE setting yet and must leave no file in the current folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Root()))
      << "the default path is not of this system";

  ASSERT_TRUE(kernel::WritePrivateProfileString("KX", "XFORM_FILE", folder_.Path("pairs"),
                                                kxcore::kSettingsFile));
  // The same host compiles the same script again, so the counts read below include both compiles.
  ASSERT_TRUE(host.Compile(script));
  // The settings file lies in the profile directory and not in the temporary folder, so it has to
  // be removed by hand or later tests would read it.
  std::filesystem::remove(kernel::ProfileDirectory() / kxcore::kSettingsFile);
  // Each n++ ends up as 282(0) 245, with the pair 27 and 281 merged into 282, and the return
  // closes the routine.
  EXPECT_EQ(ListNumbers(host.Routine("s").code), "282(0) 245 282(0) 245 0(0,0)");

  const std::string file = folder_.Read("pairs");
  kernel::ByteReader in(file);
  // Two 16-bit numbers come before the nodes and have to be read first, or the records below would
  // start at the wrong byte.
  EXPECT_EQ(in.Get<uint16_t>(), 33);
  EXPECT_EQ(in.Get<uint16_t>(), 2);
  Texts met;
  while (const auto node = kxrun::RecordFrom<XformNode>(in.GetBytes(sizeof(XformNode)))) {
    // Nodes with a count of zero hold no pair that was met, so they are left out of the
    // comparison.
    if (node->count != 0) {
      met.push_back(kernel::Format("%s %d %u", node->key, node->count, node->replacement));
    }
  }
  // Four bytes for the two leading numbers and 33 nodes of 36 bytes make 1192, used or not.
  EXPECT_EQ(file.size(), 4u + 33 * 36);
  // The pair across the two lines is not among them.
  EXPECT_THAT(met, ::testing::UnorderedElementsAre("0002700281 4 282", "0028200245 4 65535"));
  EXPECT_THAT(host.TraceOf(80),
              IsSupersetOf({"Number of lines to process: 2.\n",
                            "Line #: 4, Pcode @8 (LoadLocal), opcode: 27\n",
                            "Translating...  Hash key: 0002700281, New opcode: 282.\n",
                            "Analyze Mode. New node, Hash key: 0028200245.\n",
                            "Pcode @4 (NoOperation), opcode: 289\n",
                            "27\t281\t4\t282\t0002700281\t0\t0\t0\t0\t0\t0\tLoadLocal\tTakeAddress"
                            "\tAddressOfLocal\n"}));
}

TEST_F(Tracing, CountsNoOpcodePairsWithTheTraceSwitchOff) {
  // Names a file that could be written, so its absence below is due to the trace switch and not to
  // a missing setting.
  ASSERT_TRUE(kernel::WritePrivateProfileString("KX", "XFORM_FILE", folder_.Path("pairs"),
                                                kxcore::kSettingsFile));
  Host host({.debugOptions = {80}});
  ASSERT_TRUE(host.Compile(InSubroutine("long n\nn++")));
  std::filesystem::remove(kernel::ProfileDirectory() / kxcore::kSettingsFile);
  EXPECT_THAT(host.trace, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("pairs")));
  EXPECT_EQ(ListNumbers(host.Routine("s").code), "282(0) 245 0(0,0)")
      << "the built-in pairs still merge";
}

}  // namespace
}  // namespace kxscript::testing
