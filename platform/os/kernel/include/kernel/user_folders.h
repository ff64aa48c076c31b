// The folders in which this host keeps a user's files for each program, after the XDG base
// directory rules. None of them need exist yet.
#pragma once

#include <filesystem>
#include <string_view>

namespace kernel {

/// $XDG_CONFIG_HOME/<program>, or ~/.config/<program>: settings and what the user keeps.
std::filesystem::path UserConfigDirectory(std::string_view program);

/// $XDG_CACHE_HOME/<program>, or ~/.cache/<program>: what can be made again.
std::filesystem::path UserCacheDirectory(std::string_view program);

/// The user's documents folder as the desktop's list of user folders names it, when it is there;
/// else the home directory.
std::filesystem::path UserDocumentsDirectory();

}  // namespace kernel
