#include "kernel/user_folders.h"

#include <cstdlib>

#include "kernel/ascii.h"

namespace kernel {
namespace {

/// The folder that the variable names, or else that folder of the home directory.
std::filesystem::path BaseDirectory(const char* variable, std::string_view inHome) {
  std::filesystem::path base = View(std::getenv(variable));
  if (base.empty()) base = std::filesystem::path(View(std::getenv("HOME"))) / inHome;
  return base;
}

}  // namespace

std::filesystem::path UserConfigDirectory(std::string_view program) {
  return BaseDirectory("XDG_CONFIG_HOME", ".config") / program;
}

std::filesystem::path UserCacheDirectory(std::string_view program) {
  return BaseDirectory("XDG_CACHE_HOME", ".cache") / program;
}

}  // namespace kernel
