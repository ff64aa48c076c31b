#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

/// The list of the files in the cache folder: lines "address name". Failures are silent, and only
/// files directly in the folder are ever deleted.
class CacheIndex {
 public:
  /// Of the folder "cache" in that folder.
  explicit CacheIndex(std::string_view cacheDirectory);

  /// One for each line, in the file's order.
  std::vector<std::string> Addresses() const;

  /// Removes the lines with these numbers, which ascend from 0, and deletes their files.
  void Clean(std::span<const int> numbers) const;

  /// Deletes every listed file, the GIF that each BMP was made from, and the index.
  void CleanAll() const;

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace zorvan
