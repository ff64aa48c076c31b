// What the actions of a statement leave for each other. It starts afresh with every parse.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

#include "kxrun/value.h"
#include "kxscript/emit/code_buffer.h"
#include "kxscript/expression/expression_state.h"

namespace kxscript {

/// An open if, do, for or choose statement. Jumps are known by their offsets.
struct ControlBlock {
  explicit ControlBlock(std::pmr::memory_resource* memory)
      : exit_jumps(memory), continue_jumps(memory) {}

  std::optional<CodeOffset> pending_jump;  ///< To the next branch; in a for loop, to its test.
  std::optional<CodeOffset> loop_start;    ///< Only loops have it.
  std::pmr::vector<CodeOffset> exit_jumps;
  std::pmr::vector<CodeOffset> continue_jumps;
  kxrun::MemberIndex case_variable = 0;  ///< The local that holds the value of a choose statement.
};

/// A label, or the jump of a goto.
struct LabelEntry {
  std::string_view name;
  uint32_t line = 0;
  CodeOffset offset = 0;
};

struct StepLiteral {
  RunValue value;  ///< A double or a decimal lies in the temporary pool.
  bool negative = false;
};

/// The header of a for loop, whose code is emitted in another order than it is written.
struct ForLoopState {
  SavedValue counter;
  SavedValue terminator;
  std::optional<StepLiteral> step;
};

struct StatementState {
  explicit StatementState(std::pmr::memory_resource* memory)
      : blocks(memory), labels(memory), gotos(memory) {}

  // Assignments
  ExprNode target;
  bool target_is_indirect = false;

  // Control statements
  std::pmr::vector<ControlBlock> blocks;  ///< The innermost is last.
  /// False in the header of a control statement until it has its block, so that recovery from an
  /// error there leaves the enclosing statement's block alone.
  bool owns_block = true;
  bool loops_while_true = true;  ///< The condition follows `while`, not `until`.
  bool returns_value = false;
  StepLiteral step_literal = {};  ///< The one read last.
  ForLoopState for_loop;
  std::pmr::vector<LabelEntry> labels;
  std::pmr::vector<LabelEntry> gotos;
};

}  // namespace kxscript
