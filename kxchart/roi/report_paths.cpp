// Moves the registered paths of the report writer's server.
#include <algorithm>
#include <optional>
#include <string>

#include "kernel/ascii.h"
#include "kernel/guarded.h"
#include "kernel/module.h"
#include "kxchart/roi/task.h"
#include "ole/registry.h"

namespace {

constexpr std::string_view kKeys[] = {
    R"(Tandric.Report.040\shell\print\command)",
    R"(Tandric.Report.040\shell\open\command)",
    R"(Tandric.Report.040\protocol\StdFileEditing\server)",
    R"(CLSID\{7E41B301-5C2A-11CE-A3F0-0040A7C2B519}\DefaultIcon)",
    R"(CLSID\{7E41B301-5C2A-11CE-A3F0-0040A7C2B519}\LocalServer)",
    R"(CLSID\{7E41B311-5C2A-11CE-A3F0-0040A7C2B519}\LocalServer)",
    R"(CLSID\{7E41B302-5C2A-11CE-A3F0-0040A7C2B519}\LocalServer)",
};

constexpr size_t kMaxValueLength = 255;
constexpr size_t kMaxNamePartLength = 31;

/// The directory, ready for a file name to follow. One of the host's keeps to its own separator.
std::string AsPrefix(std::string directory) {
  if (directory.empty() || directory.ends_with('\\') || directory.ends_with('/')) return directory;
  const size_t last = directory.find_last_of("\\/");
  return directory + (last == directory.npos ? '\\' : directory[last]);
}

/// The command with its program in another directory; nothing when it has none or is too long.
std::optional<std::string> Moved(std::string_view command, std::string_view prefix) {
  std::string_view arguments = kernel::TrimLeft(command, " ");
  const std::string_view path = kernel::TakeUntil(arguments, ' ');
  const std::string_view file = path.substr(path.find_last_of("\\/:") + 1);
  const size_t stemLength = std::min(file.rfind('.'), file.size());

  std::string moved = std::string(prefix).append(file);
  if (!arguments.empty()) moved.append(" ").append(arguments);
  const bool fits = std::max(command.size(), moved.size()) <= kMaxValueLength &&
                    std::max(stemLength, file.size() - stemLength) <= kMaxNamePartLength;
  return !path.empty() && fits ? std::optional(moved) : std::nullopt;
}

}  // namespace

int32_t KXROI_OLEUPDATEREPMINTPATH(const char* directory) {
  kernel::Guarded([&] {
    const std::filesystem::path own = kernel::GetModuleFileName(kernel::ThisModule()).parent_path();
    const std::string prefix = AsPrefix(directory != nullptr ? directory : own.c_str());
    for (const std::string_view key : kKeys) {
      const std::string command = ole::RegQueryValue(ole::HKEY_CLASSES_ROOT, key).value_or("");
      if (const auto moved = Moved(command, prefix)) {
        ole::RegSetValue(ole::HKEY_CLASSES_ROOT, key, *moved);
      }
    }
  });
  return 0;
}
