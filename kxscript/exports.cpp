// The library's C interface.
#include <cstdarg>
#include <utility>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/guarded.h"
#include "kernel/scope.h"
#include "kxrun/system_types.h"
#include "kxscript/compile.h"
#include "kxscript/compiler.h"
#include "kxscript/context.h"
#include "kxscript/declare/system_types.h"
#include "kxscript/parse/lexer.h"
#include "kxscript/scanner.h"
#include "kxscript/scanner/block_scanner.h"
#include "kxscript/sql/cursors.h"

namespace kxscript {
namespace {

// Set by CM_INIT_SCRIPT_COMPILER and by each compile through RunCompile, and cleared when that
// context is terminated. CM_SRC_BLOCK_COMPILE takes no context and works on this one.
CompilerContext* current_context = nullptr;

bool PrepareSystemTypes(CompilerContext& context) {
  if (!kxcore::HasDebugOption(context.debug, DebugOption::RebuildSystemTypes)) {
    return kxrun::LoadSystemTypes(*context.run_object);
  }
  // EndCompileCall runs whether or not the rebuild worked, so the result is kept first.
  const bool rebuilt = cm_compile_typdef(context);
  EndCompileCall(context);
  return rebuilt;
}

bool Prepare(CompilerContext& context) {
  if (!context.parser.tables) return false;
  if (kxcore::HasDebugOption(context.debug, DebugOption::DumpGrammar) &&
      !kernel::ReplaceFile("dump_out", gr_dump_tables(*context.parser.tables))) {
    return false;
  }
  return PrepareSystemTypes(context);
}

/// What all exports that compile have in common.
template <typename Compile>
int16_t RunCompile(CompilerContext* context, const char* name, Compile compile) {
  if (!context) return 0;
  // Stays set after the call, even when the compile fails, so a later CM_SRC_BLOCK_COMPILE goes to
  // the context used last.
  current_context = context;
  return kernel::Guarded(false, [&] {
    const kxcore::TraceScope scope(context->debug, name);
    return compile();
  });
}

/// Reads as many arguments as `format` has conversions.
std::vector<kernel::FormatArgument> ReadArguments(std::string_view format, va_list list) {
  std::vector<kernel::FormatArgument> arguments;
  // Each percent sign takes one argument: "%s: %u" reads a const char* and then a uint32_t. A
  // conversion other than %s, %lu included, is read as 32 bits, so callers must pass exactly that.
  for (size_t at = format.find('%'); at != format.npos; at = format.find('%', at + 1)) {
    if (format.substr(at).starts_with("%s")) {
      arguments.emplace_back(va_arg(list, const char*));
    } else {
      arguments.emplace_back(va_arg(list, uint32_t));
    }
  }
  return arguments;
}

}  // namespace
}  // namespace kxscript

using namespace kxscript;

KX_BEGIN_EXPORTS
int16_t WEP(int16_t) { return 1; }
KX_END_EXPORTS

CompilerContext* CM_INIT_SCRIPT_COMPILER(KxRunObject* environment, StorageManager storage,
                                         uintptr_t callback_arg,
                                         const GetConnection* get_connection,
                                         const ReleaseConnection* release_connection,
                                         uint16_t options) {
  if (!environment || !storage) return nullptr;
  return kernel::Guarded(nullptr, [&]() -> CompilerContext* {
    const kxcore::TraceScope scope(environment->debug(), "CM_INIT_SCRIPT_COMPILER");
    // The PoolPtr owns the context until release, so a failed Prepare destroys it on return. After
    // success it belongs to the caller, who ends it with CM_TERMINATE.
    kxcore::PoolPtr<CompilerContext> context(
        kxcore::Pool{storage}.New<CompilerContext>(*environment, storage));
    context->callback_arg = callback_arg;
    context->get_connection = get_connection ? *get_connection : nullptr;
    context->release_connection = release_connection ? *release_connection : nullptr;
    context->dash_identifiers = (options & CM_DASH_IDENTIFIERS) != 0;
    if (!Prepare(*context)) return nullptr;
    return current_context = context.release();
  });
}

void CM_SET_COMPILER_CONTEXT(CompilerContext* context, KxRunObject* run_object) {
  if (!context || !run_object) return;
  context->run_object = run_object;
  // Dropped so that no class entry set under the former run object stays in use. current_context
  // is left as it is.
  context->class_entry = nullptr;
}

