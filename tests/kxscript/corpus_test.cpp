// What holds for all the scripts together, and for whatever can be made of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/kxscript/listing.h"
#include "tests/kxscript/object_source.h"
#include "tests/kxscript/script_cases.h"
#include "tests/support/mutator.h"

namespace kxscript::testing {
namespace {

constexpr int kActionLevel = 13;
constexpr int kDispatchLevel = 18;

/// The trace lines of one level that a script gives, and whether all of it compiled.
std::pair<Texts, bool> TraceScript(const std::string& name, int level) {
  const ScriptCase script = ReadScript(name);
  FakeDatabase database;
  Host host(script.Options(database));
  host.debug.trace = 1;
  // All levels but the wanted one are muted, so the trace holds no lines that TraceOf would have
  // to drop. Tracing itself is switched on whatever the script's own options say.
  std::ranges::fill(host.debug.muted, 1);
  host.debug.muted[level] = 0;
  bool compiled = true;
  // &= does not stop at a failure: later sections still compile and add their trace lines.
  for (const ScriptSection& section : script.sections) compiled &= script.Compile(host, section);
  return {host.TraceOf(level), compiled};
}

TEST(Corpus, RunsEveryAction) {
  // The set is filled from the grammar's own list, so an action added there fails this test until
  // some script runs it.
  std::set<std::string> unused = {
#define KXSCRIPT_ACTION(name) #name,
#include "kxscript/grammar/script_actions.inc"
#undef KXSCRIPT_ACTION
  };
  for (const std::string& name : ScriptNames()) {
    for (const std::string& line : TraceScript(name, kDispatchLevel).first) {
      // The action's name stands between the first ": " and the next space: in "x: Name rest",
      // start is 3 and "Name" is struck off. Without that space the rest of the line is taken.
      const size_t start = line.find(": ") + 2;
      unused.erase(line.substr(start, line.find(' ', start) - start));
    }
  }
  EXPECT_THAT(unused, ::testing::IsEmpty());
}

TEST(Corpus, LeavesNoValueOnTheExpressionStack) {
  for (const std::string& name : ScriptNames()) {
    const auto [lines, compiled] = TraceScript(name, kActionLevel);
    int depth = 0;
    for (const std::string& line : lines) {
      // Each comparison counts as 0 or 1, so a push adds one, a pop takes one away and other lines
      // change nothing.
      depth += line.starts_with("Pushing") - line.starts_with("Popping");
    }
    // A script that failed may have stopped halfway through an expression, so its depth proves
    // nothing.
    EXPECT_TRUE(!compiled || depth == 0) << name << " leaves " << depth;
  }
}

/// Words, strings, signs and line ends, without the comments.
Texts TokensOf(const std::string& text) {
  // The order of the alternatives matters: comments go before signs, and words with a digit before
  // plain words, so that 1.5 stays whole. Line ends are tokens because they end statements.
  static const std::regex kToken(R"re(//.*|[\w.]*\d[\w.]*|\w+!?|"[^"\n]*"|[-+*/^<>:=]+|\S|\n)re");
  Texts tokens(std::sregex_token_iterator(text.begin(), text.end(), kToken), {});
  std::erase_if(tokens, [](const std::string& token) { return token.starts_with("//"); });
  return tokens;
}

std::string Damage(Texts tokens, const Texts& vocabulary, support::Mutator& random) {
  for (size_t changes = 1 + random.Below(3); changes > 0; --changes) {
    std::string& token = tokens[random.Below(tokens.size())];
    const std::string& own = tokens[random.Below(tokens.size())];
    const std::string& foreign = vocabulary[random.Below(vocabulary.size())];
    // The choices are copies, made before the token is overwritten, since `own` may refer to that
    // very token. They delete it, replace it, or put a second token after it.
    const std::string choices[] = {"", own, token + " " + own, token + " " + foreign};
    token = choices[random.Below(std::size(choices))];
  }
  std::string text;
  for (const std::string& token : tokens) text += token + " ";
  return random.Below(10) == 0 ? random.Mutate(text) : text;
}

void ExpectSound(const Host& host, bool compiled, const std::string& text) {
  // Success and an empty message list must go together: a failure without a message is as wrong as
  // a message on success.
  ASSERT_EQ(compiled, host.messages.empty()) << text;
  if (!compiled) return;
  for (const kxrun::Routine* routine : host.Routines()) {
    if (!routine->code.code.empty()) {
      ASSERT_EQ(FindFlaw(routine->code), "") << text;
    }
  }
}

TEST(Corpus, DamagedScriptsFailWithAMessageOrGiveSoundCode) {
  constexpr int kRounds = 40;
  Texts vocabulary;
  std::vector<Texts> sources = {TokensOf(kObjectSource)};
  for (const std::string& name : ScriptNames()) {
    for (const ScriptSection& section : ReadScript(name).sections) {
      const Texts& tokens = sources.emplace_back(TokensOf(section.text));
      vocabulary.insert(vocabulary.end(), tokens.begin(), tokens.end());
    }
  }

  // The fixed seed gives the same damaged texts on every run, so a failure can be repeated.
  support::Mutator random(1);
  for (const Texts& tokens : sources) {
    for (int round = 0; round < kRounds; ++round) {
      const std::string text = Damage(tokens, vocabulary, random);
      FakeDatabase database;
      Host host({.connection = &database.context});
      // Of 40 rounds, 10 only check, 10 compile a new entry and 20 compile for the class.
      const bool compiled = round % 4 == 0   ? host.Check(text)
                            : round % 4 == 1 ? host.CompileGroup("mainwin", text)
                                             : host.Compile(text);
      ASSERT_NO_FATAL_FAILURE(ExpectSound(host, compiled, text));
      // Holds for failed compiles as well: an error must not keep a connection that was lent.
      ASSERT_EQ(host.connectionsReturned, host.connectionsLent);
    }
  }
}

}  // namespace
}  // namespace kxscript::testing
