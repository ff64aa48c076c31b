#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kxlibmgr {

/// A library file: named entries of bytes. Changes reach the file when it is closed.
class Library {
 public:
  /// Nothing when the file is missing, cannot be read or is damaged.
  static std::optional<Library> Open(std::filesystem::path path);
  /// An empty library, which replaces the file when it is closed.
  static Library Create(std::filesystem::path path);

  /// The bytes of an entry, or null.
  const std::string* Find(std::string_view name) const;
  /// Adds an entry, or replaces the one of that name.
  void Put(std::string_view name, std::string bytes);
  /// Removes an entry if it is present.
  void Remove(std::string_view name);

  /// Writes the changes, if there are any. False leaves the file as it was.
  bool Close();

 private:
  explicit Library(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> entries_;
  bool changed_ = false;
};

}  // namespace kxlibmgr
