// The promise of a command-line program that what it printed was written.
#pragma once

#include <string_view>

namespace kernel {

/// Has the program's end, by a return from main or by exit, flush and close standard output. When
/// that fails, or a write to it failed before, "PROGRAM: write error: REASON" goes to standard
/// error and the program ends with status 1 at once, with the system's text for the reason.
/// Standard output that was closed before the program started, and that nothing was written to, is
/// no fault. `program` must last until the end, as a literal does. A second call only changes the
/// name.
void CheckStandardOutputAtExit(std::string_view program);

/// Flushes standard output, as a program does before it writes on standard error, and keeps the
/// reason of a failure for the check at the end, since the failed bytes are dropped with it. False
/// on failure.
bool FlushStandardOutput();

}  // namespace kernel
