#include "kernel/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "kernel/scope.h"

namespace kernel {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask
constexpr mode_t kNewFolderMode = 0777;
constexpr mode_t kPermissionBits = 0777;
constexpr int kMaxLinks = 40;         // as many as the system follows in one path
constexpr int kMaxFolderDepth = 256;  // of folders made for one file, links included

/// Makes `folder`, and the folders above it that are missing, where its links lead. Each folder
/// made is added to `made`, outer ones first. 0, or the system's error code.
int MakeMissingFolders(const std::filesystem::path& folder,
                       std::vector<std::filesystem::path>& made, int depth = 0) {
  if (folder.empty()) return 0;
  if (depth == kMaxFolderDepth) return ELOOP;
  std::error_code error;
  const std::filesystem::path name = FinalName(folder, error);
  if (error) return error.value();
  struct stat status {};
  const auto isFolder = [&] { return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode); };
  if (isFolder()) return 0;
  if (status.st_mode != 0) return ENOTDIR;
  if (errno != ENOENT) return errno;
  const std::filesystem::path parent = name.parent_path();
  if (parent != name) {
    if (const int failure = MakeMissingFolders(parent, made, depth + 1)) return failure;
  }
  if (mkdir(name.c_str(), kNewFolderMode) == 0) {
    made.push_back(name);
    return 0;
  }
  const int failure = errno;
  return failure == EEXIST && isFolder() ? 0 : failure;  // another made it meanwhile
}

/// Makes a file in `folder` under a name that nothing has yet. Returns its descriptor, or -1.
int CreateUnique(const std::filesystem::path& folder, mode_t mode, std::filesystem::path& path) {
  std::random_device random;
  int descriptor = -1;
  do {
    path = folder / (".kx" + std::to_string(random()) + ".tmp");
    descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EEXIST);
  return descriptor;
}

/// Writes the whole of `bytes`. 0, or the system's error code.
int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size()));
    if (count <= 0) return count < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  return 0;
}

/// Opens a regular file for reading and tells its size; -1 for any other kind of file.
int OpenRegularFile(const std::filesystem::path& path, size_t& size) {
  // Without O_NONBLOCK, opening a pipe would wait for its writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return -1;
  }
  size = static_cast<size_t>(status.st_size);
  return descriptor;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  size_t size = 0;
  const int descriptor = OpenRegularFile(path, size);
  if (descriptor < 0) return std::nullopt;
  const ScopeExit closer([&] { close(descriptor); });

  std::string bytes(size, '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(read(descriptor, &bytes[filled], bytes.size() - filled));
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    filled += static_cast<size_t>(count);
  }
  bytes.resize(filled);
  return bytes;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  ReplacementFile file(path);
  if (file.Write(bytes) && file.Commit()) return true;
  errno = file.Error();
  return false;
}

bool MakeFolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> made;
  const int failure = MakeMissingFolders(folder, made);
  if (failure != 0) errno = failure;
  return failure == 0;
}

bool ReplaceFileInNewFolders(const std::filesystem::path& path, std::string_view bytes) {
  std::vector<std::filesystem::path> made;
  const int unmade = MakeMissingFolders(path.parent_path(), made);
  if (unmade == 0 && ReplaceFile(path, bytes)) return true;
  const int why = unmade != 0 ? unmade : errno;
  // Only what this call made is taken back, and only while nothing else has been put there.
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder) rmdir(folder->c_str());
  errno = why;
  return false;
}

std::filesystem::path FinalName(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  std::filesystem::path name = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) {
      if (errno == ENOENT) return name;  // nothing there, or a folder on the way is missing
      error.assign(errno, std::generic_category());
      return {};
    }
    if (!S_ISLNK(status.st_mode)) return name;
    if (links == kMaxLinks) {
      error.assign(ELOOP, std::generic_category());
      return {};
    }
    const std::filesystem::path target = std::filesystem::read_symlink(name, error);
    if (error) return {};
    // A relative target starts from the link's own folder.
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
}

std::optional<std::filesystem::path> CreateTempFile(std::string_view prefix) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  std::string name = (folder / prefix).string() + "XXXXXX";
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  close(descriptor);
  return name;
}

NewFile::NewFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  path_ = FinalName(path, error);
  if (error) {
    error_ = error.value();
    return;
  }
  descriptor_ =
      open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kNewFileMode);
  if (!Made()) {
    error_ = errno;
  } else if (const int failure = WriteAll(descriptor_, bytes)) {
    Remove();
    error_ = failure;
  }
}

NewFile::~NewFile() {
  if (Made()) close(descriptor_);
}

bool NewFile::Remove() {
  if (!Made()) return false;
  struct stat named {};
  struct stat made {};
  // Not through a link: a link put in its place is not the file made.
  const bool same = lstat(path_.c_str(), &named) == 0 && fstat(descriptor_, &made) == 0 &&
                    named.st_dev == made.st_dev && named.st_ino == made.st_ino;
  const bool removed = same && unlink(path_.c_str()) == 0;
  close(std::exchange(descriptor_, -1));
  return removed;
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target) {
  std::error_code error;
  // The link stays, and what it leads to is written, even a file that is not there yet.
  target_ = FinalName(target, error);
  if (!error && !target_.empty()) target_ = std::filesystem::absolute(target_, error);
  struct stat status {};
  const bool exists = !error && stat(target_.c_str(), &status) == 0;
  if (error) {
    error_ = error.value();
  } else if (!target_.has_filename() || (exists && S_ISDIR(status.st_mode))) {
    error_ = EISDIR;  // a name that ends in "/" names a folder, as it does to the system
  } else if (exists && !S_ISREG(status.st_mode)) {
    error_ = EPERM;  // a device or a pipe would be replaced, not written into
  } else if (exists && access(target_.c_str(), W_OK) != 0) {
    error_ = errno;
  }
  if (error_ != 0) return;

  const mode_t mode = exists ? status.st_mode & kPermissionBits : kNewFileMode;
  descriptor_ = CreateUnique(target_.parent_path(), mode, temporary_);
  if (!Ok()) error_ = errno;
  if (Ok() && exists) fchmod(descriptor_, mode);  // undoes the umask where the file system can
}

ReplacementFile::~ReplacementFile() { Abandon(); }

bool ReplacementFile::Write(std::string_view bytes) {
  if (!Ok()) return false;
  if (const int failure = WriteAll(descriptor_, bytes)) Fail(failure);
  return Ok();
}

bool ReplacementFile::Commit() {
  if (!Ok()) return false;
  const bool written = close(std::exchange(descriptor_, -1)) == 0;
  if (written && rename(temporary_.c_str(), target_.c_str()) == 0) return true;
  error_ = errno;
  unlink(temporary_.c_str());
  return false;
}

void ReplacementFile::Fail(int error) {
  error_ = error;
  Abandon();
}

void ReplacementFile::Abandon() {
  if (!Ok()) return;
  close(std::exchange(descriptor_, -1));
  unlink(temporary_.c_str());
}

}  // namespace kernel
