#include "kxscript/messages.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "kernel/saturate.h"
#include "kxcore/list.h"
#include "kxscript/context.h"
#include "kxscript/declare/types.h"

namespace kxscript {
namespace {

constexpr size_t kMaxMessageLength = 500;

struct SeverityInfo {
  char letter;
  Severity severity;
  Text word;
  bool isWarning;
};

/// The first also stands for letters that are not listed.
constexpr SeverityInfo kSeverities[] = {
    {'E', CM_ERROR, Text::Error, false},
    {'F', CM_FATAL, Text::Fatal, false},
    {'W', CM_WARNING, Text::Warning, true},
    {'D', CM_DATABASE_WARNING, Text::DatabaseWarning, true},
};

/// Removes the severity letter and its blank from the text of a message.
const SeverityInfo& TakeSeverity(std::string_view& text) {
  const auto found = std::ranges::find_if(
      kSeverities, [&](const SeverityInfo& info) { return text.starts_with(info.letter); });
  text.remove_prefix(std::min<size_t>(2, text.size()));
  return found == std::end(kSeverities) ? kSeverities[0] : *found;
}

/// An item's `line` stops here: it says 65535 for this line and for every line past it.
constexpr uint16_t kLastLine = std::numeric_limits<uint16_t>::max();

/// What is known of the text of an item from line 65535 on.
struct LongLine {
  uint32_t line;
  /// False once the item's list has been freed. A copy of the item may still name the place that
  /// its text had, so no later item's text is put there: the copy would tell that item's line.
  bool listed;
};

/// The texts of the items from line 65535 on, of every compiler, by their places. A caller's copy
/// of an item names the item's text too, so a copy finds the item's full line here without anything
/// being read past it.
std::unordered_map<const char*, LongLine>& LongLines() {
  // Never destroyed, so that a compiler that a static object ends still finds it.
  static auto* lines = new std::unordered_map<const char*, LongLine>();
  return *lines;
}

/// A copy of the text of an item at `line`, from 65535 on, in a place that no freed item's text
/// had. A block that the pool hands out in such a place is kept until the pool is dropped, so that
/// it is passed over once, not again by every later compile.
char* CopyLongLineText(CompilerContext& context, std::string_view text, uint32_t line) {
  auto& lines = LongLines();
  char* copy = context.perm_pool.cm_strdup(text);
  while (lines.contains(copy)) copy = context.perm_pool.cm_strdup(text);
  lines.emplace(copy, LongLine{line, true});
  return copy;
}

/// The first message has the code 1.
int CodeOf(Message message) {
  return static_cast<int>(message) - static_cast<int>(Message::IllegalDataType) + 1;
}

/// Says where in an object's source a line of the current block lies.
std::string PlaceInObject(const CompilerContext& context, uint16_t line) {
  const DeclarationState& declarations = context.declarations;
  const auto at = [line](Text place, std::string_view name = {}) {
    return kernel::Format(LoadText(place), line, name);
  };
  const std::string_view typeName = cm_current_type_name(context);
  const std::string ofObject = kernel::Format(LoadText(Text::OfObject), typeName);

  switch (context.block_kind) {
    case SCN_BLOCK_FORWARD: return at(Text::InForwardDeclarations);
    case SCN_BLOCK_VARIABLES:
      return at(declarations.var_block_kind == VariableBlock::Global ? Text::InGlobalVariables
                                                                     : Text::InSharedVariables);
    case SCN_BLOCK_DECLARATION: return at(Text::InObjectVariables);
    case SCN_BLOCK_TYPE: return at(Text::InTypeDeclaration, typeName);
    case SCN_BLOCK_EVENT: return at(Text::InEvent, declarations.routine_name) + ofObject;
    case SCN_BLOCK_FUNCTION:
    case SCN_BLOCK_SUBROUTINE:
      return at(Text::InFunction, declarations.routine_name) +
             (declarations.routine_scope == DeclarationScope::Global ? "" : ofObject);
    case SCN_BLOCK_EXTERNAL_FUNCTIONS: return at(Text::InExternalFunctions);
    case SCN_BLOCK_INSTANCE_VARIABLES: return at(Text::InInstanceVariables);
    case SCN_BLOCK_FORWARD_PROTOTYPES: return at(Text::InForwardPrototypes);
    default: return {};
  }
}

std::string cm_format_long(std::string_view word, Message message, uint16_t line,
                           std::string_view text) {
  return kernel::Format(LoadText(Text::LongForm), line, word, CodeOf(message), text);
}

std::string cm_format_short(const CompilerContext& context, std::string_view word, Message message,
                            uint16_t line, std::string_view text) {
  return kernel::Format(LoadText(Text::ShortForm), word, CodeOf(message), text) +
         PlaceInObject(context, line);
}

void AppendError(CompilerContext& context, Severity severity, uint32_t line,
                 std::string_view text) {
  Subpool& pool = context.perm_pool;
  if (!context.error_list) context.error_list = KxList::Create(pool.pool());
  const auto shortLine = kernel::Saturate<uint16_t>(line);
  const CompilerError error{
      .severity = static_cast<uint16_t>(severity),
      .text = shortLine == kLastLine ? CopyLongLineText(context, text, line) : pool.cm_strdup(text),
      .line = shortLine};
  context.error_list->Append(pool.New(error));
}

}  // namespace

bool cm_record_message(CompilerContext& context, Message message, uint32_t fullLine,
                       MessageArguments arguments) {
  const auto line = kernel::Saturate<uint16_t>(fullLine);
  std::string_view format = cm_load_message(message);
  const SeverityInfo& severity = TakeSeverity(format);
  if (severity.isWarning && context.block_compile) return true;
  if (severity.severity == CM_FATAL) gr_halt_parser(context.parser);
  context.message_recorded = true;

  const std::string_view word = LoadText(severity.word);
  const std::string body = kernel::FormatList(format, arguments);
  std::string text = context.block_compile ? cm_format_short(context, word, message, line, body)
                                           : cm_format_long(word, message, line, body);
  text.resize(std::min(text.size(), kMaxMessageLength));
  kxcore::Trace(context.debug, TraceLevel::Always, "%s\n", text);
  AppendError(context, severity.severity, fullLine, text);
  return severity.isWarning;
}

bool ReportList(CompilerContext& context, Message message, MessageArguments arguments) {
  return cm_record_message(context, message, FullLine(context.parser), arguments);
}

void ForgetErrorList(const CompilerContext& context) {
  if (!context.error_list) return;
  for (const CompilerError* error : kxcore::Items<CompilerError>(context.error_list)) {
    if (error->line != kLastLine) continue;
    if (const auto found = LongLines().find(error->text); found != LongLines().end()) {
      found->second.listed = false;
    }
  }
}

void FreeErrorList(CompilerContext& context) {
  if (!context.error_list) return;
  ForgetErrorList(context);
  for (const CompilerError* error : kxcore::Items<CompilerError>(context.error_list)) {
    context.perm_pool.cm_free(error->reserved);
    context.perm_pool.cm_free(error->text);
    context.perm_pool.cm_free(error);
  }
  KxList::Destroy(std::exchange(context.error_list, nullptr));
}

uint32_t FullLineOf(const CompilerError& error) {
  if (error.line < kLastLine) return error.line;
  const auto found = LongLines().find(error.text);
  return found == LongLines().end() || !found->second.listed ? error.line : found->second.line;
}

}  // namespace kxscript
