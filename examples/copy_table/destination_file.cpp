#include "examples/copy_table/destination_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "kernel/file.h"

namespace destination_file {
namespace {

/// What the database itself would make the file with.
constexpr mode_t kNewFileMode = 0644;

/// How often a lock that another program holds is asked for again.
constexpr std::chrono::milliseconds kLockRetry{10};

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

/// Takes the shared lock, waiting at most kLockWait for a program that holds it for itself.
int LockShared(int descriptor) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    if (Lock(descriptor, LOCK_SH | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(kLockRetry);
  }
}

/// Whether a journal that the database may still need lies beside `path`.
bool HasJournal(const std::string& path) {
  for (const char* journal : kJournals) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path + journal, error))) {
      return true;
    }
  }
  return false;
}

/// Runs `change` on the file open as `descriptor` unless another descriptor of the file is open,
/// in this process or another: the system grants a write lease only then, and holds off whoever
/// opens the file meanwhile. Where it grants none for another reason, as to a user who does not
/// own the file, or on a file system without leases, `change` runs all the same.
template <typename Change>
bool UnlessOpenElsewhere(int descriptor, const Change& change) {
  // Whoever opens the file while the lease is held makes the system signal its holder, which by
  // default would end the copy.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before = {};
  sigaction(SIGIO, &ignore, &before);
  const bool leased = fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0;
  const bool openElsewhere = !leased && (errno == EAGAIN || errno == EBUSY);
  const bool changed = !openElsewhere && change();
  if (leased) fcntl(descriptor, F_SETLEASE, F_UNLCK);
  sigaction(SIGIO, &before, nullptr);
  return changed;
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
    // A copy holds the lock for itself only while it takes back the file; another program may
    // hold it for longer, and is waited for no longer than the database waits.
    if (LockShared(descriptor_) != 0) {
      const int error = errno;
      if (made_) UnlessOpenElsewhere(descriptor_, [&] { return unlink(madePath_.c_str()) == 0; });
      close(descriptor_);
      ThrowSystemError(error);
    }
    if (Names(path_, descriptor_)) {
      foundEmpty_ = !made_ && Empty() && ReopenForWriting();
      return;
    }
    close(descriptor_);
  }
}

DestinationFile::~DestinationFile() { close(descriptor_); }

bool DestinationFile::ReopenForWriting() {
  const int writing = open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (writing < 0) return false;
  struct stat reopened {};
  struct stat opened {};
  // The shared lock that this copy holds already keeps every other lock from coming between.
  const bool same = fstat(writing, &reopened) == 0 && fstat(descriptor_, &opened) == 0 &&
                    S_ISREG(reopened.st_mode) && SameFile(reopened, opened) &&
                    Lock(writing, LOCK_SH | LOCK_NB) == 0;
  close(same ? descriptor_ : writing);
  if (same) descriptor_ = writing;
  return same;
}

bool DestinationFile::StillNamed() const { return Names(path_, descriptor_); }

bool DestinationFile::Empty() const {
  struct stat opened {};
  return fstat(descriptor_, &opened) == 0 && opened.st_size == 0;
}

bool DestinationFile::TakeAlone() {
  // A conversion that is refused lets the shared lock go as well (flock(2)).
  if (Lock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    Share();
    return false;
  }
  // The database locks parts of the file while it reads or writes; any lock that another process
  // holds on it is in the way of this probe.
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(descriptor_, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK) return true;
  Share();
  return false;
}

bool DestinationFile::Share() { return LockShared(descriptor_) == 0; }

bool DestinationFile::TakeBack() {
  if (!(made_ || foundEmpty_) || HasJournal(madePath_) || !Names(madePath_, descriptor_)) {
    return false;
  }
  return UnlessOpenElsewhere(descriptor_, [&] {
    return made_ ? unlink(madePath_.c_str()) == 0 : ftruncate(descriptor_, 0) == 0;
  });
}

}  // namespace destination_file
