// The registration database: a tree of keys, each with one text, kept in a file.
//
// Paths are separated by "\" and compared without regard to case. The file is reg.dat in the
// user's profile directory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ole {

/// Names a key and holds nothing open, so there is nothing to close.
struct RegistryKey {
  std::string path;
};

inline const RegistryKey HKEY_CLASSES_ROOT{};

/// An empty `subKey` stands for the key itself in all of these.
std::optional<RegistryKey> RegOpenKey(const RegistryKey& parent, std::string_view subKey);
std::optional<std::string> RegQueryValue(const RegistryKey& key, std::string_view subKey = {});

/// Creates missing keys on the way. False, with nothing changed and errno saying why, when the file
/// cannot be written.
bool RegSetValue(const RegistryKey& key, std::string_view subKey, std::string_view value);

/// The name of a key's child, counted from 0 in alphabetical order.
std::optional<std::string> RegEnumKey(const RegistryKey& key, size_t index);

/// The file that holds the database.
std::filesystem::path RegistryFile();

}  // namespace ole
