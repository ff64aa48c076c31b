/*
 * Compiles script text into the class record of an entry: a single script, a list of source
 * blocks, or all the source an entry has. CompileCall brackets the work on an entry, and within it
 * each text goes through cm_compile_common, which resets the state, parses by way of ScriptClient
 * and judges success by whether a message was recorded. Block texts reach the parser through the
 * file-wide block_text, so one text is read at a time. What a block has declared stays in the
 * context until the next reset, and its source must be stored before then.
 */
#include "kxscript/compile.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/clock.h"
#include "kernel/scope.h"
#include "kxrun/source_blocks.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/messages.h"
#include "kxscript/parse/actions.h"
#include "kxscript/parse/driver.h"
#include "kxscript/parse/lexer.h"
#include "kxscript/scanner/block_scanner.h"
#include "kxscript/sql/connection.h"
#include "kxscript/statement/control.h"

namespace kxscript {
namespace {

/// What cm_block_input has yet to deliver. A ReadCharacter has no argument to find it by.
std::string_view block_text;

// Returns 0 once the text is used up. It consumes block_text as it goes, so a second reading needs
// the view set anew.
uint8_t cm_block_input() {
  if (block_text.empty()) return 0;
  const char c = block_text.front();
  block_text.remove_prefix(1);
  return static_cast<uint8_t>(c);
}

// Feeds the parser tokens and carries out its actions, turning failures into messages on the
// context. It remembers the last two tokens, because whether a skipped return counts depends on
// the one before it.
class ScriptClient final : public ParserClient {
  static constexpr int kStatementEnds[] = {static_cast<int>(Token::CR),
                                           static_cast<int>(Token::SEMI)};
  /// The tokens after which a statement may begin.
  static constexpr int kStatementStarts[] = {
      static_cast<int>(Token::CR), static_cast<int>(Token::SEMI), static_cast<int>(Token::THEN),
      static_cast<int>(Token::ELSE), static_cast<int>(Token::COLON)};

 public:
  explicit ScriptClient(CompilerContext& context) : context_(context), lexer_(context) {}

  int NextToken() override {
    // After CR and RETURN have been read, last_ is RETURN and before_ is CR, which is the pair
    // that DiscardToken needs.
    before_ = std::exchange(last_, lexer_.cm_lex());
    return last_;
  }

  bool RunAction(int action) override {
    if (cm_dispatch_action(context_, action)) [[likely]]
      return true;
    return FailAction();
  }

  void ReportSyntaxError() override {
    Report(context_, Message::SyntaxError);
    AbandonStatement();
  }

  std::span<const int> StatementEnds() const override { return kStatementEnds; }

  void AbandonReadToken(int token) override {
    // Unlike DiscardToken, this counts a return whatever token came before it.
    if (token == static_cast<int>(Token::RETURN)) cm_return_abandoned(context_);
  }

  /// A return that recovery skips counts only where a statement may begin, and not as a word in
  /// the rest of a broken statement, such as one of embedded SQL or of its `--` comment.
  void DiscardToken(int token) override {
    if (token == static_cast<int>(Token::RETURN) && IsStatementStart(before_))
      cm_return_abandoned(context_);
  }

 private:
  /// Not every rule for errors has an action that does this, and none may be reached.
  void AbandonStatement() { cm_recover(context_); }

  /// Apart, so that an action that succeeds costs only a call and a test.
  [[gnu::noinline, gnu::cold]] bool FailAction() {
    // Recovery skips source, which must not pass for a successful compile.
    if (!context_.message_recorded) Report(context_, Message::UndeterminedError);
    AbandonStatement();
    return false;
  }

  // A return after THEN qualifies, one after any token not in the list does not.
  static bool IsStatementStart(int before) {
    return std::ranges::find(kStatementStarts, before) != std::end(kStatementStarts);
  }

