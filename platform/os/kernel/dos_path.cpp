/*
 * Maps DOS paths onto the host's file system and back. ResolveDosPath turns backslashes into
 * slashes, makes the path absolute and then matches it name by name from the root, each lookup
 * starting in the folder the earlier ones found. Names with no match are kept as written, so a
 * path to a file not yet made still resolves.
 */
#include "kernel/dos_path.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kernel/code_page.h"

namespace kernel {
namespace {

namespace fs = std::filesystem;

/// The entry of `folder` that is spelled like `name`, exactly or else ignoring case.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // Looks at the link itself, so a dangling one counts as present.
  if (fs::exists(fs::symlink_status(folder / name, error))) return name;
  std::optional<std::string> best;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string candidate = entry->path().filename();
    // The least spelling wins, whatever order the folder is read in: "readme" finds "README"
    // before "Readme".
    if (EqualsIgnoringCase(candidate, name) && (!best || candidate < *best)) {
      best = std::move(candidate);
    }
  }
  return best;
}

/// The entry of `folder` that `name` stands for. What a user types is Windows-1252, while the
/// host's names are mostly UTF-8.
std::string MatchEntry(const fs::path& folder, const std::string& name) {
  if (const auto entry = FindEntry(folder, name)) return *entry;
  const std::string utf8 = AnsiToUtf8(name);
  return utf8 == name ? name : FindEntry(folder, utf8).value_or(name);
}

}  // namespace

std::optional<fs::path> ResolveDosPath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string text(path);
  std::ranges::replace(text, '\\', '/');
  if (text.size() >= 2 && IsAlpha(text[0]) && text[1] == ':') {
    if (ToLower(text[0]) != 'c') return std::nullopt;
    // Even "c:notes" starts from the root, as "/notes".
    text.replace(0, 2, "/");
  }
  std::error_code error;
  // Any ".." is folded away as text, before links are followed.
  const fs::path written = fs::absolute(text, error).lexically_normal();
  if (error) return std::nullopt;
  fs::path resolved = "/";
  for (const fs::path& name : written.relative_path()) resolved /= MatchEntry(resolved, name);
  return resolved;
}

std::string ToDosPath(const fs::path& path) {
  std::error_code error;
  std::string text = fs::absolute(path, error).lexically_normal();
  std::ranges::replace(text, '/', '\\');
  return "c:" + text;
}

bool IsSameFile(std::string_view first, std::string_view second) {
  const auto firstFile = ResolveDosPath(first);
  const auto secondFile = ResolveDosPath(second);
  std::error_code error;
  // Compares the files themselves, so two links to one file match; a missing file gives false.
  return firstFile && secondFile && fs::equivalent(*firstFile, *secondFile, error);
}

}  // namespace kernel
