#include "kernel/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kernel {
namespace {

std::string_view programName;
int firstError = 0;  ///< Of a flush that failed before the end.

/// The system's error of the write that failed, 0 when it is not known, or nothing at all.
std::optional<int> WriteError() {
  const bool failedBefore = std::ferror(stdout) != 0;
  // A write that failed when the buffer was full kept its bytes, so that this flush meets the
  // failure again and tells its reason; a flush that failed dropped them, and its reason was kept.
  if (std::fflush(stdout) != 0) return errno;
  // Only the close reports a write that the file system put off. The stream itself stays open, so
  // that a flush after this one, which has nothing to write, is harmless.
  if (close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) return errno;
  if (failedBefore) return firstError;
  return std::nullopt;
}

void CheckAtExit() {
  const std::optional<int> error = WriteError();
  if (!error) return;
  std::fprintf(stderr, "%.*s: write error%s%s\n", static_cast<int>(programName.size()),
               programName.data(), *error != 0 ? ": " : "",
               *error != 0 ? std::strerror(*error) : "");
  _exit(EXIT_FAILURE);
}

}  // namespace

bool FlushStandardOutput() {
  if (std::fflush(stdout) == 0) return true;
  if (firstError == 0) firstError = errno;
  return false;
}

void CheckStandardOutputAtExit(std::string_view program) {
  programName = program;
  [[maybe_unused]] static const int registered = std::atexit(CheckAtExit);
}

}  // namespace kernel
