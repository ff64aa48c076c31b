// The p-code instruction set. An instruction is a 16-bit opcode and up to three 16-bit operands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace kxrun {

enum class Opcode : uint16_t {
#define KXRUN_OPCODE(number, name, operands) name = (number),
#include "kxrun/opcode_list.inc"
#undef KXRUN_OPCODE
};

inline constexpr size_t kMaxOperands = 3;

struct OpcodeInfo {
  Opcode opcode;
  uint8_t operandCount;
  std::string_view name;
};

/// Indexed by the opcode's number.
inline constexpr OpcodeInfo kOpcodes[] = {
#define KXRUN_OPCODE(number, name, operands) {Opcode::name, (operands), #name},
#include "kxrun/opcode_list.inc"
#undef KXRUN_OPCODE
};

constexpr uint16_t OpcodeNumber(Opcode opcode) { return static_cast<uint16_t>(opcode); }

constexpr bool IsValidOpcode(Opcode opcode) { return OpcodeNumber(opcode) < std::size(kOpcodes); }

/// The operands that follow `opcode`; none for a number outside the instruction set.
constexpr size_t OperandCount(Opcode opcode) {
  return IsValidOpcode(opcode) ? kOpcodes[OpcodeNumber(opcode)].operandCount : 0;
}

/// The bytes that an instruction occupies with its operands.
constexpr size_t InstructionSize(Opcode opcode) {
  return (1 + OperandCount(opcode)) * sizeof(uint16_t);
}

/// The name for listings and traces, zero-terminated; empty outside the instruction set.
constexpr std::string_view OpcodeName(Opcode opcode) {
  return IsValidOpcode(opcode) ? kOpcodes[OpcodeNumber(opcode)].name : "";
}

/// Whether the first operand is a byte offset into the same code.
constexpr bool IsJump(Opcode opcode) {
  return opcode == Opcode::JumpIfTrue || opcode == Opcode::JumpIfFalse || opcode == Opcode::Jump;
}

static_assert(
    [] {
      for (size_t number = 0; number < std::size(kOpcodes); ++number) {
        if (OpcodeNumber(kOpcodes[number].opcode) != number) return false;
      }
      return true;
    }(),
    "the opcode list has no gaps and is in the order of its numbers");

}  // namespace kxrun
