#include "examples/copy_table/destination_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "kernel/file.h"

namespace destination_file {
namespace {

/// What the database itself would make the file with.
constexpr mode_t kNewFileMode = 0644;

/// The files that the database keeps beside a database while it writes, or after it was stopped
/// in the middle of writing.
constexpr const char* kJournals[] = {"-journal", "-wal"};

[[noreturn]] void ThrowSystemError(int error) {
  throw std::system_error(error, std::generic_category());
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Whether `path` leads to the file open as `descriptor`.
bool Names(const std::string& path, int descriptor) {
  struct stat named {};
  struct stat opened {};
  return stat(path.c_str(), &named) == 0 && fstat(descriptor, &opened) == 0 &&
         SameFile(named, opened);
}

int Lock(int descriptor, int operation) {
  int outcome = 0;
  do {
    outcome = flock(descriptor, operation);
  } while (outcome != 0 && errno == EINTR);
  return outcome;
}

}  // namespace

DestinationFile::DestinationFile(std::string path) : path_(std::move(path)) {
  // Another copy may make the file, or remove the one that it made, between the steps: each
  // starts again until the name leads to the file that is open and locked.
  for (;;) {
    std::error_code unfollowed;
    madePath_ = kernel::FinalName(path_, unfollowed).string();
    if (unfollowed) ThrowSystemError(unfollowed.value());
    descriptor_ =
        open(madePath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kNewFileMode);
    made_ = descriptor_ >= 0;
    if (!made_) {
      if (errno != EEXIST) ThrowSystemError(errno);
      // What is there is only read here, and a pipe in its place does not make this wait.
      descriptor_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (descriptor_ < 0 && errno == ENOENT) continue;
      if (descriptor_ < 0) ThrowSystemError(errno);
    }
    // A copy holds the lock for itself only while it removes the file, so this waits no longer.
    if (Lock(descriptor_, LOCK_SH) != 0) {
      const int error = errno;
      if (made_) unlink(madePath_.c_str());
      close(descriptor_);
      ThrowSystemError(error);
    }
    if (Names(path_, descriptor_)) return;
    close(descriptor_);
  }
}

DestinationFile::~DestinationFile() { close(descriptor_); }

bool DestinationFile::StillNamed() const { return Names(path_, descriptor_); }

bool DestinationFile::Empty() const {
  struct stat opened {};
  return fstat(descriptor_, &opened) == 0 && opened.st_size == 0;
}

bool DestinationFile::TakeAlone() {
  if (Lock(descriptor_, LOCK_EX | LOCK_NB) != 0) return false;
  // The database locks parts of the file while it reads or writes; any lock that another process
  // holds on it is in the way of this probe.
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return fcntl(descriptor_, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
}

bool DestinationFile::Remove() {
  if (!made_) return false;
  for (const char* journal : kJournals) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(madePath_ + journal, error))) {
      return false;
    }
  }
  return Names(madePath_, descriptor_) && unlink(madePath_.c_str()) == 0;
}

}  // namespace destination_file
