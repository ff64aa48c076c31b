#pragma once

#include <cstdint>

#include "kxnumber/decimal.h"

namespace kxnumber {

/// Names an exported operation in a report.
enum class Entry : uint16_t {
  kNone = 0,
  kFromText = 14,
  kAbsolute = 21,
  kAdd = 23,
  kChangeSign = 33,
  kCompare = 34,
  kDivide = 39,
  kDivideAndRound = 40,
  kDivideAndTruncate = 41,
  kFromDouble = 49,
  kFromDoubleRounded = 50,
  kMagnitude = 72,
  kModulo = 77,
  kMultiply = 83,
  kMultiplyAndRound = 84,
  kMultiplyAndTruncate = 85,
  kPower = 91,
  kPrecision = 94,
  kRound = 103,
  kTestSign = 106,
  kSubtract = 112,
  kToText = 115,
  kTruncate = 126,
  kZero = 127,
  kFromInt = 136,
  kFromLong = 139,
  kFromUnsigned = 183,
  kFromUnsignedLong = 184,
  kFromFloat = 188,
  kToInt = 189,
  kToUnsigned = 190,
  kToLong = 191,
  kToDouble = 192,
  kToFloat = 193,
  kToUnsignedLong = 194,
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
  Entry currentEntry = Entry::kNone;
};

extern DecimalErrorState errorState;

/// Marks an operation as running, unless another one already is.
class EntryScope {
 public:
  explicit EntryScope(Entry entry) : outer_(errorState.currentEntry) {
    if (outer_ == Entry::kNone) errorState.currentEntry = entry;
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
