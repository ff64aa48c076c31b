// What a write beyond the size that the system lets a process give a file does.
#pragma once

namespace kernel {

/// Makes a write that would take a file beyond the process's size limit (`ulimit -f`) fail with
/// EFBIG, "File too large", as a write onto a full disk fails, where by default the system ends the
/// process with SIGXFSZ. For a program's start, before it writes.
void FailWritesBeyondFileSizeLimit();

/// Gives SIGXFSZ the disposition that the process had before FailWritesBeyondFileSizeLimit, for a
/// program that is about to be started from it. Safe between fork and exec.
void RestoreFileSizeLimitSignal();

}  // namespace kernel
