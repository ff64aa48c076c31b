#include "platform/os/ole/storage/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <span>
#include <thread>

#include "platform/os/ole/storage/element.h"
#include "platform/os/ole/storage/file_fault.h"

namespace ole {
namespace {

/// An opener declares each of these by a shared lock on one byte, far beyond the end of the file.
/// Where no lock can be taken, nothing is declared and nobody refused.
enum Declaration : off_t {
  kReads = off_t{1} << 40,
  kWrites,
  kDeniesReading,
  kDeniesWriting,
  kClaiming,  ///< Held by a claim across its declarations and its look at those of others.
};

flock ByteLock(short type, off_t start, off_t length = 1) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
}

void Declare(int descriptor, Declaration declaration) {
  flock lock = ByteLock(F_RDLCK, declaration);
  fcntl(descriptor, F_OFD_SETLK, &lock);
}

void Withdraw(int descriptor, Declaration first, Declaration last) {
  flock lock = ByteLock(F_UNLCK, first, last - first + 1);
  fcntl(descriptor, F_OFD_SETLK, &lock);
}

bool AnotherDeclares(int descriptor, Declaration declaration) {
  flock lock = ByteLock(F_WRLCK, declaration);
  return fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

/// How long claims that keep meeting one another go on trying, and so the longest that a claim
/// waits for an answer when another program holds the byte of kClaiming.
constexpr auto kContestedFor = std::chrono::seconds(1);

/// A pause of random length, which grows with each one, so that claims that met part.
class Pause {
 public:
  void Wait() {
    thread_local std::minstd_rand random(std::random_device{}());
    std::this_thread::sleep_for(std::uniform_int_distribution<int64_t>(0, limit_.count())(random) *
                                std::chrono::microseconds(1));
    limit_ = std::min(limit_ * 2, kLongest);
  }

 private:
  static constexpr std::chrono::microseconds kLongest{2000};
  std::chrono::microseconds limit_{50};
};

/// What an opener declares, and the declaration of another that refuses it.
struct Rule {
  bool applies;
  Declaration own;
  Declaration opposed;
};

/// Declares what applies and answers whether no other opener's declaration opposes it; the
/// declarations are left in place if so, and withdrawn if not.
bool Contend(int descriptor, std::span<const Rule> rules) {
  const auto isOpposed = [&](const Rule& rule) {
    return rule.applies && AnotherDeclares(descriptor, rule.opposed);
  };
  // Declaring before looking keeps two claims that race from both getting through. So that one of
  // them does, a claim marks itself before it declares, looks for the marks of others before it
  // looks for opposing declarations, and withdraws its declarations before its mark: an opposing
  // declaration without another mark before it is then a settled opener's. Claims that did meet
  // withdraw and try again after pauses of random length. An exclusive lock would make a simpler
  // gate, but only on a descriptor open for writing, which a reader's is not.
  const auto deadline = std::chrono::steady_clock::now() + kContestedFor;
  for (Pause pause;; pause.Wait()) {
    Declare(descriptor, kClaiming);
    for (const Rule& rule : rules) {
      if (rule.applies) Declare(descriptor, rule.own);
    }
    const bool contested = AnotherDeclares(descriptor, kClaiming);
    const bool opposed = std::ranges::any_of(rules, isOpposed);
    if (!opposed) {
      Withdraw(descriptor, kClaiming, kClaiming);
      return true;
    }
    Withdraw(descriptor, kReads, kDeniesWriting);
    Withdraw(descriptor, kClaiming, kClaiming);
    if (!contested || std::chrono::steady_clock::now() >= deadline) return false;
  }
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
  const Rule rules[] = {
      {Reads(mode_.access), kReads, kDeniesReading},
      {Writes(mode_.access), kWrites, kDeniesWriting},
      {exclusive || mode_.sharing == Sharing::DenyRead, kDeniesReading, kReads},
      {exclusive || mode_.sharing == Sharing::DenyWrite, kDeniesWriting, kWrites},
  };
  if (Contend(descriptor_, rules)) return S_OK;
  NoteFileInUse();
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
