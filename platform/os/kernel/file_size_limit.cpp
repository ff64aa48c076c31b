/*
 * Ignores SIGXFSZ so that a write past the file size limit fails with EFBIG instead of ending the
 * process.
 */
#include "kernel/file_size_limit.h"

#include <csignal>

namespace kernel {
namespace {

struct sigaction original {};
bool changed = false;

}  // namespace

void FailWritesBeyondFileSizeLimit() {
  // A second pass would save the ignoring action as the original.
  if (changed) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  changed = sigaction(SIGXFSZ, &ignore, &original) == 0;
}

void RestoreFileSizeLimitSignal() {
  if (changed) sigaction(SIGXFSZ, &original, nullptr);
}

}  // namespace kernel