  CompilerContext& context_;
  Lexer lexer_;
  // Both start as CR, so a return that is the very first token stands where a statement may begin.
  int last_ = static_cast<int>(Token::CR);
  int before_ = static_cast<int>(Token::CR);  ///< The token read before the last one.
};

// Other parse results add no message here; for them the verdict rests on what the client has
// recorded.
void cm_parse_source(CompilerContext& context, ReadCharacter read) {
  ScriptClient client(context);
  if (gr_parse_basic(context.parser, read, client) == ParseResult::UnexpectedEnd) {
    Report(context, Message::SyntaxError);
  }
}

// Runs before each text and again when the call ends, but not straight after a parse: StoreSource
// still needs the routine index that the parse left in the declarations.
void cm_reset_compile_state(CompilerContext& context) {
  context.pcode = nullptr;
  context.Reset(context.declarations);
  context.Reset(context.expressions);
  context.Reset(context.statements);
  context.Reset(context.sql_state);
}

/// Points the context at a class entry for the time of one compile call.
class CompileCall {
 public:
  // The mode changes before the entry is opened. A null entry is left for Run to report, and the
  // destructor restores the mode in either case.
  CompileCall(CompilerContext& context, kxrun::EntryIndex entry)
      : context_(context), oldMode_(context.run_object->SetMode(kxrun::ObjectMode::Compiling)) {
    context.class_entry = context.run_object->BeginCompile(entry);
  }
  CompileCall(const CompileCall&) = delete;
  CompileCall& operator=(const CompileCall&) = delete;

  ~CompileCall() {
    // After a normal Run the connection has been released already, so the release must bear being
    // called twice.
    cmdb_release_connection(context_);  // Also when memory has run out on the way.
    context_.run_object->EndCompile();
    context_.run_object->SetMode(oldMode_);
  }

  /// Runs the compile, unless there is no such entry.
  template <typename Compile>
  bool Run(Compile compile) {
    // The result is taken before EndCompileCall clears the state, and that clearing follows a
    // failed compile too.
    const bool compiled = context_.class_entry ? compile() : ReportOverflow(context_);
    EndCompileCall(context_);
    return compiled;
  }

