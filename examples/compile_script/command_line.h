// What the program is asked to do.
#pragma once

#include <span>
#include <string>

namespace compile_script {

inline constexpr const char* kUsage =
    "Usage: compile_script [--group] [--database FILE.db] [--quiet] [--help] FILE\n"
    "  --group              compile FILE as the source of an object, block by block\n"
    "  --database FILE.db   check the embedded SQL against this SQLite database\n"
    "  --quiet              list no p-code, only the messages\n"
    "  -h, --help           print this text and stop\n";

struct Options {
  bool group = false;
  bool quiet = false;
  const char* database = nullptr;
  const char* file = nullptr;
};

struct CommandLine {
  Options options;
  bool help = false;
  std::string mistake;  ///< What is wrong with the words; empty when nothing is.
};

/// Reads the words that follow the program's name. Help, once asked for, is all that is asked.
CommandLine ReadCommandLine(std::span<char* const> words);

}  // namespace compile_script
