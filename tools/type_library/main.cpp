// Compiles typdef.scr of the current directory into kxtypelib.dll and obtypeid.h there.

#include <cstdio>
#include <cstdlib>

#include "kxcore/pool.h"
#include "kxrun/run_object.h"
#include "kxscript/compiler.h"
#include "kxscript/trace.h"

namespace {

/// The messages of a compiler that fails to start are only to be had from its trace.
void PrintMessages(void*, int16_t level, const char* text) {
  if (level == static_cast<int16_t>(kxscript::TraceLevel::Always)) std::fputs(text, stderr);
}

bool Rebuild(bool traced) {
  DebugRecord debug{};
  debug.sink = PrintMessages;
  debug.trace = traced;
  debug.options[static_cast<size_t>(kxscript::DebugOption::RebuildSystemTypes)] = 1;

  const kxcore::Storage storage;
  kxrun::RunObject environment(&debug, storage.Manager());
  CompilerContext* compiler =
      CM_INIT_SCRIPT_COMPILER(&environment, storage.Manager(), 0, nullptr, nullptr, 0);
  const bool built = compiler != nullptr;
  CM_TERMINATE(compiler);
  return built;
}

}  // namespace

int main() {
  return Rebuild(/*traced=*/false) || Rebuild(/*traced=*/true) ? EXIT_SUCCESS : EXIT_FAILURE;
}
