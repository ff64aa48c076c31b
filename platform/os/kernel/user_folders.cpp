#include "kernel/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "kernel/ascii.h"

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

}  // namespace

std::filesystem::path UserConfigDirectory(std::string_view program) {
  return BaseDirectory("XDG_CONFIG_HOME", ".config") / program;
}

std::filesystem::path UserCacheDirectory(std::string_view program) {
  return BaseDirectory("XDG_CACHE_HOME", ".cache") / program;
}

}  // namespace kernel
