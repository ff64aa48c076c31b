/*
 * Runs the source scanner over whole texts and compares the blocks it finds, written as one line
 * of text, with the expected kinds and line ranges. Each test gets a fresh context from the
 * fixture, but scans within a test share it, so later scans also show that nothing is left over
 * from earlier ones.
 */
#include "kxscript/scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>

#include "kernel/format.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/object_source.h"

namespace kxscript::testing {
namespace {

class Scanner : public ::testing::Test {
 protected:
  /// The blocks as "kind:first-last", and "failed" after them if the scan did.
  std::string Scan(std::string text) {
    const bool scanned = SCN_SOURCE(context_, ReaderOf(std::move(text)));
    std::string found;
    // The blocks are listed even after a failure, so a case can state which ones were found before
    // the scan stopped.
    for (const ScanBlock& block : std::span(context_->blocks, context_->block_count)) {
      found += kernel::Format("%d:%d-%d ", block.kind, block.first_line, block.last_line);
    }
    return found + (scanned ? "ok" : "failed");
  }

  // Must be declared before the context, which is created from its manager; members are
  // initialized in the order of declaration.
  kxcore::Storage storage_;
  ScanContext* context_ = SCN_INIT(nullptr, storage_.Manager());
};

TEST_F(Scanner, FindsEveryKindOfBlock) {
  EXPECT_EQ(
      Scan(kObjectSource),
      "0:1-4 1:6-8 3:10-12 2:13-13 2:14-14 7:16-18 8:20-23 9:25-27 4:30-35 5:37-40 6:42-44 ok");
}

TEST_F(Scanner, TellsBlockEndsFromWhatOnlyLooksLikeThem) {
  const std::pair<std::string, const char*> cases[] = {
      {"int a = 1\r\nexternal long b[]\r\n", "2:1-1 2:2-2 ok"},
      {"public global function f\nend function\nshared type t\nend type", "5:1-2 3:3-4 ok"},
      {"on a\n/* end on /* */\nend on */ // end on\nend! on 'end on~' end on'\nend on\n",
       "4:1-5 ok"},
      {"int a, &  \r\n b\nint c // at the end", "2:1-2 2:3-3 ok"},
      {"string a = 'x&\r\n\ny'\nint b\n", "2:1-3 2:4-4 ok"},
      {"on a\nx = 'open\nend on\nint b\n", "4:1-3 2:4-4 ok"},
      {"\xFF int a 12:00:00 1.5e3 2000-01-01 @p & b\n", "2:1-1 ok"},
      {"word\nint a\n", "2:1-2 ok"},
      {"", "failed"},
      {"int a\n;\nint b\n", "2:1-1 failed"},
      {"int a\nfunction f\nend subroutine\n", "2:1-1 failed"},
      {"function f\nend function x\n", "5:1-2 failed"},
      {"system type t\nend type\n", "failed"},
      {"int a\n" + std::string(100, 'b') + " c\n", "2:1-1 failed"},
      {"int a\n" + std::string(70000, '\n') + "int b\n", "2:1-1 failed"},
  };
  // The text is cut in the failure message because one case holds 70000 line ends.
  for (const auto& [text, blocks] : cases) EXPECT_EQ(Scan(text), blocks) << text.substr(0, 80);
}

TEST_F(Scanner, GrowsItsArrayAndKeepsItForTheNextScan) {
  std::string text;
  for (int i = 0; i < 21; ++i) text += "int a\n";
  EXPECT_THAT(Scan(text), ::testing::AllOf(::testing::StartsWith("2:1-1 2:2-2"),
                                           ::testing::EndsWith("2:21-21 ok")));
  EXPECT_EQ(Scan("int a"), "2:1-1 ok");
  // The 21 blocks of the first scan made the array grow to 40, and the single block of the second
  // neither shrinks it nor leaves old blocks in the count.
  EXPECT_EQ(context_->block_capacity, 40);
}

}  // namespace
}  // namespace kxscript::testing
