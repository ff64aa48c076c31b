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
using ::testing::SizeIs;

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

TEST(Lexer, KeepsWordsAndLinesWholeWhereTheSourceIsReadAhead) {
  // Words and blanks are taken a run at a time from what has been read ahead; the end of a chunk
  // that cuts one must not cut its text or move it to another line. The words are longer than a
  // token's first storage, so that it grows on the way.
  const std::string word = "w" + std::string(70, 'x') + "Y";
  const auto script = [&word](size_t padding) {
    return "subroutine s()\n//" + std::string(padding, '-') + "\n" + std::string(40, ' ') + word +
           " = 1\n\t  " + word + "z = 2 // " + std::string(60, '-') + "\nend subroutine\n";
  };
  Host reference;
  ASSERT_FALSE(reference.Compile(script(0)));
  ASSERT_THAT(reference.messages, SizeIs(2));
  constexpr size_t kChunk = 4096;
  for (size_t padding = kChunk - 240; padding < kChunk; ++padding) {
    Host host;
    EXPECT_FALSE(host.Compile(script(padding)));
    EXPECT_EQ(host.messages, reference.messages) << padding;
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
