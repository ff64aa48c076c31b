// How the semantic actions write p-code.
//
// While `code_gen` is off these functions change nothing and succeed, with offset 0. When a buffer
// is full they report it and fail.
#pragma once

#include <cstdint>
#include <optional>

#include "kxrun/opcodes.h"
#include "kxscript/emit/code_buffer.h"

namespace kxscript {

struct CompilerContext;
struct ExprNode;

/// Positions on the run-time stack, the operand of conversions and copies.
inline constexpr uint16_t kTopOfStack = 1;
inline constexpr uint16_t kBelowTop = 2;

/// Appends an instruction for the current statement's line and returns its offset.
std::optional<CodeOffset> cm_emit_pcode(CompilerContext& context, PcodeBuffer* buffer,
                                        Opcode opcode, Operands operands = {});

/// The same without an entry in the line table.
std::optional<CodeOffset> cm_emit_pcode_noline(CompilerContext& context, PcodeBuffer* buffer,
                                               Opcode opcode, Operands operands = {});

/// Appends an instruction to the current buffer.
bool cm_gen_pcode(CompilerContext& context, Opcode opcode, Operands operands = {});

/// The offset that the next instruction of the current buffer will get.
CodeOffset CurrentOffset(const CompilerContext& context);

/// Appends the code of `source`, which stays as it is, and its line entries as `lines` says.
bool AppendCode(CompilerContext& context, PcodeBuffer* destination, const PcodeBuffer* source,
                LineEntries lines);

/// Appends code that computes the value `node` describes, and pushes the node, with its load offset
/// moved to where the code now starts.
bool cm_append_code(CompilerContext& context, PcodeBuffer* destination, const PcodeBuffer* source,
                    const ExprNode& node, LineEntries lines);

/// Replaces the instruction at `offset` with one of any size. Jumps are not adjusted.
bool cm_replace_code(CompilerContext& context, PcodeBuffer* buffer, CodeOffset offset,
                     Opcode opcode, Operands operands);

/// Replaces the instruction at `offset` with one of the same size.
void cm_overwrite_code(CompilerContext& context, PcodeBuffer* buffer, CodeOffset offset,
                       Opcode opcode, Operands operands);

/// Finishes the code in `buffer`, copies it into the constant pool of the class being compiled and
/// empties the buffer. Returns the constant.
std::optional<uint32_t> cm_store_code_constant(CompilerContext& context, PcodeBuffer* buffer);

}  // namespace kxscript
