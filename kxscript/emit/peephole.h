// The last pass over a routine or a code fragment: merges pairs of adjacent instructions and adds
// the closing return.
#pragma once

#include "kxscript/emit/code_buffer.h"

namespace kxscript {

struct CompilerContext;

enum class CodeUnit {
  Fragment,  ///< an initial value or an operand of embedded SQL
  Routine,   ///< pairs never span two source lines, and a debug option has them counted
};

/// False, after a message, when the closing return does not fit.
bool cm_xform_pcodes(CompilerContext& context, PcodeBuffer& buffer, CodeUnit unit);

}  // namespace kxscript
