// The habits that the example programs share on their command lines: -h and --help print the usage
// on standard output; a wrong argument is named on standard error, above the usage, with exit 2;
// a file that cannot be read is named with the system's text for the reason, with exit 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace command_line {

inline constexpr int kWrongArgument = 2;

/// Whether the argument is -h or --help.
bool AsksForHelp(std::string_view argument);

/// Whether the argument looks like an option; "-" alone is an operand.
bool IsOption(std::string_view argument);

/// Prints the usage on standard output and returns 0.
int ShowUsage(std::string_view usage);

/// Prints "PROGRAM: what" and the usage on standard error and returns kWrongArgument.
int RefuseArguments(std::string_view program, std::string_view what, std::string_view usage);

/// The system's text for why a file cannot be read, such as "No such file or directory", or
/// nothing when it can be. A folder cannot be read as a file.
std::optional<std::string> WhyUnreadable(const char* path);

/// Prints "PATH: reason" on standard error unless the file can be read; returns whether it can.
bool CheckReadable(const char* path);

}  // namespace command_line
