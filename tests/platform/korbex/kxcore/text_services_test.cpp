/*
 * Checks how the tokenizer treats quotes and escapes under two sets of rules, and which trace
 * lines reach the sink.
 */
#include <gmock/gmock.h>

#include "kxcore/tokenizer.h"
#include "kxcore/trace.h"

namespace kxcore {
namespace {

using testing::ElementsAre;

std::vector<std::string> Texts(std::string_view text, QuoteRules rules) {
  std::vector<std::string> texts;
  for (Tokenizer tokens(text, rules); !tokens.Take(TokenKind::End);) {
    const Token token = tokens.Next();
    // A malformed token is shown as a fixed word, so expectations do not depend on the text it
    // carries.
    texts.push_back(token.kind == TokenKind::Malformed ? "malformed" : token.text);
  }
  return texts;
}

TEST(Tokenizer, EscapesFollowTheQuoteRules) {
  EXPECT_THAT(Texts(R"(A(b= "x~"~n~~" 'c') "open)", QuoteRules::Description),
              ElementsAre("A", "(", "b", "=", "x\"\n~", "'c'", ")", "malformed"));
  // Under these rules a tilde escapes just a quote. In ~~" the first tilde therefore stays and the
  // second protects the quote; ~n stays as typed.
  EXPECT_THAT(Texts(R"("x~"~n~~"y" 'c~'"')", QuoteRules::GridSyntax),
              ElementsAre("x\"~n~\"y", "c'\""));
}

TEST(Trace, ObeysTheSwitchMutedLevelsAndOptions) {
  std::string lines;
  DebugRecord debug{.sink = [](void* user, int16_t,
                               const char* text) { *static_cast<std::string*>(user) += text; },
                    .user = &lines,
                    .indent = 1};
  debug.muted[4] = debug.options[30] = 1;
  Trace(&debug, 1, "off\n");
  debug.trace = 1;
  {
    const TraceScope scope(&debug, 1, "f");
    Trace(&debug, 4, "muted\n");
    // While this object lives, its option lets level 4 through although it is muted. It is
    // destroyed before scope, so the leaving line comes last.
    const OptionTrace everything(&debug, 30);
    Trace(&debug, 4, "%d\n", 5);
  }
  EXPECT_EQ(lines, "Entering f\n 5\nLeaving f\n");
}

}  // namespace
}  // namespace kxcore
