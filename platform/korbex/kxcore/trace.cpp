#include "kxcore/trace.h"

#include <cstdio>
#include <string>

#include "kernel/guarded.h"

namespace kxcore {

constinit kernel::Seam<void(std::string_view)> diagnosticSeam([](std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
});

void WriteTraceLine(const DebugRecord& debug, int16_t level, std::string_view text) {
  const bool muted = level >= 0 && level < kDebugOptionCount && debug.muted[level] != 0;
  if (muted && debug.optionTraces == 0) return;

  std::string line = debug.showLevel ? kernel::Format("%3d: ", level) : "";
  if (debug.indent && debug.depth > 0) line.append(static_cast<size_t>(debug.depth), ' ');
  line += text;
  if (debug.sink) {
    debug.sink(debug.user, level, line.c_str());
  } else {
    diagnosticSeam(line);
  }
}

void TraceScope::Enter() {
  Trace(debug_, level_, "Entering %s\n", name_);
  ++debug_->depth;
}

void TraceScope::Leave() noexcept {
  --debug_->depth;
  kernel::Guarded([&] { Trace(debug_, level_, "Leaving %s\n", name_); });
}

}  // namespace kxcore
