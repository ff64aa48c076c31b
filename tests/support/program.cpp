#include "tests/support/program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "tests/support/temp_folder.h"

namespace support {
namespace {

/// Runs `command` with standard output into the file `output` and standard error into `errors`,
/// which may be the same file. Returns the exit status, -1 when the program was killed, or nothing
/// when it did not start.
std::optional<int> Run(std::vector<std::string>& command, const std::string& output,
                       const std::string& errors) {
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
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  int status = 0;
  if (error != 0 || waitpid(child, &status, 0) != child) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace support
