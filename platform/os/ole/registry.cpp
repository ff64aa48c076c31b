/*
 * Keeps a tree of keys, each with one string value, in a text file, and serves the functions that
 * open, read, set and enumerate keys from a copy in memory. Those go through Database::Current,
 * which rebuilds the copy when the file's text has changed. Setting a different value rewrites the
 * entire file. A pointer into the keys is good only until the next call of Current, so the
 * functions return copies.
 */
#include "ole/registry.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/format.h"
#include "kernel/profile.h"

namespace ole {
namespace {

constexpr char kSeparator = '\\';
constexpr char kEscape = '%';

/// The file has a line "path=value" for each key; the characters that would break it are escaped.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const bool special = c == kEscape || c == '=' || c == '\n' || c == '\r';
    // An equals sign becomes %3D. The escape character is escaped too, so a literal "%3D" is
    // written as "%253D" and reads back unchanged.
    escaped += special ? kernel::Format("%%%02X", c) : std::string(1, c);
  }
  return escaped;
}

std::string Unescaped(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after it: "%41" gives 'A', while "%4" at the end and "%zz"
    // are kept as they stand.
    const bool hasRoom = text[i] == kEscape && i + 2 < text.size();
    const int high = hasRoom ? kernel::HexDigitValue(text[i + 1]) : -1;
    const int low = hasRoom ? kernel::HexDigitValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) {
      plain += text[i];
    } else {
      plain += static_cast<char>(high << 4 | low);
      i += 2;
    }
  }
  return plain;
}

std::string Joined(std::string_view parent, std::string_view child) {
  std::string path(parent);
  // An empty child names the parent itself, and a child of the root gets no leading separator.
  if (!parent.empty() && !child.empty()) path += kSeparator;
  return path.append(child);
}

class Database {
 public:
  /// The keys as the file has them now; another process may have changed it.
  static Database& Current() {
    static auto& database = *new Database;
    database.Refresh();
    return database;
  }

  const std::string* Value(const std::string& path) const {
    const auto found = keys_.find(path);
    return found == keys_.end() ? nullptr : &found->second.value;
  }

  std::optional<std::string> Child(const std::string& path, size_t index) const {
    const auto found = keys_.find(path);
    // An index past the last child gives nothing, as a missing key does, which ends an enumeration
    // that counts up from 0.
    if (found == keys_.end() || index >= found->second.children.size()) return std::nullopt;
    return found->second.children[index];
  }

  bool Set(const std::string& path, std::string_view value) {
    // A missing key gives null rather than an empty value, so setting an empty value still creates
    // the key.
    if (const std::string* old = Value(path); old != nullptr && *old == value) return true;
    Make(path).value = value;
    std::string text;
    for (const auto& [name, key] : keys_) text += Escaped(name) + '=' + Escaped(key.value) + '\n';
    const bool written = kernel::ReplaceFileInNewFolders(File(), text);
    // After a failed write the keys in memory are ahead of the file. Without a text to compare,
    // the next Refresh rebuilds them from the file and so drops the change.
    text_ = written ? std::optional(text) : std::nullopt;
    return written;
  }

 private:
  struct Key {
    std::string value;
    std::vector<std::string> children;
  };

  static std::filesystem::path File() { return RegistryFile(); }

  void Refresh() {
    // A file that cannot be read counts as empty.
    std::string text = kernel::ReadFile(File()).value_or("");
    if (text == text_) return;
    text_ = std::move(text);
    // The root key is there even for an empty file, so an empty path can be opened.
    keys_ = {{"", {}}};
    for (std::string_view rest = *text_; !rest.empty();) {
      // TakeUntil also moves its argument past the separator, so `line` holds just the value once
      // the path is taken. A carriage return that belongs to a value is escaped, and trimming
      // cannot lose it.
      std::string_view line = kernel::TrimRight(kernel::TakeUntil(rest, '\n'), "\r");
      const std::string path = Unescaped(kernel::TakeUntil(line, '='));
      Make(path).value = Unescaped(line);
    }
  }

  // Finds the key, adding it and its missing ancestors: "a\b\c" passes through "a", "a\b" and
  // "a\b\c". The pointers stay good during the walk because a std::map does not move its entries
  // on insertion.
  Key& Make(std::string_view path) {
    Key* key = &keys_[""];
    for (std::string reached; !path.empty();) {
      const std::string_view name = kernel::TakeUntil(path, kSeparator);
      reached = Joined(reached, name);
      const auto [entry, isNew] = keys_.try_emplace(reached);
      if (isNew) {
        std::vector<std::string>& siblings = key->children;
        // Siblings stay sorted without regard to case, so a new key can shift the indexes of those
        // after it.
        siblings.emplace(std::ranges::lower_bound(siblings, name, kernel::LessIgnoringCase()),
                         name);
      }
      key = &entry->second;
    }
    return *key;
  }

  std::map<std::string, Key, kernel::LessIgnoringCase> keys_;
  std::optional<std::string> text_;  ///< What the keys were read from.
};

}  // namespace

std::optional<RegistryKey> RegOpenKey(const RegistryKey& parent, std::string_view subKey) {
  RegistryKey key{Joined(parent.path, subKey)};
  if (Database::Current().Value(key.path) == nullptr) return std::nullopt;
  return key;
}

std::optional<std::string> RegQueryValue(const RegistryKey& key, std::string_view subKey) {
  const std::string* value = Database::Current().Value(Joined(key.path, subKey));
  return value == nullptr ? std::nullopt : std::optional(*value);
}

bool RegSetValue(const RegistryKey& key, std::string_view subKey, std::string_view value) {
  return Database::Current().Set(Joined(key.path, subKey), value);
}

std::optional<std::string> RegEnumKey(const RegistryKey& key, size_t index) {
  return Database::Current().Child(key.path, index);
}

std::filesystem::path RegistryFile() { return kernel::ProfileDirectory() / "reg.dat"; }

}  // namespace ole
