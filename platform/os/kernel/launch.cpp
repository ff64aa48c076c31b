#include "kernel/launch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "kernel/ascii.h"
#include "kernel/dos_path.h"

namespace kernel {
namespace {

namespace fs = std::filesystem;

/// The desktop's programs for a classic one, best first. Rows of one name continue each other.
struct Substitute {
  std::string_view classic;
  std::string_view programs;
};

constexpr std::string_view kTextEditors =
    "gnome-text-editor gedit kate kwrite mousepad pluma xed featherpad leafpad xedit";

constexpr Substitute kSubstitutes[] = {
    {"notepad.exe", kTextEditors},
    {"write.exe", "lowriter abiword"},
    {"write.exe", kTextEditors},
    {"mplayer.exe", "mpv vlc totem mplayer ffplay"},
};

constexpr std::string_view kSoundPlayers = "pw-play paplay aplay play mpv";
constexpr std::string_view kDesktopOpener = "xdg-open";

// The child starts the program and ends at once, which leaves the reaping to the system.
bool Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> vector;
  for (const std::string& argument : arguments) {
    vector.push_back(const_cast<char*>(argument.c_str()));
  }
  vector.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const pid_t program = fork();
    if (program == 0) {
      setsid();
      closefrom(STDERR_FILENO + 1);
      execv(vector.front(), vector.data());
    }
    _exit(program > 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = EXIT_FAILURE;
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status == 0;
}

std::optional<fs::path> FindExecutable(std::string_view path) {
  auto file = ResolveDosPath(path);
  std::error_code error;
  if (file && fs::is_regular_file(*file, error) && access(file->c_str(), X_OK) == 0) return file;
  return std::nullopt;
}

std::optional<fs::path> FindOnPath(std::string_view name) {
  std::string_view folders = View(std::getenv("PATH"));
  while (!folders.empty()) {
    const fs::path folder = TakeUntil(folders, ':');
    if (!folder.is_absolute()) continue;
    if (auto program = FindExecutable((folder / name).native())) return program;
  }
  return std::nullopt;
}

std::optional<fs::path> FindFirstOnPath(std::string_view names) {
  while (!names.empty()) {
    if (auto program = FindOnPath(TakeUntil(names, ' '))) return program;
  }
  return std::nullopt;
}

std::optional<fs::path> FindProgram(std::string_view name, DesktopOpener opener) {
  if (name.find_first_of("/\\") != std::string_view::npos) return FindExecutable(name);
  if (auto program = FindOnPath(name)) return program;
  bool isClassic = false;
  for (const Substitute& substitute : kSubstitutes) {
    if (!EqualsIgnoringCase(name, substitute.classic)) continue;
    isClassic = true;
    if (auto program = FindFirstOnPath(substitute.programs)) return program;
  }
  return isClassic && opener == DesktopOpener::Allowed ? FindOnPath(kDesktopOpener) : std::nullopt;
}

bool Start(const std::optional<fs::path>& program, std::vector<std::string> options,
           const fs::path& file) {
  std::error_code error;
  if (!program || !fs::is_regular_file(file, error) || fs::equivalent(*program, file, error)) {
    return false;
  }
  options.insert(options.begin(), *program);
  options.push_back(fs::absolute(file, error));
  return spawnSeam(options);
}

}  // namespace

Seam<bool(const std::vector<std::string>&)> spawnSeam(Spawn);

bool StartProgram(std::string_view command, const fs::path& file, DesktopOpener opener) {
  std::vector<std::string> words;
  while (!(command = TrimLeft(command)).empty()) words.emplace_back(TakeUntil(command, ' '));
  if (words.empty()) return false;
  return Start(FindProgram(words.front(), opener), {words.begin() + 1, words.end()}, file);
}

bool PlaySound(const fs::path& file) { return Start(FindFirstOnPath(kSoundPlayers), {}, file); }

}  // namespace kernel
