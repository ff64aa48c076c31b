// A cap on the size of every file that the process writes, which fails a write as a full disk does.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace support {

/// While it lives, a write beyond `bytes` of a file fails with File too large, in place of the
/// signal that would end the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit old_{};
  sighandler_t signal_ = SIG_DFL;
};

}  // namespace support
