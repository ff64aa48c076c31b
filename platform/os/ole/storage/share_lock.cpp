#include "platform/os/ole/storage/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/ole/storage/element.h"
#include "platform/os/ole/storage/file_fault.h"

namespace ole {
namespace {

/// An opener declares each of these by a shared lock on one byte, far beyond the end of the file.
enum Declaration : off_t { kReads = off_t{1} << 40, kWrites, kDeniesReading, kDeniesWriting };

flock ByteLock(short type, Declaration byte) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
}

// A file system without locks fails both calls, and so refuses nobody.
void Declare(int descriptor, Declaration declaration) {
  flock lock = ByteLock(F_RDLCK, declaration);
  fcntl(descriptor, F_OFD_SETLK, &lock);
}

bool AnotherDeclares(int descriptor, Declaration declaration) {
  flock lock = ByteLock(F_WRLCK, declaration);
  return fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

ShareLock::~ShareLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

HRESULT ShareLock::Open(const std::filesystem::path& path) {
  if (descriptor_ >= 0) close(descriptor_);
  // Without O_NONBLOCK, opening a pipe would wait for its writer.
  descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor_ < 0) return NoteOpenFailure(errno);
  struct stat status {};
  if (fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) return S_OK;
  NoteFileProblem(kNotRegularFile);
  return STG_E_ACCESSDENIED;
}

HRESULT ShareLock::Claim(const std::filesystem::path& path) {
  // Another process's save may replace the file meanwhile, and a claim on the old one is void.
  constexpr int kMaxRetries = 100;
  HRESULT result = ClaimOnce(path);
  for (int retry = 0; retry < kMaxRetries && Succeeded(result) && !Holds(path); ++retry) {
    result = ClaimOnce(path);
  }
  return result;
}

HRESULT ShareLock::ClaimOnce(const std::filesystem::path& path) {
  if (const HRESULT failure = Open(path)) return failure;
  if (Writes(mode_.access) && access(path.c_str(), W_OK) != 0) return NoteOpenFailure(errno);

  const bool exclusive = mode_.sharing == Sharing::Exclusive;
  const struct {
    bool applies;
    Declaration own;
    Declaration opposed;
  } rules[] = {
      {Reads(mode_.access), kReads, kDeniesReading},
      {Writes(mode_.access), kWrites, kDeniesWriting},
      {exclusive || mode_.sharing == Sharing::DenyRead, kDeniesReading, kReads},
      {exclusive || mode_.sharing == Sharing::DenyWrite, kDeniesWriting, kWrites},
  };
  // Declaring before looking keeps two openers that race from both getting through.
  for (const auto& rule : rules) {
    if (rule.applies) Declare(descriptor_, rule.own);
  }
  const auto isOpposed = [&](const auto& rule) {
    return rule.applies && AnotherDeclares(descriptor_, rule.opposed);
  };
  if (!std::ranges::any_of(rules, isOpposed)) return S_OK;
  NoteFileProblem(kInUse);
  return STG_E_SHAREVIOLATION;
}

bool ShareLock::Holds(const std::filesystem::path& path) const {
  struct stat claimed {};
  struct stat named {};
  return fstat(descriptor_, &claimed) == 0 && stat(path.c_str(), &named) == 0 &&
         claimed.st_dev == named.st_dev && claimed.st_ino == named.st_ino;
}

bool ShareLock::OpenElsewhere() const {
  // Every opener declares that it reads or that it writes.
  return AnotherDeclares(descriptor_, kReads) || AnotherDeclares(descriptor_, kWrites);
}

std::string ShareLock::Beginning(size_t length) const {
  std::string bytes(length, '\0');
  bytes.resize(
      static_cast<size_t>(std::max<ssize_t>(pread(descriptor_, bytes.data(), length, 0), 0)));
  return bytes;
}

}  // namespace ole
