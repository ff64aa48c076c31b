// Where the browser finds its pages and keeps what it writes.
#pragma once

#include <filesystem>

namespace zorvan {

struct ProgramFolders {
  std::filesystem::path settings;  ///< The user's: settings, hot lists, a home page made when none.
  std::filesystem::path cache;     ///< The user's: the page cache.
  std::filesystem::path data;      ///< Installed: the pages, and defaults for the user's files.

  /// The user's folders of this host, and the data that is installed beside `programFolder`, so
  /// that a prefix can be moved as a whole.
  static ProgramFolders Of(const std::filesystem::path& programFolder);
};

}  // namespace zorvan
