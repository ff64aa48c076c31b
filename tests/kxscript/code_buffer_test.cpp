// Line entries and jumps as code is moved between and within buffers. No export changes a buffer
// by itself, so this program is linked with the library's objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "kxscript/emit/code_buffer.h"

namespace kxscript {
namespace {

using kxrun::LineEntry;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr uint16_t kCodeStep = 50;
constexpr uint16_t kLineStep = 5;

struct Written {
  std::optional<uint16_t> line;
  Opcode opcode;
  Operands operands = {};
};

PcodeBuffer BufferOf(std::initializer_list<Written> instructions) {
  PcodeBuffer buffer = kxrun::NewCodeBuffer(kCodeStep, kLineStep);
  for (const Written& instruction : instructions) {
    EXPECT_TRUE(add_pcode(buffer, instruction.line, instruction.opcode, instruction.operands));
  }
  return buffer;
}

TEST(CodeBuffer, AppendsLineEntriesOnlyWhenAsked) {
  struct Case {
    LineEntries lines;
    std::vector<LineEntry> expected;
  };
  // The source's first line is the destination's last, so its entry is left out.
  const Case cases[] = {
      {LineEntries::Merge, {{3, 0}, {4, 4}, {5, 14}}},
      {LineEntries::Drop, {{3, 0}, {4, 4}}},
  };
  for (const Case& test : cases) {
    PcodeBuffer destination = BufferOf({{3, Opcode::LoadLocal, {1}}, {4, Opcode::LoadLocal, {2}}});
    const PcodeBuffer source = BufferOf({{4, Opcode::PushLong, {7, 0}}, {5, Opcode::Halt, {1}}});
    ASSERT_TRUE(append_pcode(destination, source, test.lines));
    EXPECT_THAT(destination.code, ElementsAre(27, 1, 27, 2, 49, 7, 0, 17, 1));
    EXPECT_THAT(destination.lines, ElementsAreArray(test.expected));
  }
}

TEST(CodeBuffer, RemovingNoOpsMovesWhatFollowsThemBack) {
  PcodeBuffer buffer = BufferOf({{1, Opcode::Jump, {10}},
                                 {1, Opcode::NoOperation},
                                 {2, Opcode::LoadLocal, {7}},
                                 {2, Opcode::JumpIfFalse, {0}},
                                 {3, Opcode::Halt, {0}}});
  const uint16_t capacity = buffer.code_capacity;
  cm_remove_noops(buffer);
  // A target behind the no-op moves back by its size; one before it stays.
  EXPECT_THAT(buffer.code, ElementsAre(3, 8, 27, 7, 2, 0, 17, 0));
  EXPECT_THAT(buffer.lines, ElementsAre(LineEntry{1, 0}, LineEntry{2, 4}, LineEntry{3, 12}));
  EXPECT_EQ(buffer.code_capacity, capacity - 2);
}

}  // namespace
}  // namespace kxscript
