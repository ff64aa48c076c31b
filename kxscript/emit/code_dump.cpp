#include "kxscript/emit/code_dump.h"

#include <string>

namespace kxscript {

void dump_pcode_stream(const DebugRecord* debug, TraceLevel level, const PcodeBuffer& buffer) {
  if (!kxcore::IsTracing(debug)) return;
  ForEachInstruction(buffer, [&](const Instruction& instruction) {
    const auto [offset, opcode, operands] = instruction;
    if (!kxrun::IsValidOpcode(opcode)) {
      return kxcore::Trace(debug, level, "(dump_pcode_stream) bad opcode: %u at offset: %u.\n",
                           opcode, offset);
    }
    std::string shown;
    for (size_t i = 0; i < kxrun::OperandCount(opcode); ++i) {
      shown += kernel::Format(", operand%u: %u", i + 1, operands[i]);
    }
    kxcore::Trace(debug, level, "Pcode @%u (%s), opcode: %u%s\n", offset, kxrun::OpcodeName(opcode),
                  opcode, shown);
  });
}

void dbg_line_no(const DebugRecord* debug, TraceLevel level, const PcodeBuffer& buffer) {
  if (!kxcore::IsTracing(debug)) return;
  for (const auto [line, offset] : buffer.lines) {
    const Opcode opcode = InstructionAt(buffer, offset).opcode;
    if (kxrun::IsValidOpcode(opcode)) {
      kxcore::Trace(debug, level, "Line #: %u, Pcode @%u (%s), opcode: %u\n", line, offset,
                    kxrun::OpcodeName(opcode), opcode);
    } else {
      kxcore::Trace(debug, level, "(dbg_line_no) bad opcode: %u at line_no: %u, pcode offset: %u\n",
                    opcode, line, offset);
    }
  }
}

}  // namespace kxscript
