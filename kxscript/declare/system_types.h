#pragma once

namespace kxscript {

struct CompilerContext;

/// Compiles "typdef.scr" of the current directory into the system types, stores them in the type
/// library there and writes "obtypeid.h", which gives each type and member its number.
bool cm_compile_typdef(CompilerContext& context);

}  // namespace kxscript
