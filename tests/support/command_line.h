// The habits that every program keeps on its command line.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program.h"

namespace support {

enum class Stream { Output, Errors };

/// Runs a program and keeps only what it writes to one stream.
inline ProgramResult RunKeeping(Stream kept, std::vector<std::string> command) {
  std::vector<std::string> shell = {
      "sh", "-c",
      kept == Stream::Output ? R"(exec "$0" "$@" 2>/dev/null)" : R"(exec "$0" "$@" >/dev/null)"};
  shell.insert(shell.end(), command.begin(), command.end());
  return RunProgram(shell);
}

/// Checks that -h and --help print the usage, which begins "Usage: NAME ", on standard output and
/// exit with 0, and that each of the `wrong` argument lists is refused with exit 2 by a line
/// "NAME: what is wrong" and the usage, all on standard error.
inline void ExpectUsageHabits(const std::string& program,
                              const std::vector<std::vector<std::string>>& wrong) {
  const std::string name = std::filesystem::path(program).filename();
  const ProgramResult help = RunKeeping(Stream::Output, {program, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.output, testing::StartsWith("Usage: " + name + " "));
  EXPECT_EQ(RunKeeping(Stream::Output, {program, "-h"}).output, help.output);
  EXPECT_EQ(RunKeeping(Stream::Errors, {program, "-h"}).output, "");

  for (std::vector<std::string> arguments : wrong) {
    arguments.insert(arguments.begin(), program);
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ProgramResult refused = RunKeeping(Stream::Errors, arguments);
    EXPECT_EQ(refused.status, 2);
    const size_t lineEnd = refused.output.find('\n');
    EXPECT_THAT(refused.output.substr(0, lineEnd), testing::MatchesRegex(name + ": .+"));
    EXPECT_EQ(refused.output.substr(lineEnd + 1), help.output);
    EXPECT_EQ(RunKeeping(Stream::Output, arguments).output, "");
  }
}

}  // namespace support
