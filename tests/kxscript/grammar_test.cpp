// The generator, and the tables that the build has made with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/bytes.h"
#include "kernel/module.h"
#include "kernel/resource.h"
#include "kxscript/grammar/table_format.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace kxscript::testing {
namespace {

using ::testing::HasSubstr;

// The fields are filled by position, both in the expected values and from the counts that are
// read, so their order must stay the same in both places. The defaulted comparison checks all of
// them in one expectation.
struct Shape {
  int productions, states, nonterminals, tokens, exceptionWords;

  bool operator==(const Shape&) const = default;
};

TEST(Grammar, TablesAreResourcesOfTheLibrary) {
  const kernel::Library library("kxscript");
  const std::pair<uint16_t, Shape> grammars[] = {{2000, {655, 1036, 376, 137, 184}},
                                                 {2001, {84, 147, 49, 21, 30}}};
  for (const auto& [id, shape] : grammars) {
    const auto bytes = kernel::LoadResource(library.Handle(), 256, id).value();
    kernel::ByteReader in({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    const int productions = in.Get<int32_t>();
    const int actions = in.Get<int32_t>();
    int words[kTableCount];
    // The reader moves forward with each Get, so the two leading counts have to be taken before
    // the offset and length pairs. Each offset must equal the end of the table before it, which
    // rules out gaps and overlaps; the first table starts at 96.
    size_t end = 96;
    for (int& count : words) {
      EXPECT_EQ(in.Get<uint32_t>(), end);
      const int length = in.Get<int32_t>();
      // Lengths are in bytes and entries take two bytes each, so a length of 168 means 84 entries.
      count = length / 2;
      end += length;
    }
    // The resource is padded to a multiple of 16: tables that end at 100 need 112 bytes.
    EXPECT_EQ(bytes.size(), (end + 15) / 16 * 16);
    EXPECT_EQ(actions, words[yyact]);
    EXPECT_EQ((Shape{productions, words[yypact], words[yypgo] - 1, words[toklist], words[yyexca]}),
              shape);
  }
}

TEST(Grammar, TheGeneratorRefusesWhatIsNotLalr) {
  const std::pair<const char*, const char*> cases[] = {
      {"sum: sum A sum | B;", "conflict on A between `sum: sum A sum` and a shift"},
      // One token of lookahead tells these apart only in states that are not merged.
      {"s: A x A | B x B | A y B | B y A; x: C; y: C;", "between `y: C` and `x: C`"},
      {"s: A {act} B | A {act} B C;", "conflict on B"},
      {"s: D;", "unknown symbol D"},
      {"s: A {other};", "unknown action {other}"},
      {"s: A; s: B;", "s is defined twice"},
      {"s: A", "expected"},
      // The tokens that can follow `value` anywhere would give a conflict here.
      {"s: target A value | value; target: B value | C; value: target;", ""},
  };
  // All cases share this folder, so a `tables` file written for a sound grammar could still be
  // there when a later one is refused. That is why the sound case stands last.
  const support::TempFolder folder;
  for (const auto& [grammar, complaint] : cases) {
    const support::ProgramResult result =
        support::RunProgram({KX_BIN_DIR "/grammar_tables", folder.Write("grammar", grammar),
                             folder.Write("tokens", "T(A)\nT(B)\nT(C)\n"),
                             folder.Write("actions", "A(act)\n"), folder.Path("tables")});
    // An empty complaint marks a grammar that must pass. HasSubstr then matches any output, so the
    // status and the written file decide.
    const bool isSound = *complaint == '\0';
    EXPECT_EQ(result.status, isSound ? 0 : 1) << grammar;
    EXPECT_THAT(result.output, HasSubstr(complaint)) << grammar;
    EXPECT_EQ(folder.Has("tables"), isSound);
  }
}

}  // namespace
}  // namespace kxscript::testing
