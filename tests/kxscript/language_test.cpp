/*
 * Compiles each script section by section and compares the messages and the code listed for each
 * line with what the script itself expects. One Host serves all sections of a script, so they run
 * in order, and lent connections are counted only after the last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "kernel/clock.h"
#include "tests/kxscript/listing.h"
#include "tests/kxscript/script_cases.h"

namespace kxscript::testing {
namespace {

class Language : public ::testing::TestWithParam<std::string> {};

TEST_P(Language, CompilesAsItsCommentsSay) {
  const auto now = kernel::clockSeam.Override([] {
    return kernel::ToInstant({1995, 3, 1, 9, 30});
  });
  const ScriptCase script = ReadScript(GetParam());
  FakeDatabase database;
  Host host(script.Options(database));
  ASSERT_NE(host.compiler, nullptr);

  for (const ScriptSection& section : script.sections) {
    const bool compiled = script.Compile(host, section);
    EXPECT_THAT(host.messages, ::testing::UnorderedElementsAreArray(section.messages));
    EXPECT_EQ(compiled, host.messages.empty());

    std::map<uint16_t, std::string> code;
    for (const kxrun::Routine* routine : host.Routines()) {
      // merge keeps the text already present if two routines have code on the same line.
      code.merge(ListByLine(*host.target.record, *routine));
      if (script.Has("check")) {
        EXPECT_THAT(routine->code.code, ::testing::IsEmpty()) << routine->name;
      } else if (compiled) {
        EXPECT_EQ(FindFlaw(routine->code), "") << routine->name;
      }
    }
    for (const auto& [line, expected] : section.code) {
      // Indexing yields an empty string for a line without code, so a script can also expect that
      // a line generates nothing.
      EXPECT_EQ(code[line], expected) << GetParam() << ".scr:" << line;
    }
  }
  EXPECT_EQ(host.connectionsReturned, host.connectionsLent);
}

INSTANTIATE_TEST_SUITE_P(, Language, ::testing::ValuesIn(ScriptNames()), [](const auto& info) {
  std::string name = info.param;
  std::ranges::replace(name, '/', '_');
  return name;
});

}  // namespace
}  // namespace kxscript::testing
