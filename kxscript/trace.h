// The trace levels and debug options that this library looks at in a caller's debug record.
#pragma once

#include <string>
#include <string_view>

#include "kernel/number_text.h"
#include "kxcore/trace.h"

namespace kxscript {

enum class TraceLevel {
  Always = 0,
  CompilerPools = 4,
  GrammarPools = 5,
  ParserSteps = 10,
  Tokens = 11,
  Actions = 13,
  TokenValues = 14,
  TableLookups = 15,
  Pcode = 17,
  Dispatch = 18,
  CallLines = 37,
  SqlText = 60,
  ScannerTokens = 71,
  Peephole = 80,
};

enum class DebugOption {
  DumpGrammar = 12,
  TracePcode = 17,
  TraceParse = 30,
  TraceParseInDetail = 31,
  RebuildSystemTypes = 50,
  DumpScannerGrammar = 72,
  CountOpcodePairs = 80,
  TraceTransformTable = 82,
  TraceNoOpRemoval = 83,
  TraceLineBlocks = 84,
  TraceBeforePeephole = 85,
  TraceAfterPeephole = 86,
};

/// Most options count only while tracing is on.
inline bool IsTraceOption(const DebugRecord* debug, DebugOption option) {
  return kxcore::IsTracing(debug) && kxcore::HasDebugOption(debug, option);
}

inline void TraceDispatch(const DebugRecord* debug, std::string_view name, int action) {
  kxcore::Trace(debug, TraceLevel::Dispatch, "Calling dispatch function: %s (%d)\n", name, action);
}

/// A number as "%g" writes it.
inline std::string TraceText(double value) {
  constexpr int kSignificantDigits = 6;
  return kernel::GeneralText(value, kSignificantDigits);
}

}  // namespace kxscript
