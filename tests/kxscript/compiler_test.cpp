// The compiler's life, its error list and its limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "kernel/module.h"
#include "kxcore/list.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/listing.h"

namespace kxscript::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kSum = R"(function long sum()
long s
int i
for i = 1 to 10
  s += i
next
return s
end function
)";

// Later tests compare with this listing again after failures, fatal errors and a change of run
// object, so that anything left over from them shows as different code.
constexpr const char* kSumCode =
    "282(1) 49(1,0) 139(1) 125 3(26) 282(1) 243 49(10,0) 27(1) 60(1) 221 2(64) 282(0) 27(1) 60(1) "
    "259 3(20) 27(0) 0(1,0) 0(0,1)";

std::string Repeated(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST(Compiler, GivesTheEngineItsNumbersAndALineTable) {
  Host host;
  ASSERT_TRUE(host.Compile(kSum));
  const kxrun::PcodeBuffer& code = host.Routine("sum").code;
  EXPECT_EQ(ListNumbers(code), kSumCode);
  EXPECT_EQ(code.code_length(), 80u);
  using Entry = kxrun::LineEntry;
  EXPECT_THAT(code.lines, ElementsAre(Entry{4, 0}, Entry{5, 46}, Entry{6, 60}, Entry{7, 64}));
  EXPECT_EQ(code.max_depth, 2);
  EXPECT_EQ(host.run.mode(), kxrun::ObjectMode::Idle);
  EXPECT_EQ(CM_GET_ERROR_LIST(host.compiler), nullptr);
}

TEST(Compiler, IsAsGoodAsNewAfterAnyFailure) {
  // The number is how many messages the script must give. The first one has three wrong
  // assignments and is read to its end; the others break off inside an unfinished construct, and
  // even an empty text is an error.
  const std::pair<std::string, size_t> failures[] = {
      {InSubroutine("int i\ni = zz\ni = len(\"a\" +\ni = {1, \"a\"}"), 3},
      {"function int f()\nreturn \"text\"", 2},
      {InSubroutine("int i\ndo while true\nfor i = 1 to len(mid("), 1},
      {"global type t from window\nprivate readonly indirect int v[1 to", 1},
      {InSubroutine("select a into :"), 1},
      {"", 1},
  };
  // One host serves all the failures, so whatever a broken script leaves behind would spoil the
  // good compile that follows it.
  Host host;
  for (const auto& [script, messageCount] : failures) {
    EXPECT_FALSE(host.Compile(script));
    EXPECT_EQ(host.messages.size(), messageCount) << script;
    // Some of these scripts end in the middle of a routine, which must not stay open in the run
    // object.
    EXPECT_EQ(host.run.openRoutine(), nullptr);
    ASSERT_TRUE(host.Compile(kSum)) << script;
    EXPECT_EQ(ListNumbers(host.Routine("sum").code), kSumCode) << script;
  }
}

TEST(Compiler, StopsAtAFatalErrorForThatCompileOnly) {
  Host host;
  const kxrun::Limits limits = host.run.limits();
  host.run.limits().areaBytes = 4;
  EXPECT_FALSE(host.Compile(InSubroutine("string t\nt = \"too long\"\nt = zz")));
  EXPECT_THAT(host.messages,
              ElementsAre("(0003): Fatal C0022: Internal overflow, script is too large"));
  EXPECT_EQ(host.errors[0].severity, CM_FATAL);

  // The limits belong to the run object and outlast a compile, so they have to be put back before
  // the good script can fit.
  host.run.limits() = limits;
  ASSERT_TRUE(host.Compile(kSum));
  EXPECT_EQ(ListNumbers(host.Routine("sum").code), kSumCode);
}

TEST(Compiler, ReportsTextThatEndsInsideSql) {
  Host host;
  EXPECT_FALSE(host.Compile("subroutine s()\ninsert into t"));
  EXPECT_THAT(host.messages, ElementsAre("(0003): Error C0031: Syntax error"));
}

TEST(Compiler, LimitsTheSizeOfARoutine) {
  const auto halts = [](int count) { return InSubroutine(Repeated("halt\n", count)); };
  Host host;
  EXPECT_TRUE(host.Compile(halts(8000)));
  // Its capacity is held against a routine, and that grows in steps of 256 bytes.
  EXPECT_FALSE(host.Compile(halts(8140)));
  EXPECT_THAT(host.messages, ElementsAre(HasSubstr("C0023: Script is too large")));

  EXPECT_FALSE(host.Compile(halts(16000)));
  EXPECT_EQ(host.messages.front(), "(15938): Error C0111: Maximum script size exceeded");
  EXPECT_LE(host.Routine("s").code.code_capacity, 64000u);
  // The same text passes when it is only checked, so the size limits are no part of what Check
  // answers for.
  EXPECT_TRUE(host.Check(halts(16000)));
}

TEST(Compiler, NestsAsDeeplyAsTheScriptDoes) {
  // This gives 100,000 open parentheses and 2000 nested ifs. A parser that called itself once per
  // level could run out of machine stack on the former.
  constexpr int kDepth = 2000;
  Host host;
  EXPECT_TRUE(host.Compile(InSubroutine("long x\nx = " + Repeated("(", 50 * kDepth) + "1" +
                                        Repeated(")", 50 * kDepth))));
  ASSERT_TRUE(host.Compile(
      InSubroutine(Repeated("if true then\n", kDepth) + Repeated("end if\n", kDepth))));
  EXPECT_EQ(FindFlaw(host.Routine("s").code), "");
}

TEST(Compiler, CompilesIntoTheObjectAndTheEntryThatItIsGiven) {
  Host host;
  // These calls bypass Host::Compile, so the messages stay in the compiler until CollectMessages
  // is called. Compiling for no entry is allowed; entry 99 does not exist and ends in a message.
  EXPECT_EQ(CM_RUN_SCRIPT_COMPILER(host.compiler, 0, kxrun::kNoEntry, ReaderOf(kSum)), 1);
  EXPECT_EQ(CM_RUN_SCRIPT_COMPILER(host.compiler, 0, 99, ReaderOf(kSum)), 0);
  host.CollectMessages();
  EXPECT_THAT(host.messages, ElementsAre(HasSubstr("C0022")));

  Host other;
  // The host still passes the index of its own `main`. It names the same class in the other run
  // object because both hosts add just that one class when they are made.
  CM_SET_COMPILER_CONTEXT(host.compiler, &other.run);
  EXPECT_TRUE(host.Compile(kSum));
  EXPECT_THAT(host.Routines(), IsEmpty());
  EXPECT_EQ(ListNumbers(other.Routine("sum").code), kSumCode);
}

TEST(Compiler, KeepsNoMemoryBeyondItsUse) {
  Host host;
  const auto compileTwice = [&] {
    host.Compile(kSum);
    host.Compile(InSubroutine("for zz = 1 to 2\nnext\nselect :"));
    return kxcore::TotalUsage(host.storage.Manager());
  };
  // The first round may leave behind what the object model keeps, such as the compiled routines.
  // The second replaces the same things, so any growth from there on is a leak.
  const kxcore::PoolUsage settled = compileTwice();
  EXPECT_EQ(compileTwice(), settled);

  EXPECT_EQ(CM_GET_CURR_THIS(), host.compiler);
  // The message is left uncollected on purpose, so that ending the compiler has an error list to
  // release too.
  CM_RUN_SCRIPT_COMPILER(host.compiler, 0, kxrun::kNoEntry, ReaderOf("leaves a message ?"));
  // The exchange leaves null in the host; otherwise its destructor would end the same compiler a
  // second time.
  CM_TERMINATE(std::exchange(host.compiler, nullptr));
  EXPECT_EQ(kxcore::TotalUsage(host.storage.Manager()), kxcore::PoolUsage{});
  EXPECT_EQ(CM_GET_CURR_THIS(), nullptr);
  EXPECT_EQ(CM_SRC_BLOCK_COMPILE(0, nullptr, nullptr, 0, CM_BLOCKS_ALL), 0);
}

TEST(Compiler, FormatsTheMessagesOfItsCaller) {
  Host host;
  // The result tells the severity: 1 for the two kinds of warning, 0 for errors. The printed
  // number is the given one less 605, so 678 becomes C0073 and 701 becomes C0096.
  EXPECT_EQ(_CM_COMPILER_ERROR(host.compiler, 678, -5, "string"), 1);
  EXPECT_EQ(_CM_COMPILER_ERROR(host.compiler, 701, 2, 1), 0);
  // The 900 letters are cut so that the whole message, its line and number included, comes to 500
  // characters.
  EXPECT_EQ(_CM_COMPILER_ERROR(host.compiler, 643, std::string(900, 'x').c_str()), 1);
  EXPECT_EQ(_CM_COMPILER_ERROR(host.compiler, 736), 0);
  host.CollectMessages();
  EXPECT_THAT(host.messages,
              ElementsAre("(0001): Warning C0073: {-5} meaningless with type string",
                          "(0001): Error C0096: Referencing 2 dimensional array with 1 subscripts",
                          ::testing::SizeIs(500), "(0001): Error C0131: "));
  const auto withSeverity = [](int severity) {
    return ::testing::Field(&CompilerError::severity, severity);
  };
  EXPECT_THAT(host.errors, ElementsAre(withSeverity(CM_WARNING), withSeverity(CM_ERROR),
                                       withSeverity(CM_DATABASE_WARNING), withSeverity(CM_ERROR)));
  EXPECT_THAT(host.errors, Each(::testing::Field(&CompilerError::line, 1)));
}

TEST(Compiler, HoldsLinesFrom65535OnAs65535AndTellsThemInFull) {
  // Lines 65999 and 66000, where the 16-bit line that the records hold has long stopped.
  const std::string far = std::string(65997, '\n') + InSubroutine("zz = 1\ngoto nowhere\n");
  Host host;
  // After 65997 line ends the subroutine's first line is 65998, so the two wrong statements stand
  // on 65999 and 66000. The message texts show the held line, not the full one.
  EXPECT_FALSE(host.Compile(far));
  EXPECT_THAT(host.messages, ElementsAre("(65535): Error C0015: Undefined variable: zz",
                                         "(65535): Error C0007: No label for goto: nowhere"));
  EXPECT_THAT(host.errors, Each(::testing::Field(&CompilerError::line, 65535)));
  EXPECT_THAT(host.fullLines, ElementsAre(65999, 66000));

  // Lines 65534 to 65536, on either side of the last line that the records hold as it is.
  EXPECT_FALSE(host.Compile(std::string(65532, '\n') + InSubroutine("zz = 1\nyy = 1\nxx = 1")));
  // A held 65535 is ambiguous: it stands for that line itself and for all lines after it. Only
  // CM_GET_ERROR_LINE tells the second item from the third.
  EXPECT_THAT(host.errors, ElementsAre(::testing::Field(&CompilerError::line, 65534),
                                       ::testing::Field(&CompilerError::line, 65535),
                                       ::testing::Field(&CompilerError::line, 65535)));
  EXPECT_THAT(host.fullLines, ElementsAre(65534, 65535, 65536));

  // Before that line, both agree.
  EXPECT_FALSE(host.Compile(InSubroutine("zz = 1")));
  EXPECT_THAT(host.fullLines, ElementsAre(host.errors[0].line));
  EXPECT_EQ(CM_GET_ERROR_LINE(nullptr), 0u);
}

TEST(Compiler, TellsTheLineOfACopyOfAnItemWithoutReadingPastIt) {
  // Lines 65534, 65535 and 65999.
  const std::string source = std::string(65532, '\n') +
                             InSubroutine("zz = 1\nyy = 1\n" + std::string(463, '\n') + "xx = 1");
  Host host;
  // A host that keeps the items in an array of its own, each here in a block of its own, so that
  // a read past one is one past its block.
  std::vector<std::unique_ptr<CompilerError>> copies;
  // Host::Compile would free the list at once, so the compiler is called directly here and the
  // items stay alive beside their copies.
  const auto compileAndCopy = [&] {
    copies.clear();
    EXPECT_FALSE(CM_RUN_SCRIPT_COMPILER(host.compiler, kxrun::CodeOf(host.target.type),
                                        host.target.record->index(), ReaderOf(source)));
    for (const CompilerError* error :
         kxcore::Items<CompilerError>(CM_GET_ERROR_LIST(host.compiler))) {
      copies.push_back(std::make_unique<CompilerError>(*error));
    }
  };
  const auto linesOfCopies = [&] {
    std::vector<uint32_t> lines;
    for (const auto& copy : copies) lines.push_back(CM_GET_ERROR_LINE(copy.get()));
    return lines;
  };

  compileAndCopy();
  EXPECT_THAT(linesOfCopies(), ElementsAre(65534, 65535, 65999));
  // Once the items are gone, a copy tells the line that it holds.
  CM_FREE_ERROR_LIST(host.compiler);
  EXPECT_THAT(linesOfCopies(), ElementsAre(65534, 65535, 65535));

  compileAndCopy();
  // Ending the compiler drops the items as freeing the list does, and the copies must still be
  // answered, now without any compiler.
  CM_TERMINATE(std::exchange(host.compiler, nullptr));
  EXPECT_THAT(linesOfCopies(), ElementsAre(65534, 65535, 65535));
}

TEST(Compiler, NeverTellsACopyTheLineOfAnotherItem) {
  // Items with one text from line 65535 on, and then as many further on: the later items' texts
  // may be given the blocks that the earlier ones' had, which copies of those still name.
  constexpr uint32_t kItems = 100;
  // With line - 2 line ends ahead of it, the subroutine starts one line before `line` and the
  // first item falls on `line`: 65533 line ends for 65535. The subtraction is unsigned, so `line`
  // must be at least 2.
  const auto compileFrom = [](Host& host, uint32_t line) {
    std::string body;
    for (uint32_t item = 0; item < kItems; ++item) body += "zz = 1\n";
    EXPECT_FALSE(CM_RUN_SCRIPT_COMPILER(
        host.compiler, kxrun::CodeOf(host.target.type), host.target.record->index(),
        ReaderOf(std::string(line - 2, '\n') + InSubroutine(body))));
    std::vector<CompilerError> copies;
    for (const CompilerError* error :
         kxcore::Items<CompilerError>(CM_GET_ERROR_LIST(host.compiler))) {
      copies.push_back(*error);
    }
    return copies;
  };
  const auto linesOf = [](const std::vector<CompilerError>& copies) {
    std::vector<uint32_t> lines;
    for (const CompilerError& copy : copies) lines.push_back(CM_GET_ERROR_LINE(&copy));
    return lines;
  };
  const auto linesFrom = [](uint32_t first) {
    std::vector<uint32_t> lines(kItems);
    std::iota(lines.begin(), lines.end(), first);
    return lines;
  };

  auto host = std::make_unique<Host>();
  const std::vector<CompilerError> first = compileFrom(*host, 65535);
  CM_FREE_ERROR_LIST(host->compiler);
  // The second range, 80002 to 80101, shares no line with the first, 65535 to 65634, so a copy
  // that was taken for another item would show at once.
  const std::vector<CompilerError> second = compileFrom(*host, 80002);
  EXPECT_THAT(linesOf(first), Each(65535));
  EXPECT_EQ(linesOf(second), linesFrom(80002));
  CM_FREE_ERROR_LIST(host->compiler);

  // Nor do the items of a compiler made later.
  host.reset();
  // The first host is ended before this one is made, so that the new compiler may be given memory
  // that the old one used and that the old copies still point to.
  Host later;
  const std::vector<CompilerError> third = compileFrom(later, 70000);
  EXPECT_THAT(linesOf(first), Each(65535));
  EXPECT_THAT(linesOf(second), Each(65535));
  EXPECT_EQ(linesOf(third), linesFrom(70000));
}

TEST(Compiler, CostsNoMoreForTheLongLinesOfEarlierCompiles) {
  // A host that compiles a long script again and again: each compile's items from line 65535 on
  // take places that no earlier item's text had, which must not make it try all of those first.
  constexpr size_t kItems = 100;
  std::string body;
  for (size_t item = 0; item < kItems; ++item) body += "zz = 1\n";
  const std::string source = std::string(65533, '\n') + InSubroutine(body);
  Host host({.traced = true});
  // Counts the trace lines that tell of an allocation in one compile, which is why the trace is
  // emptied first. It needs a host with tracing on.
  const auto allocationsOfACompile = [&] {
    host.trace.clear();
    EXPECT_FALSE(CM_RUN_SCRIPT_COMPILER(host.compiler, kxrun::CodeOf(host.target.type),
                                        host.target.record->index(), ReaderOf(source)));
    EXPECT_EQ(CM_GET_ERROR_LINE(kxcore::Items<CompilerError>(CM_GET_ERROR_LIST(host.compiler))[0]),
              65535u);
    CM_FREE_ERROR_LIST(host.compiler);
    return std::ranges::count_if(
        host.TraceOf(4), [](const std::string& line) { return line.starts_with("Allocation"); });
  };

  const auto first = allocationsOfACompile();
  for (int compile = 0; compile < 40; ++compile) allocationsOfACompile();
  // By now 41 compiles with 100 items each have gone before. Trying all of their 4100 places would
  // go far beyond the one extra allocation per item that is allowed here.
  EXPECT_LE(allocationsOfACompile(), first + kItems);
}

TEST(Compiler, KnowsItsReservedWords) {
  // Among them words of the same length, first and last letter as another reserved word, which
  // the lookup compares in turn.
  for (const char* word : {"alias", "SELECT", "selectBlob", "next", "within", "_Debug", "close",
                           "Loop", "CREATE", "elseIf", "to", "type", "private", "system"}) {
    EXPECT_EQ(CM_IS_WORD_RESERVED(nullptr, word), 1) << word;
  }
  // "alixs" and "lxxp" agree with alias and loop in length, first and last letter, so they are
  // refused only if the letters between are compared too. "nxt" differs from next in its length.
  for (const char* word : {"selected", "", "integer", "debug", "+", "alixs", "lxxp", "nxt"}) {
    EXPECT_EQ(CM_IS_WORD_RESERVED(nullptr, word), 0) << word;
  }
}

TEST(Compiler, IsFoundByOrdinalWhenLoadedByName) {
  const kernel::Library library("KXSCRIPT.DLL");
  // The function's type is taken from its declaration and not checked against the library, so
  // ordinal 8 must remain this function's: another one there would be called with the wrong
  // arguments.
  const auto isReserved = library.Find<decltype(CM_IS_WORD_RESERVED)>(uint16_t{8});
  ASSERT_NE(isReserved, nullptr);
  EXPECT_EQ(isReserved(nullptr, "goto"), 1);
}

}  // namespace
}  // namespace kxscript::testing
