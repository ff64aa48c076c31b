#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace support {

struct ProgramResult {
  int status = -1;     ///< The exit status; -1 when the program did not start or was killed.
  std::string output;  ///< Standard output and standard error, as they were written.
};

/// What a program wrote to each of its streams.
struct ProgramStreams {
  int status = -1;     ///< As in ProgramResult.
  std::string output;  ///< Standard output.
  std::string errors;  ///< Standard error.
};

/// Runs a program to its end, without a shell. `command[0]` is a path or is found on PATH.
ProgramResult RunProgram(std::vector<std::string> command);

/// Runs a program as RunProgram does, with standard output and standard error kept apart.
ProgramStreams RunProgramApart(std::vector<std::string> command);

/// Runs a program as RunProgram does, with standard output written into the file `output`, such
/// as "/dev/full"; `errors` is what it wrote on standard error.
ProgramStreams RunProgramInto(const std::string& output, std::vector<std::string> command);

/// A program that runs beside the test, its standard output and standard error going into one file
/// as RunProgram gives them. One that still runs when this goes is killed.
class StartedProgram {
 public:
  /// Starts `command` as RunProgram does, but with every signal at its default disposition and none
  /// blocked, as a shell starts it. One that cannot start is seen as ended, with status -1.
  explicit StartedProgram(std::vector<std::string> command);
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ~StartedProgram();

  bool Running();

  /// Sends `signal` to the program, unless it has ended.
  void Signal(int signal);

  /// Sends `signal` and waits until the program has taken it, or has ended, so that another one of
  /// its kind comes apart from it rather than merged with it.
  void Deliver(int signal);

  /// Sends `signal` from a process of its own, as another person or program would.
  void SignalFromElsewhere(int signal);

  /// Sends `signal` to the process group that the program leads, as a terminal sends Ctrl+C to the
  /// job in its foreground. The program must lead one, as one started through setsid(1) does.
  void SignalGroup(int signal);

  /// Stops the program with SIGSTOP and waits until it is stopped, unless it ends first. SIGCONT
  /// lets it go on.
  void Halt();

  /// Whether the program has a handler of its own for `signal`.
  bool Catches(int signal);

  /// Whether the program holds the file `path` open.
  bool Holds(const std::string& path);

  /// Waits for the program to end.
  ProgramResult Wait();

 private:
  TempFolder folder_;
  std::string log_ = folder_.Write("output", "");
  pid_t child_ = 0;
  std::optional<int> status_;  ///< Once the program has ended, as ProgramResult's.
};

/// An X display, such as ":4071", that no server serves on this machine: its socket is missing.
std::string UnservedDisplay();

/// `command` as it runs on the X display `display` alone, whatever the tests' own settings are.
std::vector<std::string> OnDisplay(const std::string& display, std::vector<std::string> command);

/// `command` as it runs with a file system of its own on the folder `mountPoint`, which only the
/// command sees and which goes with it: a tmpfs mounted with `options`, such as "size=64k" or "ro".
/// Where the system lets none be mounted so, it exits with 125 and runs nothing.
std::vector<std::string> WithOwnFileSystem(const std::string& mountPoint,
                                           const std::string& options,
                                           std::vector<std::string> command);

/// Whether WithOwnFileSystem can mount one here.
bool CanMountOwnFileSystem();

}  // namespace support
