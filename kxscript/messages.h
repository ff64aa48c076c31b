// Reporting to the error list. Reports return true for warnings and false for errors, so that an
// action can return the result as its own. A fatal error also halts the parser.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "kernel/format.h"
#include "kxscript/compiler.h"
#include "kxscript/resources.h"

namespace kxscript {

struct CompilerContext;

using MessageArguments = std::span<const kernel::FormatArgument>;

/// `line` is the full line; the record and the text hold it as the parser's 16-bit lines are held.
bool cm_record_message(CompilerContext& context, Message message, uint32_t line,
                       MessageArguments arguments);

/// Reports at the line of the last token read.
bool ReportList(CompilerContext& context, Message message, MessageArguments arguments);

template <typename... Arguments>
bool Report(CompilerContext& context, Message message, const Arguments&... arguments) {
  const std::initializer_list<kernel::FormatArgument> list = {kernel::FormatArgument(arguments)...};
  return ReportList(context, message, list);
}

void FreeErrorList(CompilerContext& context);

/// Forgets the full lines of the items of the error list, whose texts are about to be freed, but
/// not the places of those texts, which the texts of later items do not take.
void ForgetErrorList(const CompilerContext& context);

/// The line of an item of the error list, or of a copy of one, without the limit of its `line`;
/// its `line` once the item's list has been freed. Reads nothing past the item.
uint32_t FullLineOf(const CompilerError& error);

}  // namespace kxscript
