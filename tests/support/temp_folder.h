#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A fresh folder, removed with all it holds. Its name has only lower-case letters, digits and '-'.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Root() const { return root_; }

  /// The full path of `name` in this folder.
  std::string Path(std::string_view name) const { return (root_ / name).string(); }

  /// Writes the file `name`, making the folders on its way, and returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

  /// The bytes of the file `name`; throws when it cannot be read.
  std::string Read(std::string_view name) const;

  bool Has(std::string_view name) const { return std::filesystem::exists(root_ / name); }

 private:
  std::filesystem::path root_;
};

}  // namespace support