 private:
  CompilerContext& context_;
  kxrun::ObjectMode oldMode_;
};

bool IsRoutineBlock(uint16_t kind) {
  return kind == SCN_BLOCK_EVENT || kind == SCN_BLOCK_FUNCTION || kind == SCN_BLOCK_SUBROUTINE;
}

/// The routine that the block just compiled has defined; null when there is none of that kind.
kxrun::Routine* CompiledRoutine(const CompilerContext& context, uint16_t kind) {
  // The index counts event scripts for an event and functions for the other kinds, so `kind` must
  // be that of the block just compiled. An index past the end or an empty slot gives null.
  const std::optional<kxrun::MemberIndex> index = context.declarations.routine_index;
  if (!index) return nullptr;
  kxrun::TypeDefinition& holder = CurrentHolder(context);
  if (kind == SCN_BLOCK_EVENT) {
    return *index < holder.eventScripts.size() ? holder.eventScripts[*index].get() : nullptr;
  }
  return *index < holder.functions.size() ? holder.functions[*index].body.get() : nullptr;
}

/// A type's text, with the declaration lines that follow it.
std::string TypeSource(std::span<const SourceBlock> blocks) {
  // `blocks` must not be empty. A type followed by two declarations and an event gives the first
  // three texts joined, with nothing put between them.
  std::string text(blocks.front().text);
  for (const SourceBlock& block : blocks.subspan(1)) {
    if (block.kind != SCN_BLOCK_DECLARATION) break;
    text += block.text;
  }
  return text;
}

/// Leaves the text of the first of `blocks` with what it has declared.
void StoreSource(const CompilerContext& context, std::span<const SourceBlock> blocks) {
  const auto [kind, text, stored] = blocks.front();
  if (IsRoutineBlock(kind)) {
    if (kxrun::Routine* routine = CompiledRoutine(context, kind)) routine->source = text;
    return;
  }
  kxrun::TypeDefinition* definition = CurrentDefinition(context);
  if (!definition) return;
  kxrun::TypeSources& sources = definition->sources;
  // A declaration block falls to the default, since the type block it follows has already taken in
  // its text.
  switch (kind) {
    case SCN_BLOCK_FORWARD:
    case SCN_BLOCK_VARIABLES: sources.declarations = text; break;
    case SCN_BLOCK_TYPE: sources.declarations = TypeSource(blocks); break;
    case SCN_BLOCK_EXTERNAL_FUNCTIONS: sources.externalFunctions = text; break;
    case SCN_BLOCK_INSTANCE_VARIABLES: sources.instanceVariables = text; break;
    case SCN_BLOCK_FORWARD_PROTOTYPES: sources.forwardPrototypes = text; break;
    default: break;
  }
}

/// Compiles the first of `blocks`, if the mode is one that compiles, and stores its text.
bool TakeBlock(CompilerContext& context, std::span<SourceBlock> blocks) {
  // The whole tail is passed in, not one block, because the source of a type reaches into the
  // blocks after it. A block that fails to compile keeps `stored` unset and its text is not saved,
  // while the blocks before it keep theirs.
  SourceBlock& block = blocks.front();
  context.block_kind = block.kind;
  const bool compiles =
      context.block_mode >= CM_BLOCKS_DECLARATIONS && context.block_mode <= CM_BLOCKS_ALL;
  if (compiles && !CompileText(context, block.text)) return false;
  StoreSource(context, blocks);
  block.stored = true;
  return true;
}

bool CompileAndStore(CompilerContext& context, std::span<SourceBlock> blocks) {
  const int16_t mode = context.block_mode;
  // Needs an entry that exists, which CompileCall::Run has checked.
  kxrun::ClassRecord& record = *context.class_entry;
  // Saved classes are matched to blocks by position, so they are used only when the counts agree.
  // The routines pass must therefore get the same list, in the same order, as the declarations
  // pass.
  const bool followsDeclarations =
      mode == CM_BLOCKS_ROUTINES && record.blockClasses.size() == blocks.size();
  std::vector<Type> classes;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const bool isRoutine = IsRoutineBlock(blocks[i].kind);
    // The declarations pass skips routines, the routines pass skips all else, and any other mode
    // takes every block. With a type and an event, the first pass takes the type and the second
    // the event.
    if (mode != (isRoutine ? CM_BLOCKS_DECLARATIONS : CM_BLOCKS_ROUTINES)) {
      if (!TakeBlock(context, blocks.subspan(i))) return false;
    } else if (followsDeclarations) {
      // Even when it is skipped, a declaration decides the class of the routines after it.
      context.class_type = record.blockClasses[i];
    }
    // Noted after the block is handled, as compiling it may have changed the class.
    classes.push_back(context.class_type);
  }
  // Reached when no block has failed; an early return leaves the saved classes, stage and time as
  // they were.
  if (mode == CM_BLOCKS_DECLARATIONS) record.blockClasses = std::move(classes);
  record.stage = mode == CM_BLOCKS_DECLARATIONS ? kxrun::CompileStage::Declarations
                                                : kxrun::CompileStage::Complete;
  record.compileTime = static_cast<uint32_t>(kernel::SecondsSinceEpoch());
  return true;
}

// An empty list means a scan that found no blocks, while nothing at all means that the scan failed
// or could not start.
std::optional<std::vector<kxrun::BlockLines>> ScanText(const CompilerContext& context,
                                                       std::string_view text) {
  const std::unique_ptr<ScanContext, ScanContextDeleter> scan(
      NewScanContext(context.debug, context.storage));
  const kernel::ScopedValue input(block_text, text);
  if (!scan || !scn_parse_source(*scan, cm_block_input)) return std::nullopt;
  std::vector<kxrun::BlockLines> lines;
  // The lines are copied out because the scan context is freed on return.
  for (const ScanBlock& block : std::span(scan->blocks, scan->block_count)) {
    lines.push_back({block.kind, block.first_line, block.last_line});
  }
  return lines;
}

}  // namespace

// The pools and the parser are built from the member `debug`, so the class must declare it ahead
// of them.
CompilerContext::CompilerContext(kxrun::RunObject& environment, StorageManager storage)
    : debug(environment.debug()),
      run_object(&environment),
      storage(storage),
      temp_pool(storage, debug, TraceLevel::CompilerPools, "Compiler temp subpool:\n"),
      perm_pool(storage, debug, TraceLevel::CompilerPools, "Compiler perm subpool:\n"),
      parser(GrammarId::Script, debug, storage) {}

