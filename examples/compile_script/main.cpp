// Compiles a script and lists its p-code: a small host for KXSCRIPT.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "examples/command_line/command_line.h"
#include "kernel/file_size_limit.h"
#include "kernel/standard_output.h"
#include "kxcore/list.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxrun/instruction.h"
#include "kxrun/run_object.h"
#include "kxrun/source_blocks.h"
#include "kxscript/compiler.h"
#include "kxscript/scanner.h"
#include "messages.h"
#include "script_file.h"

namespace compile_script {
namespace {

constexpr char kUsage[] =
    "Usage: compile_script [--group] [--database FILE.db] [--quiet] [--help] [--] FILE\n"
    "  --group              compile FILE as the source of an object, block by block\n"
    "  --database FILE.db   check the embedded SQL against this SQLite database\n"
    "  --quiet              list no p-code, only the messages\n"
    "  --                   end the options, so that FILE may begin with -\n"
    "  -h, --help           print this text and stop\n";

/// What the program is asked to do.
struct Options {
  bool group = false;
  bool quiet = false;
  const char* database = nullptr;
  const char* file = nullptr;
};

/// The compiler's "Error scanning object source entry."
constexpr int kSourceNotScanned = 719;

using Compiler = std::unique_ptr<CompilerContext, decltype(&CM_TERMINATE)>;
using Connection = std::unique_ptr<DbiContext, decltype(&DBI_DISCONNECT)>;

/// What is wrong with a file that the command line names: "FILE: reason", as for the files that
/// cannot be read and for the compiler's messages.
int FailOn(std::string_view file, std::string_view reason) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(reason.size()), reason.data());
  return EXIT_FAILURE;
}

/// What is wrong with the program itself, or with what it is given to work with.
int Fail(std::string_view what) {
  std::fprintf(stderr, "compile_script: %.*s\n", static_cast<int>(what.size()), what.data());
  return EXIT_FAILURE;
}

constexpr std::string_view kNoSystemTypes = "the system types cannot be loaded from kxtypelib.dll";

const char* unread = "";

// What a compile builds is left for the end of the process to take away: freeing its many small
// pieces one by one would add several percent to a large compile. Held by a global, it stays
// reachable, so no leak is reported.
kxrun::RunObject* model = nullptr;

uint8_t ReadSource() { return static_cast<uint8_t>(*unread++); }

/// `text` ends with a zero byte, which ends it for the compiler.
ReadCharacter ReaderOf(std::string_view text) {
  unread = text.data();
  return ReadSource;
}

DbiContext* LendConnection(uintptr_t connection) {
  return reinterpret_cast<DbiContext*>(connection);
}

/// A compiler for `run` that checks embedded SQL against `connection`, where there is one. The
/// connection stays the caller's.
Compiler MakeCompiler(kxrun::RunObject& run, StorageManager storage, DbiContext* connection) {
  const GetConnection lend = connection ? LendConnection : nullptr;
  return Compiler(CM_INIT_SCRIPT_COMPILER(&run, storage, reinterpret_cast<uintptr_t>(connection),
                                          &lend, nullptr, 0),
                  CM_TERMINATE);
}

/// The messages of the last compile, placed in the file by `place`. The compiler's list is freed.
template <typename Place>
std::vector<Message> TakeMessages(CompilerContext* compiler, Place place) {
  std::vector<Message> messages;
  for (const CompilerError* error : kxcore::Items<CompilerError>(CM_GET_ERROR_LIST(compiler))) {
    messages.push_back(place(*error));
  }
  CM_FREE_ERROR_LIST(compiler);
  return messages;
}

/// A script compiles for a fresh window class.
kxrun::TypeRef ScriptClass(kxrun::RunObject& run) {
  return run.AddClass("script", kxrun::Type::Window);
}

/// What the database has against the embedded SQL: only a compile that checks reports it. The whole
/// file is checked as a script, an object's source too, in a model of its own, so that what it
/// declares does not meet the compile that follows. Nothing when no compiler can be made.
std::optional<std::vector<Message>> CheckSql(std::string_view source, StorageManager storage,
                                             DbiContext* connection) {
  kxrun::RunObject run(nullptr, storage);
  const Compiler compiler = MakeCompiler(run, storage, connection);
  if (!compiler) return std::nullopt;
  const kxrun::TypeRef target = ScriptClass(run);
  CM_COMPILE_SCRIPT(compiler.get(), kxrun::CodeOf(target.type), target.record->index(),
                    ReaderOf(source));
  std::vector<Message> objections;
  for (Message& message : TakeMessages(compiler.get(), FromWholeFile)) {
    // The compile that follows reports the rest, as errors where this one only warns.
    if (message.severity == CM_DATABASE_WARNING) objections.push_back(std::move(message));
  }
  return objections;
}

