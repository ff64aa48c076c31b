#include "kxscript/emit/emitter.h"

#include <string>

#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/emit/peephole.h"
#include "kxscript/expression/expression_stack.h"

namespace kxscript {
namespace {

bool TracesPcode(const CompilerContext& context) {
  return IsTraceOption(context.debug, DebugOption::TracePcode);
}

void cm_trace_pcode(const CompilerContext& context, std::string_view prefix,
                    const Instruction& instruction, std::optional<uint16_t> line) {
  std::string text(kxrun::OpcodeName(instruction.opcode));
  for (size_t i = 0; i < kxrun::OperandCount(instruction.opcode); ++i) {
    text += kernel::Format(", %d", static_cast<int16_t>(instruction.operands[i]));
  }
  kxcore::Trace(context.debug, TraceLevel::Pcode, "%s pcode #%d (%s) %s\n", prefix,
                instruction.offset, text, line ? kernel::Format("at line %d", *line) : "no line");
}

void TraceChange(const CompilerContext& context, std::string_view prefix,
                 const Instruction& instruction) {
  if (!TracesPcode(context)) return;
  cm_trace_pcode(context, prefix, instruction, gr_get_statement_line(context.parser));
}

std::optional<CodeOffset> Append(CompilerContext& context, PcodeBuffer& buffer,
                                 std::optional<uint16_t> line, Opcode opcode, Operands operands) {
  const std::optional<CodeOffset> offset = add_pcode(buffer, line, opcode, operands);
  if (!offset) Report(context, Message::MaximumSizeExceeded);
  return offset;
}

[[gnu::noinline]] std::optional<CodeOffset> AppendTraced(CompilerContext& context,
                                                         PcodeBuffer& buffer,
                                                         std::optional<uint16_t> line,
                                                         Opcode opcode, Operands operands) {
  if (TracesPcode(context)) {
    cm_trace_pcode(context, "Add      ", {EndOf(buffer), opcode, operands}, line);
  }
  const kxcore::TraceScope scope(context.debug, TraceLevel::Pcode, "add_pcode");
  return Append(context, buffer, line, opcode, operands);
}

// Inlined into each entry point, so that an instruction's operands are handed on only once.
[[gnu::always_inline]] inline std::optional<CodeOffset> Emit(CompilerContext& context,
                                                             PcodeBuffer* buffer,
                                                             std::optional<uint16_t> line,
                                                             Opcode opcode, Operands operands) {
  if (!context.code_gen) return 0;
  if (!buffer) return std::nullopt;
  // Nearly every action emits: the usual, untraced case sets up no trace scope.
  if (kxcore::IsTracing(context.debug)) [[unlikely]] {
    return AppendTraced(context, *buffer, line, opcode, operands);
  }
  return Append(context, *buffer, line, opcode, operands);
}

}  // namespace

std::optional<CodeOffset> cm_emit_pcode(CompilerContext& context, PcodeBuffer* buffer,
                                        Opcode opcode, Operands operands) {
  return Emit(context, buffer, gr_get_statement_line(context.parser), opcode, operands);
}

std::optional<CodeOffset> cm_emit_pcode_noline(CompilerContext& context, PcodeBuffer* buffer,
                                               Opcode opcode, Operands operands) {
  return Emit(context, buffer, std::nullopt, opcode, operands);
}

bool cm_gen_pcode(CompilerContext& context, Opcode opcode, Operands operands) {
  return Emit(context, context.pcode, gr_get_statement_line(context.parser), opcode, operands)
      .has_value();
}

CodeOffset CurrentOffset(const CompilerContext& context) {
  return context.pcode ? EndOf(*context.pcode) : 0;
}

bool AppendCode(CompilerContext& context, PcodeBuffer* destination, const PcodeBuffer* source,
                LineEntries lines) {
  if (!context.code_gen || !source || source->code.empty()) return true;
  if (!destination) return false;
  if (TracesPcode(context)) {
    ForEachInstruction(*source, [&](Instruction instruction) {
      instruction.offset += EndOf(*destination);
      TraceChange(context, "Appending", instruction);
    });
  }
  const kxcore::TraceScope scope(context.debug, TraceLevel::Pcode, "append_pcode");
  return append_pcode(*destination, *source, lines) ||
         Report(context, Message::MaximumSizeExceeded);
}

bool cm_append_code(CompilerContext& context, PcodeBuffer* destination, const PcodeBuffer* source,
                    const ExprNode& node, LineEntries lines) {
  ExprNode moved = node;
  moved.load_offset = context.code_gen && destination ? EndOf(*destination) : 0;
  if (!AppendCode(context, destination, source, lines)) return false;
  cm_expr_push(context, moved);
  return true;
}

bool cm_replace_code(CompilerContext& context, PcodeBuffer* buffer, CodeOffset offset,
                     Opcode opcode, Operands operands) {
  if (!context.code_gen) return true;
  TraceChange(context, "Replacing", {offset, opcode, operands});
  const kxcore::TraceScope scope(context.debug, TraceLevel::Pcode, "replace_pcode");
  return replace_pcode(*buffer, offset, opcode, operands) ||
         Report(context, Message::MaximumSizeExceeded);
}

void cm_overwrite_code(CompilerContext& context, PcodeBuffer* buffer, CodeOffset offset,
                       Opcode opcode, Operands operands) {
  if (!context.code_gen) return;
  TraceChange(context, "Overwriting", {offset, opcode, operands});
  const kxcore::TraceScope scope(context.debug, TraceLevel::Pcode, "overwrite_pcode");
  overwrite_pcode(*buffer, offset, opcode, operands);
}

std::optional<uint32_t> cm_store_code_constant(CompilerContext& context, PcodeBuffer* buffer) {
  if (!context.code_gen) return 0;
  if (!buffer || !cm_xform_pcodes(context, *buffer, CodeUnit::Fragment)) return std::nullopt;
  const std::optional<kxrun::ConstantRef> constant =
      context.class_entry->constants.AddFragment(*buffer);
  if (!constant) ReportOverflow(context);
  buffer->code.clear();
  buffer->lines.clear();
  return constant;
}

}  // namespace kxscript
