/*
 * Installs the build once per process, on the first question about it, and keeps the prefix and
 * the output for later callers. Commands run through RunAsUser get a home of their own below the
 * given folder, whether or not anything was installed.
 */
#include "tests/system/installed_package.h"

#include "tests/support/temp_folder.h"

namespace support {
namespace {

struct Installation {
  TempFolder folder;
  std::filesystem::path prefix;
  std::string output;

  Installation() {
    const std::string target = folder.Path("prefix");
    const ProgramResult result =
        RunProgram({KX_CMAKE, "--install", KX_BIN_DIR "/..", "--prefix", target});
    output = result.output;
    // The prefix stays empty after a failed install, which is how callers can tell; the output is
    // kept either way.
    if (result.status == 0) prefix = target;
  }
};

const Installation& TheInstallation() {
  static const Installation installation;
  return installation;
}

}  // namespace

const std::filesystem::path& InstalledPrefix() { return TheInstallation().prefix; }

const std::string& InstallOutput() { return TheInstallation().output; }

ProgramResult RunAsUser(const std::filesystem::path& folder, std::vector<std::string> command) {
  const std::filesystem::path home = folder / "home";
  std::filesystem::create_directories(home / "run");
  // The XDG rules want a runtime folder that only its owner can enter.
  std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
  std::vector<std::string> line = {"env",
                                   "-u",
                                   "LD_LIBRARY_PATH",
                                   "-C",
                                   folder.string(),
                                   "HOME=" + home.string(),
                                   "XDG_CONFIG_HOME=" + (home / "config").string(),
                                   "XDG_CACHE_HOME=" + (home / "cache").string(),
                                   "XDG_DATA_HOME=" + (home / "data").string(),
                                   "XDG_RUNTIME_DIR=" + (home / "run").string()};
  // env takes its options first, then the assignments; the first word after those is the program.
  line.insert(line.end(), command.begin(), command.end());
  return RunProgram(std::move(line));
}

}  // namespace support
