// The compiler's messages as the program prints them: one a line, as FILE:LINE: text, the form
// that editors and build tools jump to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kxscript/compiler.h"

namespace compile_script {

/// A message of the compiler, placed in the file.
struct Message {
  uint16_t severity = CM_ERROR;  ///< A Severity.
  uint32_t line = 0;             ///< The line of the file; 0 where the message has none.
  std::string text;              ///< As the compiler words it, less a line number before it.
  std::string sameAs;            ///< The text without any line: what its repeats have in common.
};

/// A message of a compile of the whole file, whose lines are the file's.
Message FromWholeFile(const CompilerError& error);

/// A message of a compile of blocks, which stops at the first block that fails and reports only
/// its messages; `blockStart` is that block's first line in the file, or 0 for none. A message in
/// the long form, which begins with its line, comes from no block and has no line in the file.
Message FromBlocks(const CompilerError& error, uint32_t blockStart);

/// Prints messages in the order of their lines, those without one first. A message that repeats,
/// at whatever line, is printed once, and then a line says how many more came and where.
void PrintMessages(std::FILE* stream, std::string_view file, std::vector<Message> messages);

}  // namespace compile_script
