#include "platform/os/ole/storage/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <random>
#include <span>
#include <thread>

#include "platform/os/ole/storage/element.h"
#include "platform/os/ole/storage/file_fault.h"

namespace ole {
namespace {

/// An opener that has the file declares each of these by a shared lock on one byte, far beyond the
/// end of the file. Where no lock can be taken, nothing is declared and nobody refused.
enum Declaration : off_t { kReads = off_t{1} << 40, kWrites, kDeniesReading, kDeniesWriting };

/// While it claims the file, an opener declares the same on bytes of their own, this far on.
constexpr off_t kWhileClaiming = 4;

flock ByteLock(short type, off_t start, off_t length = 1) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
}

void Declare(int descriptor, off_t byte) {
  flock lock = ByteLock(F_RDLCK, byte);
  fcntl(descriptor, F_OFD_SETLK, &lock);
}

void WithdrawClaim(int descriptor) {
  flock lock = ByteLock(F_UNLCK, kReads + kWhileClaiming, kDeniesWriting - kReads + 1);
  fcntl(descriptor, F_OFD_SETLK, &lock);
}

bool AnotherDeclares(int descriptor, off_t byte) {
  flock lock = ByteLock(F_WRLCK, byte);
  return fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

/// How long claims that keep meeting one another go on trying, and so the longest that a claim
/// waits for an answer when another program stops in the middle of its own.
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

/// Declares what applies and answers whether no other opener that has the file opposes it.
bool Contend(int descriptor, std::span<const Rule> rules) {
  const auto anotherOpposes = [&](off_t offset) {
    return std::ranges::any_of(rules, [&](const Rule& rule) {
      return rule.applies && AnotherDeclares(descriptor, rule.opposed + offset);
    });
  };
  // A claim declares before it looks, so that of two that race, the later one's look sees the
  // earlier one. It looks at the claims of others before at the openers who have the file, and an
  // opener declares that it has the file before it withdraws its claim: of two that oppose each
  // other, then, no two get through, and only an opener who has the file refuses another. Claims
  // that meet withdraw and try again after pauses of random length.
  const auto deadline = std::chrono::steady_clock::now() + kContestedFor;
  for (Pause pause;; pause.Wait()) {
    for (const Rule& rule : rules) {
      if (rule.applies) Declare(descriptor, rule.own + kWhileClaiming);
    }
    const bool contested = anotherOpposes(kWhileClaiming);
    const bool refused = anotherOpposes(0);
    if (!contested && !refused) {
      for (const Rule& rule : rules) {
        if (rule.applies) Declare(descriptor, rule.own);
      }
    }
    WithdrawClaim(descriptor);
    if (!contested && !refused) return true;
    if (refused || std::chrono::steady_clock::now() >= deadline) return false;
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
  // Every opener declares that it reads or that it writes, as does one that claims the file.
  return std::ranges::any_of(std::array{off_t{0}, kWhileClaiming}, [&](off_t offset) {
    return AnotherDeclares(descriptor_, kReads + offset) ||
           AnotherDeclares(descriptor_, kWrites + offset);
  });
}

std::string ShareLock::Beginning(size_t length) const {
  std::string bytes(length, '\0');
  bytes.resize(
      static_cast<size_t>(std::max<ssize_t>(pread(descriptor_, bytes.data(), length, 0), 0)));
  return bytes;
}

}  // namespace ole
