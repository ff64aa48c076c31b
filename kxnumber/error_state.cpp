/*
 * Passes reports to the callback in the shared error state, whose default handler remembers a
 * single code with its entry.
 */
#include "kxnumber/error_state.h"

namespace kxnumber {

constinit DecimalErrorState errorState;

void DecimalDefaultErrorHandler(int16_t code, uint16_t entry) {
  // A later overflow replaces DECIMAL_DIGITS_DROPPED, but not an earlier overflow.
  const bool outranks =
      errorState.firstCode == DECIMAL_DIGITS_DROPPED && code != DECIMAL_DIGITS_DROPPED;
  if (errorState.firstCode != DECIMAL_OK && !outranks) return;
  errorState.firstCode = code;
  errorState.firstEntry = entry;
}

void Report(DecimalCode code) {
  errorState.callback(static_cast<int16_t>(code), static_cast<uint16_t>(errorState.currentEntry));
}

}  // namespace kxnumber
