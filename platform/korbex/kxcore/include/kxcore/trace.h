// Tracing through a caller's DebugRecord. Every function takes a null record as "all off", and
// while the trace switch is off it costs one test. Levels and options are numbers or enumerators.
#pragma once

#include <cstdint>
#include <string_view>

#include "kernel/format.h"
#include "kernel/seam.h"
#include "kxcore/types.h"

namespace kxcore {

/// Where trace lines without a sink, and pool dumps, go: standard error.
extern kernel::Seam<void(std::string_view text)> diagnosticSeam;

inline bool IsTracing(const DebugRecord* debug) { return debug && debug->trace != 0; }

/// Whether a debug option is set, whatever the trace switch says.
template <typename Option>
bool HasDebugOption(const DebugRecord* debug, Option option) {
  const auto index = static_cast<unsigned>(option);
  return debug && index < kDebugOptionCount && debug->options[index] != 0;
}

/// Writes one line as it stands, unless its level is muted.
void WriteTraceLine(const DebugRecord& debug, int16_t level, std::string_view text);

/// Formats as kernel::Format does.
template <typename Level, typename... Arguments>
inline void Trace(const DebugRecord* debug, Level level, std::string_view format,
                  const Arguments&... arguments) {
  if (IsTracing(debug)) [[unlikely]] {
    WriteTraceLine(*debug, static_cast<int16_t>(level), kernel::Format(format, arguments...));
  }
}

/// Traces "Entering <name>\n" now and "Leaving <name>\n" when the scope ends.
class [[nodiscard]] TraceScope {
 public:
  template <typename Level>
  TraceScope(DebugRecord* debug, Level level, const char* name)
      : debug_(IsTracing(debug) ? debug : nullptr),
        level_(static_cast<int16_t>(level)),
        name_(name) {
    if (debug_) [[unlikely]]
      Enter();
  }

  /// For an export, which is traced at level 0.
  TraceScope(DebugRecord* debug, const char* name) : TraceScope(debug, 0, name) {}

  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;
  ~TraceScope() {
    if (debug_) [[unlikely]]
      Leave();
  }

 private:
  void Enter();
  void Leave() noexcept;

  DebugRecord* debug_;
  int16_t level_;
  const char* name_;
};

/// If tracing is on and the debug option is set, even muted levels are written during this scope.
class [[nodiscard]] OptionTrace {
 public:
  template <typename Option>
  OptionTrace(DebugRecord* debug, Option option)
      : debug_(IsTracing(debug) && HasDebugOption(debug, option) ? debug : nullptr) {
    if (debug_) ++debug_->optionTraces;
  }
  OptionTrace(const OptionTrace&) = delete;
  OptionTrace& operator=(const OptionTrace&) = delete;
  ~OptionTrace() {
    if (debug_) --debug_->optionTraces;
  }

 private:
  DebugRecord* debug_;
};

}  // namespace kxcore
