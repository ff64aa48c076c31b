// compile_script against Lua's compiler on like programs, and how the compiler's time grows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/support/ratio.h"
#include "kxcore/pool.h"
#include "kxrun/run_object.h"
#include "kxscript/compiler.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

/// A routine is its opening, any number of copies of `statements`, and its closing.
struct Language {
  std::string_view beforeNumber;
  std::string_view opening;
  std::string_view statements;
  std::string_view closing;
  // The program and its options; the path of the source file is added as the last argument.
  std::vector<std::string> command;
};

// The number completes the name, so routine 0 begins "function long f0(long n, string name)".
const Language kScript = {"function long f",
                          R"((long n, string name)
  long total, i
  string label
)",
                          R"(  for i = 1 to n
    if i > 10 and total < 1000 then
      total = total + i * 2
    else
      total = total - len(name)
    end if
  next
  do while total > 100
    label = name + " again"
  loop
)",
                          R"(  return total
end function
)",
                          {KX_BIN_DIR "/compile_script", "--quiet"}};

// Matches the script above line for line: 3 lines of opening, 10 of statements and 2 of closing,
// 15 for a routine with one copy. With -p luac only parses and writes no output file.
const Language kLua = {"function f",
                       R"((n, name)
  local total, i
  local label
)",
                       R"(  for i = 1, n do
    if i > 10 and total < 1000 then
      total = total + i * 2
    else
      total = total - len(name)
    end
  end
  while total > 100 do
    label = name .. " again"
  end
)",
                       R"(  return total
end
)",
                       {"luac5.4", "-p"}};

// The number keeps the routines' names distinct. No routines give an empty text, and no copies
// give routines without statements.
std::string Program(const Language& language, int64_t routines, int64_t copies) {
  std::string text;
  for (int64_t routine = 0; routine < routines; ++routine) {
    text.append(language.beforeNumber).append(std::to_string(routine)).append(language.opening);
    for (int64_t copy = 0; copy < copies; ++copy) text += language.statements;
    text += language.closing;
  }
  return text;
}

double ChildCpuSeconds() {
  rusage usage{};
  // Covers every child that has ended and been waited for so far, so only the difference between
  // two calls tells what one run cost.
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](timeval time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// An empty text has nothing to compile, and the compiler says so; the time is that of its start.
enum class Outcome { Compiles, MayFail };

void RunCompiler(benchmark::State& state, const Language& language, const std::string& text,
                 Outcome outcome = Outcome::Compiles) {
  const support::TempFolder folder;
  std::vector<std::string> command = language.command;
  command.push_back(folder.Write("program", text));
  for ([[maybe_unused]] auto iteration : state) {
    const double start = ChildCpuSeconds();
    const support::ProgramResult result = support::RunProgram(command);
    if (result.status != 0 && outcome == Outcome::Compiles) {
      // After an error is reported the loop has to be left, which the return does.
      return state.SkipWithError(result.output.c_str());
    }
    // Only processor time of the child counts, not time spent waiting. The benchmarks that come
    // through here are registered with UseManualTime, without which this value would not be the
    // one reported.
    state.SetIterationTime(ChildCpuSeconds() - start);
  }
}

void RunCompiler(benchmark::State& state, const Language& language) {
  RunCompiler(state, language, Program(language, state.range(0), state.range(1)));
}

void ScriptProgram(benchmark::State& state) { RunCompiler(state, kScript); }
void LuaProgram(benchmark::State& state) { RunCompiler(state, kLua); }
void EmptyScript(benchmark::State& state) { RunCompiler(state, kScript, "", Outcome::MayFail); }

// The reading position lives outside the function because the lambda that reads from it captures
// nothing.
const char* unread = "";

/// Without the start of a process, which would hide how the time grows.
void Library(benchmark::State& state) {
  const std::string text = Program(kScript, state.range(0), state.range(1));
  const kxcore::Storage storage;
  kxrun::RunObject run(nullptr, storage.Manager());
  CompilerContext* compiler =
      CM_INIT_SCRIPT_COMPILER(&run, storage.Manager(), 0, nullptr, nullptr, 0);
  for ([[maybe_unused]] auto iteration : state) {
    // Back to the start for each pass; otherwise the second would begin where the first stopped.
    unread = text.c_str();
    // After the last character comes the string's closing null, which reads as 0, and reading must
    // stop there. The cast keeps bytes above 127 from turning negative.
    const ReadCharacter read = [] { return static_cast<uint8_t>(*unread++); };
    if (!CM_RUN_SCRIPT_COMPILER(compiler, 0, kxrun::kNoEntry, read)) {
      state.SkipWithError("the script does not compile");
    }
  }
  // Comes while the run object and the storage given to the compiler still exist.
  CM_TERMINATE(compiler);
}

void Briefly(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(2)->Repetitions(3);
}

// The arguments are the routines and the copies in each; 5000 routines of one are 75,000 lines.
BENCHMARK(ScriptProgram)->Args({5000, 1})->UseManualTime()->Apply(Briefly);
BENCHMARK(LuaProgram)->Args({5000, 1})->UseManualTime()->Apply(Briefly);
BENCHMARK(EmptyScript)->UseManualTime()->Iterations(10)->Repetitions(3);
// The first pair varies the number of routines, the second their length. Both go from 500 copies
// of the statements to 5,000.
BENCHMARK(Library)->Args({500, 1})->Args({5000, 1})->Args({50, 10})->Args({50, 100})->Apply(
    Briefly);

// A benchmark's name carries both arguments, routines first. In the last two reports the work
// grows tenfold, so 25 lies between proportional growth, about 10, and quadratic growth, about
// 100.
const bool kReported =
    bench::Report({"compile_script on 75,000 lines / luac -p", "ScriptProgram/5000/1",
                   "LuaProgram/5000/1", 3}) &&
    bench::Report(bench::Time{"compile_script on an empty script", "EmptyScript", 5}) &&
    bench::Report({"compile ten times the routines", "Library/5000/1", "Library/500/1", 25}) &&
    bench::Report({"compile routines ten times as long", "Library/50/100", "Library/50/10", 25});

}  // namespace
