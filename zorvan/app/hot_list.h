#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zorvan/app/local_files.h"

namespace zorvan {

struct ProgramState;

/// The name itself when it has a separator, else that name among the user's files.
UserFile HotListFileOf(const ProgramState& state);

/// The user's favourite pages: a file of lines "address title". Every change is written at once,
/// into the file as it is then, so that what another browser on the same file has added or deleted
/// meanwhile stays: an add appends its line, and a delete removes only the line of that entry.
/// A file that cannot be read is an empty list.
class HotList {
 public:
  explicit HotList(UserFile file);

  const UserFile& file() const { return file_; }

  size_t size() const { return HotListLines.size(); }

  /// The address, for a line that has no title.
  std::string Title(size_t index) const;

  /// The normalised address to open. A "%20" in it is a blank again unless the local file exists
  /// as written.
  std::string Address(size_t index) const;

  /// The first entry with exactly that address.
  std::optional<size_t> Find(std::string_view address) const;

  /// Each changes the list, and is false when the file could not be written, with errno saying why.
  bool Add(std::string_view address, std::string_view title);
  bool Delete(size_t index);

 private:
  /// What the file holds now; none when it is there and cannot be read.
  std::optional<std::vector<std::string>> LinesNow() const;

  UserFile file_;
  std::vector<std::string> HotListLines;
};

}  // namespace zorvan
