// The habits that every program keeps on its command line.
#pragma once

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program.h"

namespace support {

/// Checks that the program, run with `arguments` and its standard output on a full disk, says so
/// as "NAME: write error: No space left on device" on standard error, with exit 1.
inline void ExpectReportsAFullStandardOutput(const std::string& program,
                                             std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  SCOPED_TRACE(testing::PrintToString(arguments));
  const ProgramStreams run = RunProgramInto("/dev/full", arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, std::filesystem::path(program).filename().string() +
                            ": write error: No space left on device\n");
}

/// Checks that -h and --help print the usage, which begins "Usage: NAME ", on standard output and
/// exit with 0, or say that it cannot be written when the disk is full, and that each of the
/// `wrong` argument lists is refused with exit 2 by a line "NAME: what is wrong" and the usage, all
/// on standard error. Returns the usage.
inline std::string ExpectUsageHabits(const std::string& program,
                                     const std::vector<std::vector<std::string>>& wrong) {
  const std::string name = std::filesystem::path(program).filename();
  const ProgramStreams help = RunProgramApart({program, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.output, testing::StartsWith("Usage: " + name + " "));
  EXPECT_EQ(help.errors, "");
  const ProgramStreams shortHelp = RunProgramApart({program, "-h"});
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.output, help.output);
  EXPECT_EQ(shortHelp.errors, "");
  ExpectReportsAFullStandardOutput(program, {"--help"});

  for (std::vector<std::string> arguments : wrong) {
    arguments.insert(arguments.begin(), program);
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ProgramStreams refused = RunProgramApart(arguments);
    EXPECT_EQ(refused.status, 2);
    const size_t lineEnd = refused.errors.find('\n');
    EXPECT_THAT(refused.errors.substr(0, lineEnd), testing::MatchesRegex(name + ": .+"));
    EXPECT_EQ(refused.errors.substr(lineEnd + 1), help.output);
    EXPECT_EQ(refused.output, "");
  }
  return help.output;
}

/// Runs `command` with a pipe that nobody writes to, made at `fifo`, in the place of a file that it
/// reads, and checks that the program refuses it at once, naming it. A program that opened the
/// pipe to read would wait for a writer: it is stopped after a few seconds.
inline void ExpectRefusesAPipe(const std::string& fifo, std::vector<std::string> command) {
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  command.insert(command.begin(), {"timeout", "10"});
  const ProgramResult run = RunProgram(command);
  EXPECT_EQ(run.status, 1) << "124 when the program waited for a writer";
  EXPECT_EQ(run.output, fifo + ": not a regular file\n");
}

}  // namespace support
