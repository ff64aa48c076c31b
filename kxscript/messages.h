// Reporting to the error list. Reports return true for warnings and false for errors, so that an
// action can return the result as its own. A fatal error also halts the parser.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "kernel/format.h"
#include "kxscript/resources.h"

namespace kxscript {

struct CompilerContext;

using MessageArguments = std::span<const kernel::FormatArgument>;

bool cm_record_message(CompilerContext& context, Message message, uint16_t line,
                       MessageArguments arguments);

/// Reports at the line of the last token read.
bool ReportList(CompilerContext& context, Message message, MessageArguments arguments);

template <typename... Arguments>
bool Report(CompilerContext& context, Message message, const Arguments&... arguments) {
  const std::initializer_list<kernel::FormatArgument> list = {kernel::FormatArgument(arguments)...};
  return ReportList(context, message, list);
}

void FreeErrorList(CompilerContext& context);

}  // namespace kxscript
