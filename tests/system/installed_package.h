// The package as a user meets it: installed from this build into a scratch prefix, and its programs
// run the way a user starts them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program.h"

namespace support {

/// The prefix into which this build was installed, once for the test program; empty when the
/// install failed, with its output in InstallOutput().
const std::filesystem::path& InstalledPrefix();
const std::string& InstallOutput();

/// Runs `command` in `folder` as a user would: without LD_LIBRARY_PATH, and with HOME and the XDG
/// folders inside `folder`, so that nothing it writes lands outside.
ProgramResult RunAsUser(const std::filesystem::path& folder, std::vector<std::string> command);

}  // namespace support
