#include "kernel/dos_path.h"

#include <algorithm>

#include "kernel/ascii.h"

namespace kernel {
namespace {

namespace fs = std::filesystem;

/// The entry of `folder` that `name` stands for.
fs::path MatchEntry(const fs::path& folder, const fs::path& name) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder / name, error))) return name;
  std::optional<std::string> best;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string candidate = entry->path().filename();
    if (EqualsIgnoringCase(candidate, name.native()) && (!best || candidate < *best)) {
      best = std::move(candidate);
    }
  }
  return best ? fs::path(*best) : name;
}

}  // namespace

std::optional<fs::path> ResolveDosPath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string text(path);
  std::ranges::replace(text, '\\', '/');
  if (text.size() >= 2 && IsAlpha(text[0]) && text[1] == ':') {
    if (ToLower(text[0]) != 'c') return std::nullopt;
    text.replace(0, 2, "/");
  }
  std::error_code error;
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
  return firstFile && secondFile && fs::equivalent(*firstFile, *secondFile, error);
}

}  // namespace kernel
