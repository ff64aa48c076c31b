// The habits that the example programs share on their command lines: -h and --help print the usage
// on standard output; a wrong argument is named on standard error, above the usage, with exit 2;
// a file that cannot be read is named with the system's text for the reason, with exit 1.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace command_line {

inline constexpr int kWrongArgument = 2;

inline constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

/// An option that a program knows besides -h and --help.
struct Option {
  std::string_view name;
  /// What the word after the option is, as the refusal of a missing one names it: "a value" gives
  /// "--png needs a value". Empty for an option that takes no word.
  std::string_view value = {};
};

/// A command line taken apart, as far as its first word that cannot be taken. Options may come
/// anywhere; "--" ends them, so that an operand may begin with "-". "-" alone is an operand.
struct Arguments {
  std::vector<const char*> operands;
  /// Each option as given, with its value; the value of an option that takes none is null.
  std::vector<std::pair<std::string_view, const char*>> options;
  bool help = false;  ///< -h or --help was given.
  std::string wrong;  ///< What is wrong with the first word that cannot be taken, if any.
  const char* surplus = nullptr;  ///< The first operand beyond the most that the program takes.
};

/// Reads `words`, with the options in `known`, until one is wrong or the operand after the first
/// `mostOperands` comes.
Arguments ReadArguments(std::span<char* const> words, std::initializer_list<Option> known = {},
                        size_t mostOperands = kAnyNumber);

/// Prints the usage on standard output and returns 0.
int ShowUsage(std::string_view usage);

/// Prints "PROGRAM: what" and the usage on standard error and returns kWrongArgument.
int RefuseArguments(std::string_view program, std::string_view what, std::string_view usage);

/// The system's text for why `path` is no regular file, as WhyUnreadable gives it, found without
/// opening it; nothing for a regular file.
std::optional<std::string> WhyNotRegular(const char* path);

/// The system's text for why a file cannot be read, such as "No such file or directory", or
/// nothing when it can be. Only a regular file can: a folder, a pipe or a device is refused without
/// being opened, so that the check neither waits for a writer nor acts on a device.
std::optional<std::string> WhyUnreadable(const char* path);

/// Prints "PATH: reason" on standard error unless the file can be read; returns whether it can.
bool CheckReadable(const char* path);

/// A driver's reason for refusing `file`, less the file's name where the reason ends with it, so
/// that a program can name the file first.
std::string_view ReasonAbout(std::string_view file, std::string_view message);

}  // namespace command_line
