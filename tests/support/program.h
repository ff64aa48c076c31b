#pragma once

#include <string>
#include <vector>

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

/// An X display, such as ":4071", that no server serves on this machine: its socket is missing.
std::string UnservedDisplay();

/// `command` as it runs on the X display `display` alone, whatever the tests' own settings are.
std::vector<std::string> OnDisplay(const std::string& display, std::vector<std::string> command);

}  // namespace support
