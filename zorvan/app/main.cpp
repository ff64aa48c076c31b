// zorvan [-h | --help] [--] [PAGE]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kernel/dos_path.h"
#include "kernel/file_size_limit.h"
#include "kernel/standard_output.h"
#include "zorvan/app/address.h"
#include "zorvan/app/application.h"
#include "zorvan/app/local_files.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zorvan [-h | --help] [--] [PAGE]\n"
    "Shows PAGE, an HTML file or a GIF, JPEG or BMP image, and makes it the home page.\n"
    "PAGE may also be a file URL, as desktops pass a file: file:///home/me/My%20page.htm\n"
    "Without PAGE, shows the home page.\n"
    "  --          ends the options, so that PAGE may begin with -\n"
    "  -h, --help  print this help and exit\n";

constexpr int kWrongArgument = 2;

struct Arguments {
  std::optional<std::string> page;
  std::optional<int> exitStatus;  ///< Set when the program ends without a window.
};

/// Reads the arguments before anything else, so that a host without a display can be answered.
Arguments ReadArguments(std::span<char*> words) {
  Arguments arguments;
  bool optionsEnded = false;
  for (const std::string_view word : words) {
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && (word == "-h" || word == "--help")) {
      std::cout << kUsage;
      return {.exitStatus = EXIT_SUCCESS};
    }
    const bool isOption = !optionsEnded && word.size() > 1 && word.starts_with('-');
    if (isOption || arguments.page) {
      std::cerr << "zorvan: " << (isOption ? "unknown option " : "one PAGE at most, not also ")
                << word << '\n'
                << kUsage;
      return {.exitStatus = kWrongArgument};
    }
    arguments.page = word;
  }
  return arguments;
}

/// The browser leaves the current directory before it looks at its argument, which names a file
/// from there or is an address. A file URL, as a desktop passes a file, stands for its file.
std::string StartPageOf(const std::string& argument) {
  if (argument.empty()) return argument;
  if (const auto file = zorvan::FindRegularFile(argument)) return kernel::ToDosPath(*file);
  if (const auto path = zorvan::PathOfFileUrl(argument)) {
    const auto file = kernel::ResolveDosPath(*path);
    return file ? kernel::ToDosPath(*file) : *path;
  }
  if (argument.find("://") != std::string::npos) return argument;
  return kernel::ToDosPath(argument);
}

}  // namespace

int main(int argc, char** argv) {
  kernel::CheckStandardOutputAtExit("zorvan");
  kernel::FailWritesBeyondFileSizeLimit();
  const Arguments arguments = ReadArguments({argv + 1, argv + argc});
  if (arguments.exitStatus) return *arguments.exitStatus;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  zorvan::CDorvelApp application(zorvan::ProgramFolders::Of(program.parent_path()),
                                 StartPageOf(arguments.page.value_or("")));
  return application.Run();
}