// The body runs before any member is destroyed, so the pools are still there while the list is
// dropped.
CompilerContext::~CompilerContext() { ForgetErrorList(*this); }

bool cm_compile_common(CompilerContext& context, ReadCharacter read) {
  cm_reset_compile_state(context);
  kxcore::Trace(context.debug, TraceLevel::Actions, "Reset expression to zero\n");
  // Cleared for each text, so the result speaks for this text alone.
  context.message_recorded = false;
  const kxcore::OptionTrace parseTrace(context.debug, DebugOption::TraceParse);
  const kxcore::OptionTrace detailTrace(context.debug, DebugOption::TraceParseInDetail);
  cm_parse_source(context, read);
  // Done after a failed parse as well.
  context.run_object->CloseRoutine();
  return !context.message_recorded;
}

bool CompileText(CompilerContext& context, std::string_view text) {
  const kernel::ScopedValue input(block_text, text);
  return cm_compile_common(context, cm_block_input);
}

// The temporary pool is renewed last, once the state and token values that could point into it are
// gone.
void EndCompileCall(CompilerContext& context) {
  cmdb_release_connection(context);
  cm_reset_compile_state(context);
  context.parser.values.gr_discard_lex_values();
  context.temp_pool.Renew();
}

bool CompileScript(CompilerContext& context, Type classType, kxrun::EntryIndex entry,
                   ReadCharacter read) {
  context.class_type = classType;
  // The CompileCall lives until the end of this statement, so the former mode is back before the
  // caller goes on.
  return CompileCall(context, entry).Run([&] { return cm_compile_common(context, read); });
}

// The caller sets context.class_type beforehand, as CompileGroup does; the mode reaches
// CompileAndStore through the context.
bool CompileBlocks(CompilerContext& context, kxrun::EntryIndex entry, std::span<SourceBlock> blocks,
                   int16_t mode) {
  return CompileCall(context, entry).Run([&] {
    const kernel::ScopedValue inBlocks(context.block_compile, true);
    const kernel::ScopedValue blockMode(context.block_mode, mode);
    return CompileAndStore(context, blocks);
  });
}

bool CompileGroup(CompilerContext& context, kxrun::EntryIndex entry) {
  kxrun::RunObject& run = *context.run_object;
  // The new record is made and the source read before anything is attached, so a failure up to
  // that point leaves the entry as it was.
  std::unique_ptr<kxrun::ClassRecord> record = run.NewRecord(entry);
  if (!record) return ReportOverflow(context);

  using Status = kxrun::SourceBlocks::Status;
  const kxrun::SourceBlocks source = kxrun::ReadSourceBlocks(
      run, entry, [&](const std::string& text) { return ScanText(context, text); });
  if (source.status == Status::ScanFailed) return Report(context, Message::CannotScanSource);
  if (source.status != Status::Read) return Report(context, Message::CannotReadSource);
  std::vector<SourceBlock> blocks;
  for (size_t i = 0; i < source.texts.size(); ++i) {
    blocks.push_back({source.kinds[i], source.texts[i]});
  }

  // Read before the new record goes in, so that a failed compile can put the flag back.
  const bool wasOutOfDate = run.Entry(entry)->outOfDate;
  std::unique_ptr<kxrun::ClassRecord> former = run.Attach(std::move(record));
  kernel::ScopeExit undo([&] {
    // The context must be turned to the former record first: the move on the next line empties
    // `former`, and the new record is destroyed when the pointer that Attach returns is dropped.
    context.class_entry = former.get();
    run.Attach(std::move(former));
    run.Entry(entry)->outOfDate = wasOutOfDate;
  });
  // Keeps the first block from inheriting the class of an earlier compile.
  context.class_type = Type::None;
  if (!CompileBlocks(context, entry, blocks, CM_BLOCKS_ALL)) return false;
  // From here the new record stays, and the former one is freed on return.
  undo.Dismiss();
  return true;
}

}  // namespace kxscript
