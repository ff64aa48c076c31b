#pragma once

#include <cstdint>
#include <memory_resource>
#include <vector>

namespace kxrun {

/// Says at which byte offset the code of a source line begins.
struct LineEntry {
  uint16_t line = 0;
  uint16_t offset = 0;

  bool operator==(const LineEntry&) const = default;
};
static_assert(sizeof(LineEntry) == 4);

/// The p-code of a routine or of a piece of one, which the compiler fills.
///
/// The two capacities are nominal: they grow by the steps and decide when a script is too large.
/// The vectors grow as they please.
struct PcodeBuffer {
  uint16_t code_capacity = 0;  ///< In bytes.
  uint16_t line_capacity = 0;
  uint16_t max_depth = 0;  ///< The deepest expression stack seen while the code was built.
  std::pmr::vector<uint16_t> code;
  std::pmr::vector<LineEntry> lines;  ///< In increasing line order.
  uint16_t code_step = 0;
  uint16_t line_step = 0;  ///< 0: the buffer keeps no line table.

  /// In bytes, which is also the offset of the next instruction.
  uint16_t code_length() const { return static_cast<uint16_t>(code.size() * sizeof(uint16_t)); }
};

/// An empty buffer with room for one step of code and of lines.
inline PcodeBuffer NewCodeBuffer(
    uint16_t codeStep, uint16_t lineStep,
    std::pmr::memory_resource* memory = std::pmr::get_default_resource()) {
  return {.code_capacity = codeStep,
          .line_capacity = lineStep,
          .code = std::pmr::vector<uint16_t>(memory),
          .lines = std::pmr::vector<LineEntry>(memory),
          .code_step = codeStep,
          .line_step = lineStep};
}

}  // namespace kxrun
