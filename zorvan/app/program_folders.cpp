/*
 * Takes two folders from the host's per-user directories, and derives `/opt/x/share/zorvan` from a
 * program folder of `/opt/x/bin`.
 */
#include "zorvan/app/program_folders.h"

#include "kernel/user_folders.h"

namespace zorvan {

ProgramFolders ProgramFolders::Of(const std::filesystem::path& programFolder) {
  constexpr std::string_view kName = "zorvan";
  return {.settings = kernel::UserConfigDirectory(kName),
          .cache = kernel::UserCacheDirectory(kName),
          .data = programFolder.parent_path() / "share" / kName};
}

}  // namespace zorvan