struct Outcome {
  bool compiled = false;
  kxrun::EntryIndex entry = kxrun::kNoEntry;
  std::vector<Message> messages;
};

Outcome CompileScript(CompilerContext* compiler, kxrun::RunObject& run, std::string_view source) {
  const kxrun::TypeRef target = ScriptClass(run);
  Outcome outcome{.entry = target.record->index()};
  outcome.compiled =
      CM_RUN_SCRIPT_COMPILER(compiler, kxrun::CodeOf(target.type), outcome.entry, ReaderOf(source));
  outcome.messages = TakeMessages(compiler, FromWholeFile);
  return outcome;
}

/// The blocks of a text, as the compiler's scanner finds them.
std::optional<std::vector<kxrun::BlockLines>> Scan(StorageManager storage, std::string_view text) {
  ScanContext* scan = SCN_INIT(nullptr, storage);
  if (!scan || !SCN_SOURCE(scan, ReaderOf(text))) return std::nullopt;
  std::vector<kxrun::BlockLines> lines;
  for (const ScanBlock& block : std::span(scan->blocks, scan->block_count)) {
    lines.push_back({block.kind, block.first_line, block.last_line});
  }
  return lines;
}

/// Compiles the source of an object block by block, all or nothing, as CM_GROUP_COMPILE does, but
/// cuts the blocks itself: a compile that fails leaves the caller the texts from the failing block
/// on, and that block's first line places the messages in the file.
Outcome CompileObject(CompilerContext* compiler, kxrun::RunObject& run, StorageManager storage,
                      std::string_view source, const char* file) {
  Outcome outcome{
      .entry = run.AddEntry(std::filesystem::path(file).stem().string(), std::string(source))};
  std::vector<kxrun::BlockLines> lines;
  const kxrun::SourceBlocks blocks =
      kxrun::ReadSourceBlocks(run, outcome.entry, [&](const std::string& text) {
        std::optional<std::vector<kxrun::BlockLines>> found = Scan(storage, text);
        if (found) lines = *found;
        return found;
      });
  if (blocks.status != kxrun::SourceBlocks::Status::Read) {
    _CM_COMPILER_ERROR(compiler, kSourceNotScanned);
    outcome.messages =
        TakeMessages(compiler, [](const CompilerError& error) { return FromBlocks(error, 0); });
    return outcome;
  }

  std::vector<char*> texts;
  for (const std::string& text : blocks.texts) {
    texts.push_back(kxcore::Pool{storage}.CopyText(text));
  }
  outcome.compiled = CM_SRC_BLOCK_COMPILE(outcome.entry, texts.data(), blocks.kinds.data(),
                                          static_cast<uint16_t>(texts.size()), CM_BLOCKS_ALL);
  const auto failed = std::ranges::find_if(texts, [](const char* text) { return text != nullptr; });
  const uint32_t start = failed == texts.end() ? 0 : lines[failed - texts.begin()].firstLine;
  for (const char* text : texts) kxcore::Free(text);
  outcome.messages = TakeMessages(
      compiler, [start](const CompilerError& error) { return FromBlocks(error, start); });
  return outcome;
}

void ListRoutine(std::string_view owner, const kxrun::Routine& routine) {
  std::printf("%s%s%s:\n", std::string(owner).c_str(), owner.empty() ? "" : ".",
              routine.name.c_str());
  kxrun::ForEachInstruction(routine.code, [](const kxrun::Instruction& instruction) {
    std::printf("%6u %3u %s", instruction.offset, kxrun::OpcodeNumber(instruction.opcode),
                kxrun::OpcodeName(instruction.opcode).data());
    for (size_t i = 0; i < kxrun::OperandCount(instruction.opcode); ++i) {
      std::printf(" %u", instruction.operands[i]);
    }
    std::putchar('\n');
  });
}

void ListRoutines(const kxrun::TypeDefinition& type) {
  for (const kxrun::Function& function : type.functions) {
    if (function.body) ListRoutine(type.name, *function.body);
  }
  for (const auto& script : type.eventScripts) ListRoutine(type.name, *script);
}

void ListEntry(kxrun::RunObject& run, kxrun::EntryIndex entry) {
  kxrun::ClassRecord& record = *run.Record(entry);
  ListRoutines(record.RoutineHolder(kxrun::Type::None));
  for (const kxrun::TypeDefinition* type : record.Definitions()) ListRoutines(*type);
}

