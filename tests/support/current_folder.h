#pragma once

#include <filesystem>

namespace support {

/// Makes a folder the current directory until the scope ends.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder) {
    std::filesystem::current_path(folder);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;
  ~CurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(former_, ignored);
  }

 private:
  std::filesystem::path former_ = std::filesystem::current_path();
};

}  // namespace support
