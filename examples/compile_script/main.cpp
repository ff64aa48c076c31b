// Compiles a script and lists its p-code: a small host for KXSCRIPT.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kernel/file.h"
#include "kxcore/list.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxrun/instruction.h"
#include "kxrun/run_object.h"
#include "kxscript/compiler.h"

namespace {

constexpr int kUsageError = 2;
constexpr const char* kUsage =
    "usage: compile_script [--group] [--database FILE.db] [--quiet] FILE";

struct Options {
  bool group = false;
  bool quiet = false;
  const char* database = nullptr;
  const char* file = nullptr;
};

std::optional<Options> ParseOptions(std::span<char*> words) {
  Options options;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == "--group") {
      options.group = true;
    } else if (word == "--quiet") {
      options.quiet = true;
    } else if (word == "--database" && i + 1 < words.size()) {
      options.database = words[++i];
    } else if (!word.starts_with("--") && !options.file) {
      options.file = words[i];
    } else {
      return std::nullopt;
    }
  }
  return options.file ? std::optional(options) : std::nullopt;
}

int Fail(std::string_view subject, std::string_view reason) {
  std::fprintf(stderr, "compile_script: %.*s: %.*s\n", static_cast<int>(subject.size()),
               subject.data(), static_cast<int>(reason.size()), reason.data());
  return EXIT_FAILURE;
}

const char* unread = "";

// What a compile builds is left for the end of the process to take away: freeing its many small
// pieces one by one would add several percent to a large compile. Held by a global, it stays
// reachable, so no leak is reported.
kxrun::RunObject* model = nullptr;

uint8_t ReadSource() { return static_cast<uint8_t>(*unread++); }

DbiContext* LendConnection(uintptr_t connection) {
  return reinterpret_cast<DbiContext*>(connection);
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

int Compile(const Options& options, std::string_view source, StorageManager storage,
            DbiContext* connection) {
  model = new kxrun::RunObject(nullptr, storage);
  kxrun::RunObject& run = *model;
  const GetConnection lend = connection ? LendConnection : nullptr;
  const std::unique_ptr<CompilerContext, decltype(&CM_TERMINATE)> compiler(
      CM_INIT_SCRIPT_COMPILER(&run, storage, reinterpret_cast<uintptr_t>(connection), &lend,
                              nullptr, 0),
      CM_TERMINATE);
  if (!compiler) return Fail("kxtypelib.dll", "the system types cannot be loaded");

  kxrun::EntryIndex entry = kxrun::kNoEntry;
  bool compiled = false;
  if (options.group) {
    entry = run.AddEntry(std::filesystem::path(options.file).stem().string(), std::string(source));
    compiled = CM_GROUP_COMPILE(compiler.get(), entry);
  } else {
    const kxrun::TypeRef fresh = run.AddClass("script", kxrun::Type::Window);
    entry = fresh.record->index();
    unread = source.data();  // The zero byte after the source ends it.
    compiled = CM_RUN_SCRIPT_COMPILER(compiler.get(), kxrun::CodeOf(fresh.type), entry, ReadSource);
  }

  for (const CompilerError* error :
       kxcore::Items<CompilerError>(CM_GET_ERROR_LIST(compiler.get()))) {
    std::puts(error->text);
  }
  CM_FREE_ERROR_LIST(compiler.get());
  if (compiled && !options.quiet) {
    kxrun::ClassRecord& record = *run.Record(entry);
    ListRoutines(record.RoutineHolder(kxrun::Type::None));
    for (const kxrun::TypeDefinition* type : record.Definitions()) ListRoutines(*type);
  }
  return compiled ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(std::span(argv, argc).subspan(1));
  if (!options) {
    std::fprintf(stderr, "%s\n", kUsage);
    return kUsageError;
  }
  // Mapped, not read: a large script is read once, and a copy of it would be as large again.
  const std::optional<kernel::MappedFile> file = kernel::MappedFile::Open(options->file);
  if (!file) return Fail(options->file, "cannot be read");
  const std::string_view source = file->bytes();
  // The compiler would take it for the end, and the rest would go unnoticed.
  if (source.find('\0') != std::string_view::npos) return Fail(options->file, "holds a zero byte");

  const kxcore::Storage storage;
  std::unique_ptr<DbiContext, decltype(&DBI_DISCONNECT)> connection(nullptr, DBI_DISCONNECT);
  if (options->database) {
    DbiContext* login = DBI_LOGIN(storage.Manager(), "SQLite", nullptr, nullptr, nullptr, nullptr);
    if (!login) return Fail(options->database, "out of memory");
    if (!DBI_ERRORSQL(login)) DBI_CONNECT(login, options->database, nullptr, nullptr, nullptr);
    if (DBI_ERRORSQL(login)) {
      const int status = Fail(options->database, login->message);
      DBI_TERMINATESQL(login);
      return status;
    }
    connection.reset(login);
  }
  return Compile(*options, source, storage.Manager(), connection.get());
}