int16_t CM_RUN_SCRIPT_COMPILER(CompilerContext* context, uint16_t class_type, int16_t entry,
                               ReadCharacter read) {
  // __func__ is passed from out here because inside the lambda it would name the lambda's
  // operator() and not the export.
  return RunCompile(context, __func__,
                    [&] { return CompileScript(*context, Type{class_type}, entry, read); });
}

int16_t CM_COMPILE_SCRIPT(CompilerContext* context, uint16_t class_type, int16_t entry,
                          ReadCharacter read) {
  return RunCompile(context, __func__, [&] {
    // With code_gen off the emitter functions change nothing and succeed, so the script is checked
    // without writing p-code. Both flags get their former values back at the end of the scope, and
    // a later CM_RUN_SCRIPT_COMPILER works as before.
    const kernel::ScopedValue noCode(context->code_gen, false);
    const kernel::ScopedValue lenient(context->full_check, false);
    return CompileScript(*context, Type{class_type}, entry, read);
  });
}

int16_t CM_GROUP_COMPILE(CompilerContext* context, int16_t entry) {
  return RunCompile(context, __func__, [&] { return CompileGroup(*context, entry); });
}

int16_t CM_SRC_BLOCK_COMPILE(int16_t entry, char** texts, const uint16_t* kinds, uint16_t count,
                             int16_t mode) {
  if (count != 0 && (!texts || !kinds)) return 0;
  return RunCompile(current_context, __func__, [&] {
    std::vector<SourceBlock> blocks;
    // The block refers to the caller's characters, so no text may be freed before CompileBlocks
    // returns.
    for (size_t i = 0; i < count; ++i) blocks.push_back({kinds[i], kernel::View(texts[i])});
    const bool compiled = CompileBlocks(*current_context, entry, blocks, mode);
    for (size_t i = 0; i < count; ++i) {
      // A text whose block is marked stored is freed here and its slot in the caller's array set
      // to null, so the caller must not use another pointer to it. The other texts stay with the
      // caller. This happens after CompileBlocks returns false too.
      if (blocks[i].stored) kxcore::Free(std::exchange(texts[i], nullptr));
    }
    return compiled;
  });
}

KxList* CM_GET_ERROR_LIST(CompilerContext* context) {
  return context ? context->error_list : nullptr;
}

void CM_FREE_ERROR_LIST(CompilerContext* context) {
  if (context) kernel::Guarded([&] { FreeErrorList(*context); });
}

uint32_t CM_GET_ERROR_LINE(const CompilerError* error) { return error ? FullLineOf(*error) : 0; }

const char* CM_DESCRIBE_STATEMENT(CompilerContext* context, uint16_t, int16_t entry,
                                  const char* name, uint16_t* output_count, uint16_t) {
  const CursorDescription description = kernel::Guarded(CursorDescription{}, [&] {
    return context ? cmdb_describe_cursor(*context, entry, kernel::View(name))
                   : CursorDescription{};
  });
  // Written on failure as well, with the count of an empty description.
  if (output_count) *output_count = description.output_count;
  return description.text;
}

CompilerContext* CM_GET_CURR_THIS() { return current_context; }

int16_t CM_IS_WORD_RESERVED(const void*, const char* word) {
  return cm_lookup_reserved_word(kernel::View(word)).has_value();
}

void CM_TERMINATE(CompilerContext* context) {
  // Cleared before the deletion, so that CM_SRC_BLOCK_COMPILE finds null and returns 0 instead of
  // using a destroyed context.
  if (context == current_context) current_context = nullptr;
  kxcore::Delete(context);
}

int16_t _CM_COMPILER_ERROR(CompilerContext* context, int message, ...) {
  if (!context) return 0;
  va_list list;
  va_start(list, message);
  const bool isWarning = kernel::Guarded(false, [&] {
    const auto id = static_cast<Message>(message);
    // The message text has to be loaded first, since its conversions tell how many arguments to
    // read and of which types.
    return ReportList(*context, id, ReadArguments(cm_load_message(id), list));
  });
  // C requires va_end in the function that called va_start, so it stands outside the lambda.
  va_end(list);
  return isWarning;
}

ScanContext* SCN_INIT(DebugRecord* debug, StorageManager storage) {
  if (!storage) return nullptr;
  return kernel::Guarded(nullptr, [&] { return NewScanContext(debug, storage); });
}

int16_t SCN_SOURCE(ScanContext* context, ReadCharacter read) {
  return context && kernel::Guarded(false, [&] { return scn_parse_source(*context, read); });
}
