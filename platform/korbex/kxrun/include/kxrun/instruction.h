// Reading the instructions of a code buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kxrun/opcodes.h"
#include "kxrun/pcode_buffer.h"

namespace kxrun {

/// Counts bytes from the start of a buffer's code.
using CodeOffset = uint16_t;

/// Only as many are stored as the opcode takes.
using Operands = std::array<uint16_t, kMaxOperands>;

/// A 32-bit value or constant as the first two operands, low word first.
constexpr Operands WideOperand(uint32_t value, uint16_t third = 0) {
  return {static_cast<uint16_t>(value), static_cast<uint16_t>(value >> 16), third};
}

struct Instruction {
  CodeOffset offset;
  Opcode opcode;
  Operands operands;

  /// The offset of the following instruction.
  CodeOffset end() const { return static_cast<CodeOffset>(offset + InstructionSize(opcode)); }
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
  for (size_t i = 0; i < OperandCount(instruction.opcode); ++i) {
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

}  // namespace kxrun
