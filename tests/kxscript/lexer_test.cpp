// What the scripts cannot show in comments: line ends, odd bytes and the end of the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/listing.h"

namespace kxscript::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

TEST(Lexer, CountsEachKindOfLineEndOnce) {
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    Host host;
    host.Compile("subroutine s(string t)" + end + end + "t = a" + end + "/*" + end + "*/ t = & \t" +
                 end + "b" + end + "t = 'x&" + end + "y' + c // comment" + end + "end subroutine" +
                 end);
    EXPECT_THAT(host.messages, ElementsAre("(0003): Error C0015: Undefined variable: a",
                                           "(0006): Error C0015: Undefined variable: b",
                                           "(0008): Error C0015: Undefined variable: c"));
  }
}

TEST(Lexer, GivesAContinuedStatementItsFirstLine) {
  Host host;
  ASSERT_TRUE(host.Compile(InSubroutine("any a\na = &\n'x&\ny' = \"\"\nhalt")));
  EXPECT_THAT(ListByLine(*host.target.record, host.Routine("s")),
              ElementsAre(Pair(3, HasSubstr("PushString(\"xy\")")), Pair(6, "Halt(1)")));
}

TEST(Lexer, EndsTheLastLineHoweverTheTextEnds) {
  for (const char* end : {"", ";", " // comment", "\n//", "\x1A", " /* */", " &\n"}) {
    Host host;
    EXPECT_TRUE(host.Compile(std::string("subroutine s()\nend subroutine") + end)) << end;
  }
  Host host;
  EXPECT_FALSE(host.Compile("int i\n\n/* open /* twice */\n\n"));
  EXPECT_THAT(host.messages,
              ElementsAre("(0005): Error C0035: Unclosed comment beginning at line: 3"));
  EXPECT_FALSE(host.Compile("string t = 'open~"));
  EXPECT_THAT(host.messages, ElementsAre("(0001): Error C0037: Unclosed quoted string"));
}

TEST(Lexer, ScansAlikeWhereverTheSourceIsReadAhead) {
  // The source is read ahead in chunks of 4096 characters; a long comment moves the tokens that
  // need look-ahead across the end of the first chunk, one character at a time.
  const auto script = [](size_t padding) {
    return "subroutine s()\ndate d\ntime t\ndouble x\nstring w\n//" + std::string(padding, '-') +
           "\nd = 2000-02-29\nt = 12:34:56.5\nx = 1.5e+3 + .5\nw = 'a&\nb'\nif x <> 2 then w = "
           "'c'\n"
           "end subroutine\n";
  };
  Host reference;
  ASSERT_TRUE(reference.Compile(script(0)));
  const auto expected = ListByLine(*reference.target.record, reference.Routine("s"));
  constexpr size_t kChunk = 4096;
  for (size_t padding = kChunk - 160; padding < kChunk - 40; ++padding) {
    Host host;
    ASSERT_TRUE(host.Compile(script(padding))) << padding;
    EXPECT_EQ(ListByLine(*host.target.record, host.Routine("s")), expected) << padding;
  }
}

TEST(Lexer, SkipsHighBytesOutsideStringsOnly) {
  Host host;
  ASSERT_TRUE(
      host.Compile("\xFF"
                   "function string f()\n\x80 return '\xE9\xFF'\nend function"));
  EXPECT_THAT(ListByLine(*host.target.record, host.Routine("f"))[2], HasSubstr("\"\xE9\xFF\""));
}

TEST(Lexer, RefusesATokenOfAHundredCharactersWhereverItStands) {
  const std::string longest(99, 'a');
  Host host;
  EXPECT_TRUE(host.Compile("int " + longest));
  for (const std::string& text : {"int i\n" + longest + "a b", InSubroutine("int " + longest + "a"),
                                  InSubroutine("insert " + longest + "a;"),
                                  InSubroutine("long j = " + std::string(100, '1'))}) {
    EXPECT_FALSE(host.Compile(text));
    EXPECT_THAT(host.messages, ElementsAre("(0002): Error C0031: Syntax error"));
  }
}

TEST(Lexer, CutsAStringAt1024Characters) {
  const std::string longest(1024, 'x');
  const auto returning = [](const std::string& text) {
    return "function string f()\nreturn '" + text + "'\nend function";
  };
  Host host;
  EXPECT_TRUE(host.Compile(returning(longest)));
  EXPECT_FALSE(host.Compile(returning(longest + "yyy")));
  EXPECT_THAT(host.messages,
              ElementsAre("(0002): Warning C0089: Maximum string constant length exceeded"));
  EXPECT_THAT(ListByLine(*host.target.record, host.Routine("f"))[2],
              HasSubstr('"' + longest + '"'));
}

}  // namespace
}  // namespace kxscript::testing
