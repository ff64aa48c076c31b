// Profile files: "[section]" lines, each followed by "key=value" lines. Names are case-blind.
// A file is named by a path, or by a bare name that is looked up in ProfileDirectory().
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

/// $XDG_CONFIG_HOME/korbex, or ~/.config/korbex.
std::filesystem::path ProfileDirectory();

/// The value without the white space or the pair of quotes around it; nothing when it is not set.
std::optional<std::string> GetPrivateProfileString(std::string_view section, std::string_view key,
                                                   const std::filesystem::path& file);

/// The number with which the value begins (0 when it has none), or `fallback` when it is not set.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback,
                             const std::filesystem::path& file);

/// Sets one value and keeps the rest of the file. Fails for a text that holds a line break.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file);

/// The platform's own profile.
inline constexpr std::string_view kSystemProfile = "win.ini";

inline std::optional<std::string> GetProfileString(std::string_view section, std::string_view key) {
  return GetPrivateProfileString(section, key, kSystemProfile);
}

}  // namespace kernel
