#include "kernel/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "kernel/ascii.h"
#include "kernel/file.h"

namespace kernel {
namespace {

/// The folder that the variable names, when it is an absolute path; a relative one is no folder,
/// as the XDG rules have it.
std::filesystem::path FolderNamedBy(const char* variable) {
  std::filesystem::path folder = View(std::getenv(variable));
  return folder.is_absolute() ? folder : std::filesystem::path();
}

/// $HOME, or else the home folder of the user's account, so that nothing lands in the current
/// directory when the variable is missing.
std::filesystem::path HomeDirectory() {
  std::filesystem::path home = FolderNamedBy("HOME");
  if (!home.empty()) return home;
  const passwd* account = getpwuid(getuid());
  return account != nullptr ? std::filesystem::path(View(account->pw_dir)) : "/";
}

/// The folder that the variable names, or else that folder of the home directory.
std::filesystem::path BaseDirectory(const char* variable, std::string_view inHome) {
  std::filesystem::path base = FolderNamedBy(variable);
  return base.empty() ? HomeDirectory() / inHome : base;
}

/// The folder that the line `XDG_<NAME>_DIR="$HOME/..."` or `="/..."` of the user's folder list
/// names, the last such line as the shell reads the list; empty when the list has none.
std::filesystem::path ListedUserFolder(std::string_view name) {
  const auto list = ReadFile(BaseDirectory("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  const std::string key = "XDG_" + std::string(name) + "_DIR=\"";
  std::string_view lines = list ? std::string_view(*list) : std::string_view();
  std::filesystem::path folder;
  while (!lines.empty()) {
    std::string_view line = TrimLeft(TakeUntil(lines, '\n'));
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    std::string value;
    for (size_t at = 0; at < line.size() && line[at] != '"'; ++at) {
      if (line[at] == '\\' && at + 1 < line.size()) ++at;
      value += line[at];
    }
    constexpr std::string_view kHome = "$HOME";
    if (value == kHome || value.starts_with("$HOME/")) {
      folder = HomeDirectory() / value.substr(std::min(value.size(), kHome.size() + 1));
    } else if (value.starts_with('/')) {
      folder = value;
    }
  }
  return folder;
}

}  // namespace

std::filesystem::path UserDocumentsDirectory() {
  const std::filesystem::path listed = ListedUserFolder("DOCUMENTS");
  std::error_code error;
  return !listed.empty() && std::filesystem::is_directory(listed, error) ? listed : HomeDirectory();
}

std::filesystem::path UserConfigDirectory(std::string_view program) {
  return BaseDirectory("XDG_CONFIG_HOME", ".config") / program;
}

std::filesystem::path UserCacheDirectory(std::string_view program) {
  return BaseDirectory("XDG_CACHE_HOME", ".cache") / program;
}

}  // namespace kernel
