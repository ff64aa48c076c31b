// Reading and changing the instructions and the line table of a code buffer.
//
// A buffer's capacities grow by its fixed steps, because the limits on a routine's size are limits
// on them. The storage behind them grows geometrically.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "kxrun/opcodes.h"
#include "kxrun/pcode_buffer.h"

namespace kxscript {

using kxrun::Opcode;
using kxrun::PcodeBuffer;

/// Counts bytes from the start of a buffer's code.
using CodeOffset = uint16_t;

/// Only as many are stored as the opcode takes.
using Operands = std::array<uint16_t, kxrun::kMaxOperands>;

/// A 32-bit value or constant as the first two operands, low word first.
constexpr Operands WideOperand(uint32_t value, uint16_t third = 0) {
  return {static_cast<uint16_t>(value), static_cast<uint16_t>(value >> 16), third};
}

struct Instruction {
  CodeOffset offset;
  Opcode opcode;
  Operands operands;

  /// The offset of the following instruction.
  CodeOffset end() const {
    return static_cast<CodeOffset>(offset + kxrun::InstructionSize(opcode));
  }
  uint32_t wide_operand() const { return operands[0] | uint32_t{operands[1]} << 16; }
};

/// The offset that the next instruction will get.
inline CodeOffset EndOf(const PcodeBuffer& buffer) {
  return static_cast<CodeOffset>(buffer.code_length());
}

/// `offset` must be that of an instruction.
inline Instruction InstructionAt(const PcodeBuffer& buffer, CodeOffset offset) {
  const size_t word = offset / sizeof(uint16_t);
  Instruction instruction{offset, static_cast<Opcode>(buffer.code[word]), {}};
  for (size_t i = 0; i < kxrun::OperandCount(instruction.opcode); ++i) {
    instruction.operands[i] = buffer.code[word + 1 + i];
  }
  return instruction;
}

/// Calls `visit` with each instruction, which it may overwrite with one of the same size.
template <typename Visit>
void ForEachInstruction(const PcodeBuffer& buffer, Visit visit) {
  for (CodeOffset offset = 0; offset < buffer.code_length();) {
    const Instruction instruction = InstructionAt(buffer, offset);
    visit(instruction);
    offset = instruction.end();
  }
}

/// Appends an instruction and returns its offset, or nothing when the buffer is full. The first
/// instruction of each later line gets a line entry.
std::optional<CodeOffset> add_pcode(PcodeBuffer& buffer, std::optional<uint16_t> line,
                                    Opcode opcode, Operands operands);

/// Appends code with its line entries. False when it does not fit. Jumps are not adjusted.
bool append_pcode(PcodeBuffer& destination, const PcodeBuffer& source);

/// Replaces an instruction, moving the code and line entries behind it. False when a longer one
/// does not fit. Jumps are not adjusted.
bool replace_pcode(PcodeBuffer& buffer, CodeOffset offset, Opcode opcode, Operands operands);

/// Writes an instruction over existing code.
void overwrite_pcode(PcodeBuffer& buffer, CodeOffset offset, Opcode opcode, Operands operands);

/// Sets one operand, counted from 1, of an instruction; does nothing if there is no such operand.
void cm_fix_pcode_op(PcodeBuffer& buffer, CodeOffset offset, size_t operand, uint16_t value);

/// Removes every no-op, keeping jumps and line entries on their instructions, and takes the freed
/// bytes off the capacity.
void cm_remove_noops(PcodeBuffer& buffer);

}  // namespace kxscript
