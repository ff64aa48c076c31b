// The p-code instruction set. An instruction is a 16-bit opcode and up to three 16-bit operands.
#pragma once

#include <array>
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

/// Every opcode's name, each ended by a zero, in the order of the numbers.
inline constexpr char kOpcodeNames[] =
#define KXRUN_OPCODE(number, name, operands) #name "\0"
#include "kxrun/opcode_list.inc"
#undef KXRUN_OPCODE
    ;
static_assert(sizeof(kOpcodeNames) <= UINT16_MAX, "a name's offset is 16 bits");

/// The table holds no pointer, so that it is read-only data that no library has to relocate at
/// load: a name is an offset into kOpcodeNames.
struct OpcodeInfo {
  Opcode opcode;
  uint8_t operandCount;
  uint16_t nameOffset;
};

/// Indexed by the opcode's number.
inline constexpr auto kOpcodes = [] {
  constexpr OpcodeInfo kListed[] = {
#define KXRUN_OPCODE(number, name, operands) {Opcode::name, (operands), 0},
#include "kxrun/opcode_list.inc"
#undef KXRUN_OPCODE
  };
  std::array<OpcodeInfo, std::size(kListed)> table = {};
  uint16_t offset = 0;
  for (size_t number = 0; number < table.size(); ++number) {
    table[number] = {kListed[number].opcode, kListed[number].operandCount, offset};
    while (kOpcodeNames[offset] != '\0') ++offset;
    ++offset;
  }
  return table;
}();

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
  return IsValidOpcode(opcode) ? kOpcodeNames + kOpcodes[OpcodeNumber(opcode)].nameOffset : "";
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
