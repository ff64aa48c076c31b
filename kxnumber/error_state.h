#pragma once

#include <cstdint>

#include "kxnumber/decimal.h"

namespace kxnumber {

/// Names an exported operation in a report.
enum class Entry : uint16_t {
  None = 0,
  FromText = 14,
  Absolute = 21,
  Add = 23,
  ChangeSign = 33,
  Compare = 34,
  Divide = 39,
  DivideAndRound = 40,
  DivideAndTruncate = 41,
  FromDouble = 49,
  FromDoubleRounded = 50,
  Magnitude = 72,
  Modulo = 77,
  Multiply = 83,
  MultiplyAndRound = 84,
  MultiplyAndTruncate = 85,
  Power = 91,
  Precision = 94,
  Round = 103,
  TestSign = 106,
  Subtract = 112,
  ToText = 115,
  Truncate = 126,
  Zero = 127,
  FromInt = 136,
  FromLong = 139,
  FromUnsigned = 183,
  FromUnsignedLong = 184,
  FromFloat = 188,
  ToInt = 189,
  ToUnsigned = 190,
  ToLong = 191,
  ToDouble = 192,
  ToFloat = 193,
  ToUnsignedLong = 194,
};

using DecimalErrorCallback = void (*)(int16_t code, uint16_t entry);

/// Keeps the first report, but lets DECIMAL_DIGITS_DROPPED give way to anything else.
void DecimalDefaultErrorHandler(int16_t code, uint16_t entry);

/// The library's only state. It is never cleared.
struct DecimalErrorState {
  int16_t firstCode = DECIMAL_OK;
  uint16_t firstEntry = 0;
  DecimalErrorCallback callback = DecimalDefaultErrorHandler;
  /// The outermost operation now running.
  Entry currentEntry = Entry::None;
};

extern DecimalErrorState errorState;

/// Marks an operation as running, unless another one already is.
class EntryScope {
 public:
  explicit EntryScope(Entry entry) : outer_(errorState.currentEntry) {
    if (outer_ == Entry::None) errorState.currentEntry = entry;
  }
  ~EntryScope() { errorState.currentEntry = outer_; }
  EntryScope(const EntryScope&) = delete;
  EntryScope& operator=(const EntryScope&) = delete;

 private:
  Entry outer_;
};

/// Hands an error or a warning to the callback, under the name of the running operation.
void Report(DecimalCode code);

}  // namespace kxnumber
