// The ways of compiling that the exports offer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kxrun/types.h"
#include "kxscript/source.h"

namespace kxscript {

struct CompilerContext;

/// Parses one text into `class_entry`, from a fresh state. False when a message was recorded.
bool cm_compile_common(CompilerContext& context, ReadCharacter read);

/// The same for a text in memory, which ends at its first zero.
bool CompileText(CompilerContext& context, std::string_view text);

/// Gives back what a compile call has borrowed and drops its work storage.
void EndCompileCall(CompilerContext& context);

/// One compile call for a script of a class.
bool CompileScript(CompilerContext& context, kxrun::Type classType, kxrun::EntryIndex entry,
                   ReadCharacter read);

struct SourceBlock {
  uint16_t kind = 0;
  std::string_view text;
  bool stored = false;  ///< The run-time object has taken the text.
};

/// One compile call for the blocks of an object's source.
bool CompileBlocks(CompilerContext& context, kxrun::EntryIndex entry, std::span<SourceBlock> blocks,
                   int16_t mode);

/// One compile call for the source that a class entry holds.
bool CompileGroup(CompilerContext& context, kxrun::EntryIndex entry);

}  // namespace kxscript
