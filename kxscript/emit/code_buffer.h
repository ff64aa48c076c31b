// Changing the instructions and the line table of a code buffer.
//
// A buffer's capacities grow by its fixed steps, because the limits on a routine's size are limits
// on them. The storage behind them grows geometrically.
#pragma once

#include <cstdint>
#include <optional>

#include "kxrun/instruction.h"

namespace kxscript {

using kxrun::CodeOffset;
using kxrun::Instruction;
using kxrun::Opcode;
using kxrun::Operands;
using kxrun::PcodeBuffer;
using kxrun::WideOperand;

/// Appends an instruction and returns its offset, or nothing when the buffer is full. The first
/// instruction of each later line gets a line entry.
std::optional<CodeOffset> add_pcode(PcodeBuffer& buffer, std::optional<uint16_t> line,
                                    Opcode opcode, Operands operands);

/// Whether appended code brings its line entries along.
enum class LineEntries : bool { Drop, Merge };

/// Appends code, and with `Merge` its line entries, leaving out one for the line that the entry
/// before it already has. False when it does not fit. Jumps are not adjusted.
bool append_pcode(PcodeBuffer& destination, const PcodeBuffer& source, LineEntries lines);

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
