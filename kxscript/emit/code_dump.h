// Traces of a whole code buffer.
#pragma once

#include "kxscript/emit/code_buffer.h"
#include "kxscript/trace.h"

namespace kxscript {

/// One line for each instruction.
void dump_pcode_stream(const DebugRecord* debug, TraceLevel level, const PcodeBuffer& buffer);

/// One line for each entry of the line table.
void dbg_line_no(const DebugRecord* debug, TraceLevel level, const PcodeBuffer& buffer);

}  // namespace kxscript
