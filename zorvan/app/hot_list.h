#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

/// The name itself when it has a separator, else that name in the program's directory.
std::string HotListPath(std::string_view hotListFile, std::string_view programDirectory);

/// The user's favourite pages: a file of lines "address title". Every change is written at once,
/// and a file that cannot be read or written is passed over in silence.
class HotList {
 public:
  explicit HotList(std::string path);

  size_t size() const { return HotListLines.size(); }

  /// The address, for a line that has no title.
  std::string Title(size_t index) const;

  /// The normalised address to open. A "%20" in it is a blank again unless the local file exists
  /// as written.
  std::string Address(size_t index) const;

  /// The first entry with exactly that address.
  std::optional<size_t> Find(std::string_view address) const;

  void Add(std::string_view address, std::string_view title);
  void Delete(size_t index);

 private:
  std::string path_;
  std::vector<std::string> HotListLines;
};

}  // namespace zorvan
