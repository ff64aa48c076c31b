// Who may have a file open at the same time, in this process or in another.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "ole/storage.h"

namespace ole {

/// One opener's claim on a regular file.
class ShareLock {
 public:
  explicit ShareLock(StorageMode mode) : mode_(mode) {}
  ShareLock(const ShareLock&) = delete;
  ShareLock& operator=(const ShareLock&) = delete;
  ~ShareLock();

  StorageMode mode() const { return mode_; }

  void Swap(ShareLock& other) {
    std::swap(mode_, other.mode_);
    std::swap(descriptor_, other.descriptor_);
  }

  /// Claims the file that has this path now, in place of any claimed before.
  /// STG_E_SHAREVIOLATION when this opener and another deny what the other does.
  HRESULT Claim(const std::filesystem::path& path);

  /// Whether the claimed file is still the one with this path.
  bool Holds(const std::filesystem::path& path) const;

  /// Whether another opener, in this process or in another, has the claimed file open.
  bool OpenElsewhere() const;

  /// The first bytes of the claimed file.
  std::string Beginning(size_t length) const;

  /// Opens the file without a claim, to look at its beginning.
  HRESULT Open(const std::filesystem::path& path);

 private:
  HRESULT ClaimOnce(const std::filesystem::path& path);

  StorageMode mode_;
  int descriptor_ = -1;
};

}  // namespace ole
