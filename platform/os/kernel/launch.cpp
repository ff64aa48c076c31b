/*
 * Starts a desktop program on a file, either for a command or to play a sound. A command's first
 * word is sought as a path or in PATH, then among the substitutes for a classic program; its other
 * words become options before the file. The search leaves its reason for failing in errno, and
 * Start passes that on. Spawn waits until the program has started or failed, not until it ends.
 */
#include "kernel/launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "kernel/ascii.h"
#include "kernel/dos_path.h"
#include "kernel/file_size_limit.h"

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

// The child starts the program and ends at once, which leaves the reaping to the system. A
// program that cannot be started sends back the reason through a pipe that its start closes.
bool Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> vector;
  for (const std::string& argument : arguments) {
    vector.push_back(const_cast<char*>(argument.c_str()));
  }
  vector.push_back(nullptr);

  constexpr int kReport = STDERR_FILENO + 1;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const auto tell = [](int pipe) {
    const int error = errno;
    (void)!write(pipe, &error, sizeof error);
  };
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    const pid_t program = fork();
    if (program == 0) {
      setsid();
      RestoreFileSizeLimitSignal();
      // dup3 fails when both descriptors are the same, and a pipe already at kReport has O_CLOEXEC
      // from pipe2. Moving it there lets closefrom shut everything above without losing the way to
      // report.
      if (report[1] != kReport) dup3(report[1], kReport, O_CLOEXEC);
      closefrom(kReport + 1);
      execv(vector.front(), vector.data());
      tell(kReport);
    } else if (program < 0) {
      tell(report[1]);
    }
    // _exit rather than exit, so that the copied process neither runs the parent's exit handlers
    // nor writes its buffered output a second time.
    _exit(program > 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  if (child < 0) tell(report[1]);
  // The read below meets the end of the pipe only once each write end is closed, this one
  // included.
  close(report[1]);
  int status = EXIT_FAILURE;
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  // A successful execv closes the pipe with nothing written, so read gives 0; a full int is the
  // errno of a fork or execv that failed.
  if (got == sizeof error) {
    errno = error;
    return false;
  }
  return status == 0;
}

std::optional<fs::path> FindExecutable(std::string_view path) {
  auto file = ResolveDosPath(path);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) {
    // A failed look at the file keeps the system's error, while a folder or other thing that is no
    // regular file counts as EACCES.
    errno = error ? error.value() : file && fs::exists(*file, error) ? EACCES : ENOENT;
    return std::nullopt;
  }
  if (access(file->c_str(), X_OK) != 0) return std::nullopt;
  return file;
}

/// What a failed search leaves in errno, as the system's own search of PATH does: Permission denied
/// when it found a file of a name sought that cannot be run, else No such file or directory.
class SearchFailure {
 public:
  // Must follow the failed search directly, before another call changes errno.
  void Note() { denied_ |= errno == EACCES; }
  std::nullopt_t Report() const {
    errno = denied_ ? EACCES : ENOENT;
    return std::nullopt;
  }

 private:
  bool denied_ = false;
};

std::optional<fs::path> FindOnPath(std::string_view name) {
  std::string_view folders = View(std::getenv("PATH"));
  SearchFailure failure;
  while (!folders.empty()) {
    const fs::path folder = TakeUntil(folders, ':');
    if (!folder.is_absolute()) continue;
    if (auto program = FindExecutable((folder / name).native())) return program;
    failure.Note();
  }
  return failure.Report();
}

std::optional<fs::path> FindFirstOnPath(std::string_view names) {
  SearchFailure failure;
  while (!names.empty()) {
    if (auto program = FindOnPath(TakeUntil(names, ' '))) return program;
    failure.Note();
  }
  return failure.Report();
}

// For write.exe this tries PATH, then lowriter and abiword, then the text editors, and last
// xdg-open if the opener is allowed. A name with a slash or backslash is taken as a path, and no
// substitute is sought for it.
std::optional<fs::path> FindProgram(std::string_view name, DesktopOpener opener) {
  if (name.find_first_of("/\\") != std::string_view::npos) return FindExecutable(name);
  SearchFailure failure;
  if (auto program = FindOnPath(name)) return program;
  failure.Note();
  bool isClassic = false;
  for (const Substitute& substitute : kSubstitutes) {
    if (!EqualsIgnoringCase(name, substitute.classic)) continue;
    isClassic = true;
    if (auto program = FindFirstOnPath(substitute.programs)) return program;
    failure.Note();
  }
  if (isClassic && opener == DesktopOpener::Allowed) {
    if (auto program = FindOnPath(kDesktopOpener)) return program;
    failure.Note();
  }
  return failure.Report();
}

bool Start(const std::optional<fs::path>& program, std::vector<std::string> options,
           const fs::path& file) {
  if (!program) return false;
  std::error_code error;
  // A program is not started on itself: that gives EINVAL, as does a folder in place of the file.
  if (!fs::is_regular_file(file, error) || fs::equivalent(*program, file, error)) {
    errno = error ? error.value() : EINVAL;
    return false;
  }
  options.insert(options.begin(), *program);
  // An absolute path begins with a slash, so the program cannot take a file named like -x for an
  // option.
  options.push_back(fs::absolute(file, error));
  return spawnSeam(options);
}

}  // namespace

Seam<bool(const std::vector<std::string>&)> spawnSeam(Spawn);

bool StartProgram(std::string_view command, const fs::path& file, DesktopOpener opener) {
  std::vector<std::string> words;
  while (!(command = TrimLeft(command)).empty()) words.emplace_back(TakeUntil(command, ' '));
  if (words.empty()) {
    errno = ENOENT;
    return false;
  }
  return Start(FindProgram(words.front(), opener), {words.begin() + 1, words.end()}, file);
}

bool PlaySound(const fs::path& file) { return Start(FindFirstOnPath(kSoundPlayers), {}, file); }

}  // namespace kernel
