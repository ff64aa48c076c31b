#include "tests/support/program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <thread>

#include "tests/support/temp_folder.h"

namespace support {
namespace {

/// What a started program's signals are.
enum class Signals {
  AsTheTests,  ///< with the tests' dispositions and mask
  AsAShell,    ///< each at its default and none blocked, as a shell starts a program
};

/// Starts `command` with standard output into the file `output` and standard error into `errors`,
/// which may be the same file. Returns the program's id, or nothing when it did not start.
std::optional<pid_t> Start(std::vector<std::string>& command, const std::string& output,
                           const std::string& errors, Signals signals = Signals::AsTheTests) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY, 0);
  if (errors == output) {
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (signals == Signals::AsAShell) {
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return child;
}

/// The exit status of a program that has ended, or -1 when it was killed.
int ExitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

/// Whether `signal` is in the set that the line `field` of the program's status gives, such as
/// "SigCgt:" for the signals that it catches.
bool InSignalSet(pid_t program, std::string_view field, int signal) {
  std::ifstream status("/proc/" + std::to_string(program) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) {
      const uint64_t set = std::stoull(line.substr(field.size()), nullptr, /*base=*/16);
      return (set >> (signal - 1) & 1) != 0;
    }
  }
  return false;
}

/// Runs `command` as Start does, to its end. Returns the exit status, or nothing when the program
/// did not start.
std::optional<int> Run(std::vector<std::string>& command, const std::string& output,
                       const std::string& errors) {
  const std::optional<pid_t> child = Start(command, output, errors);
  int status = 0;
  if (!child || waitpid(*child, &status, 0) != *child) return std::nullopt;
  return ExitStatus(status);
}

}  // namespace

ProgramResult RunProgram(std::vector<std::string> command) {
  const TempFolder folder;
  const std::string log = folder.Write("output", "");
  const std::optional<int> status = Run(command, log, log);
  if (!status) return {};
  return {*status, folder.Read("output")};
}

ProgramStreams RunProgramApart(std::vector<std::string> command) {
  const TempFolder folder;
  const std::string output = folder.Write("output", "");
  const std::string errors = folder.Write("errors", "");
  const std::optional<int> status = Run(command, output, errors);
  if (!status) return {};
  return {*status, folder.Read("output"), folder.Read("errors")};
}

ProgramStreams RunProgramInto(const std::string& output, std::vector<std::string> command) {
  const TempFolder folder;
  const std::string errors = folder.Write("errors", "");
  const std::optional<int> status = Run(command, output, errors);
  if (!status) return {};
  return {.status = *status, .errors = folder.Read("errors")};
}

StartedProgram::StartedProgram(std::vector<std::string> command) {
  const std::optional<pid_t> child = Start(command, log_, log_, Signals::AsAShell);
  if (child) {
    child_ = *child;
  } else {
    status_ = -1;
  }
}

StartedProgram::~StartedProgram() {
  Signal(SIGKILL);
  Wait();
}

bool StartedProgram::Running() {
  int status = 0;
  if (!status_ && waitpid(child_, &status, WNOHANG) == child_) status_ = ExitStatus(status);
  return !status_;
}

// Until it is waited for, an ended program keeps its id, which therefore names no other.
void StartedProgram::Signal(int signal) {
  if (Running()) kill(child_, signal);
}

void StartedProgram::Deliver(int signal) {
  Signal(signal);
  // A signal sent to a process, rather than to one of its threads, waits in the shared set.
  while (Running() && InSignalSet(child_, "ShdPnd:", signal)) std::this_thread::yield();
}

void StartedProgram::SignalFromElsewhere(int signal) {
  if (Running()) RunProgram({"kill", "-" + std::to_string(signal), std::to_string(child_)});
}

void StartedProgram::SignalGroup(int signal) {
  if (Running()) kill(-child_, signal);
}

void StartedProgram::Halt() {
  Signal(SIGSTOP);
  const std::string statPath = "/proc/" + std::to_string(child_) + "/stat";
  while (Running()) {
    // The state follows the name, which is in parentheses and may hold any character.
    std::ifstream stat(statPath);
    const std::string line(std::istreambuf_iterator<char>(stat), {});
    const size_t nameEnd = line.rfind(')');
    if (nameEnd != std::string::npos && line.compare(nameEnd, 3, ") T") == 0) return;
    std::this_thread::yield();
  }
}

bool StartedProgram::Catches(int signal) {
  return Running() && InSignalSet(child_, "SigCgt:", signal);
}

bool StartedProgram::Holds(const std::string& path) {
  if (!Running()) return false;
  std::error_code gone;
  std::filesystem::directory_iterator file("/proc/" + std::to_string(child_) + "/fd", gone);
  for (; !gone && file != std::filesystem::directory_iterator(); file.increment(gone)) {
    std::error_code unlike;
    if (std::filesystem::equivalent(file->path(), path, unlike)) return true;
  }
  return false;
}

ProgramResult StartedProgram::Wait() {
  int status = 0;
  if (!status_) {
    status_ = waitpid(child_, &status, 0) == child_ ? ExitStatus(status) : -1;
  }
  return {*status_, folder_.Read("output")};
}

std::string UnservedDisplay() {
  int number = 4071;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  return ":" + std::to_string(number);
}

std::vector<std::string> OnDisplay(const std::string& display, std::vector<std::string> command) {
  command.insert(command.begin(), {"env", "--unset", "QT_QPA_PLATFORM", "--unset",
                                   "WAYLAND_DISPLAY", "DISPLAY=" + display});
  return command;
}

std::vector<std::string> WithOwnFileSystem(const std::string& mountPoint,
                                           const std::string& options,
                                           std::vector<std::string> command) {
  // The mount lives in a namespace of the command's own, and ends with it. A user who may not
  // mount may be root in a user namespace of its own.
  std::vector<std::string> apart = {"unshare", "--mount", "--propagation", "private"};
  if (geteuid() != 0) apart.emplace_back("--map-root-user");
  apart.insert(apart.end(), {"sh", "-c",
                             R"(mount -t tmpfs -o "$0" tmpfs "$1" 2> /dev/null || exit 125
                                shift && exec "$@")",
                             options, mountPoint});
  command.insert(command.begin(), apart.begin(), apart.end());
  return command;
}

bool CanMountOwnFileSystem() {
  const TempFolder folder;
  return RunProgram(WithOwnFileSystem(folder.Root(), "size=4k", {"true"})).status == 0;
}

}  // namespace support