int Compile(const Options& options, std::string_view source, StorageManager storage,
            DbiContext* connection) {
  std::vector<Message> messages;
  if (connection) {
    std::optional<std::vector<Message>> objections = CheckSql(source, storage, connection);
    if (!objections) return Fail(kNoSystemTypes);
    messages = std::move(*objections);
  }

  model = new kxrun::RunObject(nullptr, storage);
  // Made last, it is the compiler that a compile of blocks takes.
  const Compiler compiler = MakeCompiler(*model, storage, connection);
  if (!compiler) return Fail(kNoSystemTypes);
  Outcome outcome = options.group
                        ? CompileObject(compiler.get(), *model, storage, source, options.file)
                        : CompileScript(compiler.get(), *model, source);
  for (Message& message : outcome.messages) {
    // Those the check has reported already.
    if (connection && message.severity == CM_DATABASE_WARNING) continue;
    messages.push_back(std::move(message));
  }

  const bool compiled = outcome.compiled && messages.empty();
  PrintMessages(stderr, options.file, std::move(messages));
  if (compiled && !options.quiet) ListEntry(*model, outcome.entry);
  return compiled ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// What is wrong with a command line that holds no wrong word, if anything.
std::string WhatIsWrongWith(const command_line::Arguments& arguments) {
  if (arguments.surplus) return std::string("one FILE only, not also ") + arguments.surplus;
  if (arguments.operands.empty()) return "no FILE given";
  return {};
}

Options OptionsOf(const command_line::Arguments& arguments) {
  Options options{.file = arguments.operands.front()};
  for (const auto& [option, value] : arguments.options) {
    if (option == "--group") options.group = true;
    if (option == "--quiet") options.quiet = true;
    if (option == "--database") options.database = value;
  }
  return options;
}

int Main(std::span<char* const> words) {
  command_line::Arguments arguments = command_line::ReadArguments(
      words, {{"--group"}, {"--quiet"}, {"--database", "a FILE.db"}}, /*mostOperands=*/1);
  // Help, once asked for, is all that is asked: what follows it goes unread.
  if (arguments.help) return command_line::ShowUsage(kUsage);
  if (arguments.wrong.empty()) arguments.wrong = WhatIsWrongWith(arguments);
  if (!arguments.wrong.empty()) {
    return command_line::RefuseArguments("compile_script", arguments.wrong, kUsage);
  }
  const Options options = OptionsOf(arguments);
  for (const char* path : {options.file, options.database}) {
    if (path && !command_line::CheckReadable(path)) return EXIT_FAILURE;
  }

  // Read, not mapped: an editor that saves in place may cut the file short while it compiles, and
  // a mapping would then fault on the pages that are gone.
  const ScriptFile file = ReadScriptFile(options.file);
  switch (file.status) {
    case ScriptFile::Status::Read: break;
    // The compiler would take it for the end, and the rest would go unnoticed.
    case ScriptFile::Status::ZeroByte: return FailOn(options.file, "holds a zero byte");
    case ScriptFile::Status::TooLarge: return FailOn(options.file, "too large to be read");
    case ScriptFile::Status::Unreadable: return FailOn(options.file, "cannot be read");
  }
  const std::string_view source = file.text;

  const kxcore::Storage storage;
  Connection connection(nullptr, DBI_DISCONNECT);
  if (options.database) {
    DbiContext* login = DBI_LOGIN(storage.Manager(), "SQLite", nullptr, nullptr, nullptr, nullptr);
    if (!login) return Fail("out of memory");
    // A login that fails has not reached the file: the driver is wanting.
    const bool loggedIn = !DBI_ERRORSQL(login);
    if (loggedIn) DBI_CONNECT(login, options.database, nullptr, nullptr, nullptr);
    if (DBI_ERRORSQL(login)) {
      const int status = loggedIn ? FailOn(options.database, command_line::ReasonAbout(
                                                                 options.database, login->message))
                                  : Fail(login->message);
      DBI_TERMINATESQL(login);
      return status;
    }
    connection.reset(login);
  }
  return Compile(options, source, storage.Manager(), connection.get());
}

}  // namespace
}  // namespace compile_script

int main(int argc, char** argv) {
  kernel::CheckStandardOutputAtExit("compile_script");
  kernel::FailWritesBeyondFileSizeLimit();
  return compile_script::Main(std::span(argv, argc).subspan(1));
}
