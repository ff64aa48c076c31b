/*
 * Plays the program that embeds the script compiler and turns what comes back into plain fields
 * that tests can compare. A host wires its run object, storage, trace sink and connection
 * callbacks to one compiler; each of its compile methods then hands over a text and drains the
 * error list into the host's vectors. The callbacks find their host or database through the
 * address registered with them, so neither object may be moved or copied. The text being read and
 * its position are shared by the whole process, so one reader must be done before the next is
 * made.
 */
#include "tests/kxscript/compiler_fixture.h"

#include <stdexcept>
#include <utility>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kxcore/date_time.h"
#include "kxcore/list.h"

namespace kxscript::testing {
namespace {

std::string readerText;
size_t readerPosition = 0;

uint8_t ReadNext() {
  // at() also proves that nothing is read after the terminating zero.
  return static_cast<uint8_t>(readerText.at(readerPosition++));
}

std::string LiteralOf(const DateTimeValue& value) {
  // The month field counts from 0, so a stored 11 is written as 12; the day is written as it is.
  const std::string date =
      kernel::Format("%d-%02d-%02d", kxcore::FullYear(value), value.month + 1, value.day);
  const std::string time = kernel::Format("%02d:%02d", value.hour, value.minute);
  if (!kxcore::HasDate(value)) return "{t " + time + "}";
  return kxcore::HasTime(value) ? "{ts " + date + " " + time + "}" : "{d " + date + "}";
}

intptr_t Answer(DbiContext* context) {
  FakeDatabase& database = *static_cast<FakeDatabase*>(context->driverHandle);
  context->errorCode = kDbiSuccess;
  if (context->request == DbiRequest::CheckStatement) {
    // The statement is stored before it is judged, so a refused one is remembered as well. The
    // search is case-sensitive.
    if (database.checked.emplace_back(context->parameter1.text).find("missing") !=
        std::string::npos) {
      context->errorCode = -1;
      kernel::CopyToField(context->message, "no such table, 100%s sure");
    }
  } else if (context->request == DbiRequest::DateLiteral) {
    // The literal is kept in the database because the result is a bare pointer: a local string
    // would be gone when the caller reads it. The next date request overwrites it.
    database.literal = LiteralOf(*static_cast<const DateTimeValue*>(context->parameter3.input));
    context->result.text = database.literal.c_str();
  } else {
    context->result.number = database.hasCursorFeatures;
  }
  return 0;
}

DbiContext* Lend(uintptr_t argument) {
  Host& host = *reinterpret_cast<Host*>(argument);
  if (host.connection) ++host.connectionsLent;
  return host.connection;
}

void TakeBack(uintptr_t argument) { ++reinterpret_cast<Host*>(argument)->connectionsReturned; }

void Record(void* host, int16_t level, const char* text) {
  static_cast<Host*>(host)->trace.push_back({level, text});
}

}  // namespace

ReadCharacter ReaderOf(std::string text) {
  // The zero becomes a character of the string itself, so at() hands it out once and throws on the
  // read after it: "ab" gives a, b, 0 and then std::out_of_range.
  readerText = std::move(text) + '\0';
  readerPosition = 0;
  return ReadNext;
}

FakeDatabase::FakeDatabase() {
  context.entry = Answer;
  context.driverHandle = this;
}

// `run` takes pointers into `storage` and `debug`, so both must stay declared ahead of it, as
// members are built in the order of their declaration.
Host::Host(const HostOptions& options)
    : run(&debug, storage.Manager()), connection(options.connection) {
  debug.sink = Record;
  debug.user = this;
  debug.trace = options.traced;
  for (const int option : options.debugOptions) debug.options[option] = 1;

  // There are three cases: no callback at all, a callback that gives null (offersConnection
  // alone), and one that gives the connection.
  const GetConnection lend = options.offersConnection || connection ? Lend : nullptr;
  const ReleaseConnection takeBack = TakeBack;
  compiler = CM_INIT_SCRIPT_COMPILER(&run, storage.Manager(), reinterpret_cast<uintptr_t>(this),
                                     &lend, &takeBack, options.compilerOptions);
  target = run.AddClass("main", kxrun::Type::Window);
}

Host::~Host() { CM_TERMINATE(compiler); }

bool Host::Compile(std::string text) {
  const bool compiled = CM_RUN_SCRIPT_COMPILER(compiler, kxrun::CodeOf(target.type),
                                               target.record->index(), ReaderOf(std::move(text)));
  CollectMessages();
  return compiled;
}

bool Host::Check(std::string text) {
  const bool compiled = CM_COMPILE_SCRIPT(compiler, kxrun::CodeOf(target.type),
                                          target.record->index(), ReaderOf(std::move(text)));
  CollectMessages();
  return compiled;
}

bool Host::CompileGroup(std::string_view name, std::string source) {
  const kxrun::EntryIndex entry = run.AddEntry(name, std::move(source));
  const bool compiled = CM_GROUP_COMPILE(compiler, entry);
  CollectMessages();
  // Looked up after the compile, which may have given the entry a new record. The target moves
  // even when the compile failed, and its type is None if no definition of that name came out.
  kxrun::ClassRecord* record = run.Record(entry);
  const kxrun::TypeDefinition* type = record->Definition(name);
  target = {record, type ? type->type : kxrun::Type::None};
  return compiled;
}

void Host::CollectMessages() {
  messages.clear();
  errors.clear();
  fullLines.clear();
  for (const CompilerError* error : kxcore::Items<CompilerError>(CM_GET_ERROR_LIST(compiler))) {
    messages.emplace_back(error->text);
    // The texts go with the list that is freed below, so the copies must not keep pointers to
    // them. Full lines are asked of the original items for the same reason.
    errors.emplace_back(*error).text = nullptr;
    fullLines.push_back(CM_GET_ERROR_LINE(error));
  }
  CM_FREE_ERROR_LIST(compiler);
}

std::vector<const kxrun::Routine*> Host::Routines() const {
  std::vector<kxrun::TypeDefinition*> types = target.record->Definitions();
  // Routines that belong to no type hang on the holder for Type::None, which is added here to the
  // definitions.
  types.push_back(&target.record->RoutineHolder(kxrun::Type::None));
  std::vector<const kxrun::Routine*> routines;
  for (const kxrun::TypeDefinition* type : types) {
    for (const kxrun::Function& function : type->functions) {
      if (function.body) routines.push_back(function.body.get());
    }
    for (const auto& script : type->eventScripts) routines.push_back(script.get());
  }
  return routines;
}

const kxrun::Routine& Host::Routine(std::string_view name) const {
  for (const kxrun::Routine* routine : Routines()) {
    if (routine->name == name) return *routine;
  }
  throw std::runtime_error("no routine " + std::string(name));
}

Texts Host::TraceOf(int level) const {
  Texts lines;
  for (const TraceLine& line : trace) {
    if (line.level == level) lines.push_back(line.text);
  }
  return lines;
}

std::string InSubroutine(std::string_view body) {
  return "subroutine s()\n" + std::string(body) + "\nend subroutine\n";
}

}  // namespace kxscript::testing
